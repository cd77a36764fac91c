/*
 * Plays launches, resumes and passing time against the rules that decide when to ask for a rating,
 * and reads the outcome from the stored preferences, the open popup and the opened links. A launch
 * is a new manager under the root object, and a resume is a pause that ends. What carries over
 * from one launch to the next lies in PlayerPrefs, so several tests write keys before launching to
 * imitate an earlier save. One test kills a child process between two writes to leave such a save
 * half done.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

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
        // The rated version and the store link are compared with these fixed values. Both are
        // process-wide, which is why TearDown sets them back.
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
        // The old manager goes first, so that two of them don't answer the same resume. The root
        // is then pointed at the new one, and by the end of the two frames the launch check has
        // run: tests read Shown() straight after this call.
        if (rate != nullptr) eng::Destroy(rate->gameObject());
        rate = eng::GameObject::Create("RateMe", quarn->gameObject())->AddComponent<RateMeManager>();
        quarn->rateMeManager = rate;
        Frames(2);
        return rate;
    }
    void Later(eng::TimeSpan span) { eng::DeviceClock::Advance(span); }
    // Moving the clock shows nothing by itself; the rules are checked on the return from a pause.
    // Settle then lets the popup open before a test looks for it.
    void Resume() {
        engine->Pause(true);
        engine->Pause(false);
        Settle();
    }
    // A first start's rules: the check starts the clock at once, and the prompt comes two hours later.
    void ExpectTheFirstStartsRules() {
        // Formatted before the launch and compared as exact text with what the launch stores.
        const std::string startText = eng::DeviceClock::UtcNow().ToString(RateMeManager::DatePattern);
        Launch();
        // The default of -1 tells a missing key from a stored number.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), 2);
        EXPECT_EQ(eng::PlayerPrefs::GetString(Keys::LastPromptShown), startText);
        EXPECT_EQ(Shown(), nullptr);
        // 119 minutes are one short of the limit and 119 + 1 = 120 meet it exactly, so the two
        // hours are inclusive.
        Later(eng::TimeSpan::FromMinutes(119));
        Resume();
        EXPECT_EQ(Shown(), nullptr);
        Later(eng::TimeSpan::FromMinutes(1));
        Resume();
        EXPECT_NE(Shown(), nullptr);
    }
    bm::RateMeUI* Shown() const {
        // Top() is asked only when a popup is open, and the cast gives null when the top one is of
        // another kind.
        return popups->IsAnyPopupOpen() ? dynamic_cast<bm::RateMeUI*>(popups->Top()) : nullptr;
    }

    RateMeManager* rate = nullptr;
};

TEST_F(RateTheGame, FirstCheckOnlyStartsTheClockAndThePromptComesAfterTwoHours) {
    ExpectTheFirstStartsRules();
    ASSERT_NE(Shown(), nullptr);
    // Showing the prompt leaves a stored count of 0; a missing key would read -1.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::AppUsageCount, -1), 0);
    EXPECT_FALSE(rate->IsFirstTimeLaunch());
}

TEST_F(RateTheGame, RateItStoresTheVersionAndOpensTheStorePage) {
    Launch();
    // Asks without waiting for the rules: no time has passed since this first launch.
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
    // The prompt left the count at 0, so these calls bring it to 5. Six hours have then passed,
    // but 5 is not more than 5 and nothing shows; the launch below makes it 6.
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
    // Thirty days and ten launches satisfy both the wait and the count, so only the player's
    // choice holds the prompt back. AskForNextReview respects that choice, while AskForReviewNow
    // passes over it.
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
    // Handlers left attached from the first showing would run again on this press and open a
    // second link.
    Shown()->RateItButton()->Press();
    Settle();
    EXPECT_EQ(eng::UrlOpener::OpenedLinks().size(), 1u);
}

TEST_F(RateTheGame, GameWithItsOwnTimingIsNeverAskedByTheRules) {
    rate = eng::GameObject::Create("RateMe", quarn->gameObject())->AddComponent<RateMeManager>();
    // Set before the first frame runs. Launch() can't be used here, since it runs its frames
    // before a test could set the flag.
    rate->hasCustomProjectBehaviour = true;
    Frames(2);
    Later(eng::TimeSpan::FromDays(3));
    Resume();
    EXPECT_EQ(Shown(), nullptr);
    // Still missing: the rules did not even start their clock.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), -1);
}

// The clock's wait stored without its time, as a kill between the two writes of an earlier version
// left it, or with a time that does not read.
struct LastPromptCase {
    const char* name;
    const char* stored;   // nullptr: missing
};
// gtest finds this by argument-dependent lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const LastPromptCase& c, std::ostream* out) { *out << c.name; }
class ABrokenLastPromptTime : public RateTheGame, public ::testing::WithParamInterface<LastPromptCase> {};

TEST_P(ABrokenLastPromptTime, CountsFromNowWithOneWarningAndThePromptWorksAgain) {
    eng::PlayerPrefs::SetInt(Keys::ShowPromptAfter, 2);
    eng::PlayerPrefs::SetInt(Keys::IsFirstTimeLaunch, 1);
    // A null case leaves the key unset, which is not the same as storing a text that can't be
    // read.
    if (GetParam().stored != nullptr) eng::PlayerPrefs::SetString(Keys::LastPromptShown, GetParam().stored);
    const std::string now = eng::DeviceClock::UtcNow().ToString(RateMeManager::DatePattern);
    Launch();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(eng::PlayerPrefs::GetString(Keys::LastPromptShown), now);
    Later(eng::TimeSpan::FromHours(2));
    Resume();
    EXPECT_NE(Shown(), nullptr);
    // One warning over both checks: the launch stores a readable time, so the resume has nothing
    // to complain about.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "last prompt time is missing or unreadable"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "RateManager"), 0);
}
INSTANTIATE_TEST_SUITE_P(Table, ABrokenLastPromptTime,
                         ::testing::Values(LastPromptCase{"Missing", nullptr}, LastPromptCase{"Empty", ""},
                                           LastPromptCase{"NotADate", "not a date"},
                                           LastPromptCase{"AnotherPattern", "2024-03-05 09:30:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kills the process at the first line that holds `fragment`.
class KillAtLine : public eng::LogSink {
public:
    explicit KillAtLine(std::string fragment) : fragment(std::move(fragment)) {}
    void Write(const eng::LogEntry& entry) override {
        // SIGKILL can't be caught, so no destructor or exit handler runs, and the child leaves
        // behind just what it had stored before this log line.
        if (entry.text.find(fragment) != std::string::npos) std::raise(SIGKILL);
    }

private:
    std::string fragment;
};

TEST_F(RateTheGame, AGameKilledBetweenTheClocksTwoWritesStartsItAgainWithoutAnError) {
    // The first start, up to its first check; the check runs in a child killed between its writes.
    rate = eng::GameObject::Create("RateMe", quarn->gameObject())->AddComponent<RateMeManager>();
    // Keeps the parent's own frames from running the check, so the clock's first start happens in
    // the child.
    rate->hasCustomProjectBehaviour = true;
    Frames(2);
    eng::PlayerPrefs::Close();   // a connection must not be carried across fork
    const int status = eng::test::InChild([this] {
        eng::Log::AddSink(std::make_shared<KillAtLine>(RateMeManager::ClockStartsLog));
        rate->CanAskForReview();
        // Reached only when no log line matched; the child then isn't killed and the signal check
        // below fails.
        return 3;
    });
    // WTERMSIG has a meaning only when WIFSIGNALED is true, so this has to be asserted first.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(Keys::LastPromptShown)) << "the time was written first";
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), -1) << "the kill came before the wait";

    // Started again: the rules run as on a first start.
    log->Clear();
    eng::Destroy(rate->gameObject());
    // Launch() destroys a manager that is not null, so the pointer must not outlive the object
    // destroyed here.
    rate = nullptr;
    Frames(1);
    ExpectTheFirstStartsRules();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "RateManager"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "RateManager"), 0);
}

// "Don't show again" chosen at one version, the rules checked at another.
struct DontShowCase {
    const char* name;
    const char* rated;      // the version the player once chose to rate at; "" never
    const char* chosenAt;   // the version "don't show again" was chosen at; nullptr: kept by no version (an older save)
    const char* checkedAt;
    bool asksAgain;
};
void PrintTo(const DontShowCase& c, std::ostream* out) { *out << c.name; }
class DontShowAgain : public RateTheGame, public ::testing::WithParamInterface<DontShowCase> {};

TEST_P(DontShowAgain, HoldsForGoodWithinItsMajorVersion) {
    const DontShowCase& c = GetParam();
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, c.rated);
    // A two-hour wait, a start time of now and 50 launches: after the 30 days below, the player's
    // choice is the only thing left that can hold the prompt back.
    eng::PlayerPrefs::SetInt(Keys::ShowPromptAfter, 2);
    eng::PlayerPrefs::SetString(Keys::LastPromptShown, eng::DeviceClock::UtcNow().ToString(RateMeManager::DatePattern));
    eng::PlayerPrefs::SetInt(Keys::AppUsageCount, 50);
    if (c.chosenAt != nullptr) {
        // Set before the launch, so the choice is made while this version is running.
        eng::Application::SetVersion(c.chosenAt);
        Launch();
        rate->AskForReviewNow();
        Settle();
        ASSERT_NE(Shown(), nullptr);
        Shown()->DontShowAgainButton()->Press();
        Settle();
    } else {
        eng::PlayerPrefs::SetInt(Keys::DontShow, 1);
    }
    eng::Application::SetVersion(c.checkedAt);
    Later(eng::TimeSpan::FromDays(30));
    for (int i = 0; i < 3; ++i) {   // launches and resumes, each a check of the rules
        Launch();
        Resume();
    }
    EXPECT_EQ(Shown() != nullptr, c.asksAgain);
    // Asking again also lifts the stored choice; otherwise it stays at 1 through every round.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::DontShow, 0), c.asksAgain ? 0 : 1);
}
// A choice made at 1.4.0 still holds at 1.9.3, as both have major 1, and ends at 2.0.0. The rated
// version doesn't change the outcome: the rows with and without one agree.
INSTANTIATE_TEST_SUITE_P(
    Table, DontShowAgain,
    ::testing::Values(DontShowCase{"NeverRated", "", "1.4.0", "1.4.0", false},
                      DontShowCase{"RatedInThisMajor", "1.2.0", "1.4.0", "1.4.0", false},
                      DontShowCase{"RatedThenALaterMinor", "1.2.0", "1.4.0", "1.9.3", false},
                      DontShowCase{"AnOlderSaveThatRated", "1.2.0", nullptr, "1.4.0", false},
                      DontShowCase{"ANewMajorVersion", "1.2.0", "1.4.0", "2.0.0", true},
                      DontShowCase{"ANewMajorNeverRated", "", "1.4.0", "2.0.0", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateTheGame, TheRatedVersionsMajorIsComparedWithTheApplications) {
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, "1.2.0");
    Launch();
    // The application is at 1.4.0, so 1.2.0 matches on major 1 and 2.2.0 does not. No launch comes
    // between the checks, so each call has to read the stored version anew.
    EXPECT_TRUE(rate->AreCurrentAndPreviousMayorVersionEquals());
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, "2.2.0");
    EXPECT_FALSE(rate->AreCurrentAndPreviousMayorVersionEquals());
    eng::PlayerPrefs::SetString(Keys::LastVersionRated, "");
    EXPECT_FALSE(rate->AreCurrentAndPreviousMayorVersionEquals());
}

TEST_F(RateTheGame, RootObjectHandsOutTheRules) {
    Launch();
    // The static accessor gives the manager that Launch() stored in the root object.
    EXPECT_EQ(bm::Quarn::RateMe(), rate);
}

}  // namespace
