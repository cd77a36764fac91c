#include <gtest/gtest.h>

#include <string>

#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/UrlOpener.h"
#include "services/rateme/RateMeManager.h"
#include "services/rateme/RateMeUI.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using bm::RateMeManager;
using Keys = bm::RateMeManager::KeysCollection;

class RateTheGame : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        eng::UrlOpener::ClearForTests();
        eng::Application::SetIdentifier("com.brackenmoor.test");
        eng::Application::SetVersion("1.4.0");
        MakeRoot();
    }
    void TearDown() override {
        eng::UrlOpener::ClearForTests();
        eng::Application::SetIdentifier("com.example.app");
        eng::Application::SetVersion("0.1.0");
        ServicesWorld::TearDown();
    }
    // A launch: a new manager object, as the scene makes one on every start.
    RateMeManager* Launch() {
        if (rate != nullptr) eng::Destroy(rate->gameObject());
        rate = eng::GameObject::Create("RateMe", quarn->gameObject())->AddComponent<RateMeManager>();
        quarn->rateMeManager = rate;
        Frames(2);
        return rate;
    }
    void Later(eng::TimeSpan span) { eng::DeviceClock::Advance(span); }
    void Resume() {
        engine->Pause(true);
        engine->Pause(false);
        Settle();
    }
    bm::RateMeUI* Shown() const {
        return popups->IsAnyPopupOpen() ? dynamic_cast<bm::RateMeUI*>(popups->Top()) : nullptr;
    }

    RateMeManager* rate = nullptr;
};

TEST_F(RateTheGame, FirstCheckOnlyStartsTheClockAndThePromptComesAfterTwoHours) {
    const std::string startText = eng::DeviceClock::UtcNow().ToString(RateMeManager::DatePattern);
    Launch();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), 2);
    EXPECT_EQ(eng::PlayerPrefs::GetString(Keys::LastPromptShown), startText);
    EXPECT_EQ(Shown(), nullptr);
    Later(eng::TimeSpan::FromMinutes(119));
    Resume();
    EXPECT_EQ(Shown(), nullptr);
    Later(eng::TimeSpan::FromMinutes(1));
    Resume();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::AppUsageCount, -1), 0);
    EXPECT_FALSE(rate->IsFirstTimeLaunch());
}

TEST_F(RateTheGame, RateItStoresTheVersionAndOpensTheStorePage) {
    Launch();
    rate->AskForReviewNow();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    Shown()->RateItButton()->Press();
    Settle();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(eng::PlayerPrefs::GetString(Keys::LastVersionRated), "1.4.0");
    ASSERT_EQ(eng::UrlOpener::OpenedLinks().size(), 1u);
    EXPECT_EQ(eng::UrlOpener::OpenedLinks()[0], "market://details?id=com.brackenmoor.test");
}

TEST_F(RateTheGame, AfterRemindMeLaterTheNextPromptNeedsSixHoursAndMoreThanFiveLaunches) {
    Launch();
    Later(eng::TimeSpan::FromHours(2));
    Resume();
    ASSERT_NE(Shown(), nullptr);
    Shown()->RemindMeLaterButton()->Press();
    Settle();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), 6);
    for (int i = 0; i < 5; ++i) rate->RecordAppLaunch();
    Later(eng::TimeSpan::FromHours(6));
    Resume();
    EXPECT_EQ(Shown(), nullptr);
    Launch();   // the sixth
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(RateTheGame, DontShowAgainEndsTheRulesButAskingNowStillShows) {
    Launch();
    rate->AskForReviewNow();
    Settle();
    Shown()->DontShowAgainButton()->Press();
    Settle();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::DontShow, 0), 1);
    Later(eng::TimeSpan::FromDays(30));
    for (int i = 0; i < 10; ++i) rate->RecordAppLaunch();
    Resume();
    EXPECT_EQ(Shown(), nullptr);
    rate->AskForNextReview();
    Settle();
    EXPECT_EQ(Shown(), nullptr);
    rate->AskForReviewNow();
    Settle();
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(RateTheGame, APopupShownTwiceRunsEachHandlerOncePerPress) {
    Launch();
    rate->AskForReviewNow();
    Settle();
    Shown()->RemindMeLaterButton()->Press();
    Settle();
    rate->AskForReviewNow();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    Shown()->RateItButton()->Press();
    Settle();
    EXPECT_EQ(eng::UrlOpener::OpenedLinks().size(), 1u);
}

TEST_F(RateTheGame, GameWithItsOwnTimingIsNeverAskedByTheRules) {
    rate = eng::GameObject::Create("RateMe", quarn->gameObject())->AddComponent<RateMeManager>();
    rate->hasCustomProjectBehaviour = true;
    Frames(2);
    Later(eng::TimeSpan::FromDays(3));
    Resume();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), -1);
}

TEST_F(RateTheGame, UnreadableLastPromptTimeEndsTheCheckWithAnError) {
    eng::PlayerPrefs::SetInt(Keys::ShowPromptAfter, 2);
    eng::PlayerPrefs::SetString(Keys::LastPromptShown, "not a date");
    Launch();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(log->Contains("last prompt time cannot be read"));
}

TEST_F(RateTheGame, RatedSameMajorVersionClearsTheDontShowFlag) {
    Launch();
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, "1.2.0");
    eng::PlayerPrefs::SetInt(Keys::DontShow, 1);
    EXPECT_TRUE(rate->AreCurrentAndPreviousMayorVersionEquals());
    rate->CanAskForReview();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::DontShow, 1), 0);
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, "");
    EXPECT_FALSE(rate->AreCurrentAndPreviousMayorVersionEquals());
}

TEST_F(RateTheGame, RootObjectHandsOutTheRules) {
    Launch();
    EXPECT_EQ(bm::Quarn::RateMe(), rate);
}

}  // namespace
