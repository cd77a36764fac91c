/*
 * Exercises the weekly deal panel against a simulated game clock, with its state kept in
 * PlayerPrefs and the date list of DateEvents. The fixture builds the panel under an inactive
 * object, and tests then either call it directly or activate it and step the engine. Reading the
 * next deal time can itself write the deal index, badge and date, so the checks look at the store
 * as well as at return values. DateEvents is reset on both sides of each test because it holds
 * dates outside the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "economy/weekly/DateEvents.h"
#include "economy/weekly/StoreUI.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

// The panel with its three deals and its window and label; the game clock starts on Tuesday
// 2024-03-05 09:30.
class WeeklyDeal : public TradingWorld {
protected:
    void SetUp() override {
        TradingWorld::SetUp();
        DateEvents::ResetForTests();
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        // The object is deactivated before the component is added, so the deals, window and label
        // are all wired up by the time a test activates it.
        eng::GameObject* object = eng::GameObject::Create("Store");
        object->SetActive(false);
        panel = object->AddComponent<StoreUI>();
        for (int i = 0; i < 3; ++i) panel->specialDeals.push_back(eng::GameObject::Create("Deal" + std::to_string(i), object));
        panel->StoreWindow = eng::GameObject::Create("Window", object);
        panel->TimeLeftLabel = eng::GameObject::Create("TimeLeft", panel->StoreWindow)->AddComponent<eng::Text>();
    }
    void TearDown() override {
        // The engine goes first, while the dates and trading state that its components use are
        // still in place.
        engine.reset();
        DateEvents::ResetForTests();
        TradingWorld::TearDown();
    }
    // Gives the index of the single active deal, -1 when none is active and -2 when several are.
    // It reads each deal's own flag, so it also works while the panel above them is inactive.
    int Shown() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (panel->specialDeals[static_cast<size_t>(i)]->ActiveSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    std::unique_ptr<eng::Engine> engine;
    StoreUI* panel = nullptr;
};

TEST_F(WeeklyDeal, TheNextChangeIsTheComingSundayAtTenAndASundayGivesTheNextOne) {
    EXPECT_EQ(StoreUI::ComingSunday(eng::DateTime(2024, 3, 5, 9, 30, 0)), eng::DateTime(2024, 3, 10, 10, 0, 0));
    // A Sunday at 09:00 already skips to the 17th, although ten o'clock that day is still ahead.
    EXPECT_EQ(StoreUI::ComingSunday(eng::DateTime(2024, 3, 10, 9, 0, 0)), eng::DateTime(2024, 3, 17, 10, 0, 0));
    EXPECT_EQ(StoreUI::ComingSunday(eng::DateTime(2024, 3, 9, 23, 0, 0)), eng::DateTime(2024, 3, 10, 10, 0, 0));
}

TEST_F(WeeklyDeal, WithNothingStoredTheFirstDealStartsWithItsBadge) {
    SetNow(eng::DateTime(2024, 3, 5, 9, 30, 0));
    EXPECT_EQ(panel->NextDealTime(), eng::DateTime(2024, 3, 10, 10, 0, 0));
    // The default of -1 tells a stored index 0 from a key that was never written.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(StoreUI::DealIndexKey, -1), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(StoreUI::BadgeKey), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString("SavedTime_Key_0"), StoreUI::NextDealDateName);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(WeeklyDeal, APassedChangeRotatesToOneOfTheOtherDeals) {
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::InitState(seed);
        SetNow(eng::DateTime(2024, 3, 5, 9, 30, 0));
        eng::PlayerPrefs::SetInt(StoreUI::DealIndexKey, 1);
        eng::PlayerPrefs::SetInt(StoreUI::BadgeKey, 0);
        // 3 March has passed by 5 March, so the TimeLeft call below must rotate the deal, raise
        // the badge and store 10 March.
        panel->NextDealTime(eng::DateTime(2024, 3, 3, 10, 0, 0));
        EXPECT_EQ(panel->TimeLeft(), "");
        const int deal = eng::PlayerPrefs::GetInt(StoreUI::DealIndexKey);
        EXPECT_NE(deal, 1);
        drawn.insert(deal);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(StoreUI::BadgeKey), 1);
        EXPECT_EQ(panel->NextDealTime(), eng::DateTime(2024, 3, 10, 10, 0, 0));
        EXPECT_EQ(Shown(), deal);
    }
    // Twenty seeds must between them reach both remaining deals, which shows the draw isn't stuck
    // on one neighbour of deal 1.
    EXPECT_EQ(drawn, (std::set<int>{0, 2}));
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Tuesday"), 20);
}

TEST_F(WeeklyDeal, TheTimeLeftLabelIsSetAtEachFixedStepNeverAppendedTo) {
    panel->TimeLeftLabel->text = "stale";
    panel->gameObject()->SetActive(true);
    engine->StepFor(0.2);
    EXPECT_EQ(panel->TimeLeftLabel->text, "");
}

TEST_F(WeeklyDeal, NamedDatesKeepTheirFirstEntryAndSurviveAReload) {
    eng::PlayerPrefs::SetString("SavedTime_Key_0", "A");
    eng::PlayerPrefs::SetString("SavedTime_Key_1", "A");
    eng::PlayerPrefs::SetString("SavedTime_Key_2", "Missing");
    eng::PlayerPrefs::SetString("A", DateEvents::DateToString(eng::DateTime(2024, 1, 2, 3, 4, 5)));
    EXPECT_EQ(DateEvents::GetDate("A"), eng::DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateEvents::GetDate("Missing"), eng::DateTime::MinValue());
    DateEvents::UpdateDatePair("B", eng::DateTime(2025, 6, 7, 8, 9, 10));
    // Dropping the dates held in memory forces the next reads to come from PlayerPrefs.
    DateEvents::ResetForTests();
    EXPECT_EQ(DateEvents::GetDate("B"), eng::DateTime(2025, 6, 7, 8, 9, 10));
    EXPECT_EQ(DateEvents::GetDate("A"), eng::DateTime(2024, 1, 2, 3, 4, 5));
}

}  // namespace
}  // namespace bm::test
