/*
 * Checks when an activity's exclusion rules let it through. A test builds its rules as JSON, loads
 * them as one activity, then changes the game time, an item amount, a saved variable or the appear
 * date and asks IsUnlocked again on the same record. The answer therefore has to be worked out at
 * the time of the call, not at load. AllDay supplies blocks that cover the time in use, so that
 * the rule under test decides the result.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/inventory/InventoryItemData.h"
#include "narrative/engine/NActivityExclusions.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using nlohmann::json;

class ActivityAvailability : public test::NarrativeWorld {
protected:
    // One activity 3012 in scene 3 with these rules.
    NActivityData& With(json rules) {
        // A call loads a fresh scene under the same id 3012, so a reference from an earlier call
        // is not to be used after the next one. The tests finish with one activity before they ask
        // for another.
        Load({Scene(3, {Activity(3012, 0, std::move(rules), "Bench")})});
        return *NActivityDatabase::GetActivityById(3012);
    }
    static bool Available(const NActivityData& activity) { return activity.ExclusionDependencies().IsUnlocked(); }
    // The constant is passed as text even for a number. Operator 0 tests equality and 3 tests
    // greater than, with the saved variable on the left: a stored 4 with operator 3 and "10" asks
    // 4 > 10.
    static json Condition(const std::string& guid, int op, const std::string& constant) {
        return {{"variableGUID", guid}, {"compareOperator", op}, {"comparisonMode", 0}, {"comparedValue", constant}};
    }
};

TEST_F(ActivityAvailability, AnActivityInTheForcedListIsAvailableWhateverItsRules) {
    NActivityData& activity = With({{"dateModifier", {{"groups", {{{"lapseFlags", 2}, {"internalMonth", {{"lapse", {11}}}}}}}}},
                                    {"requiredItems", {{{"itemData", "i0"}}}}});   // and no blocks of the day
    // With this window, long over by the game time, several rules fail together. The later pass
    // can then come from the forced list alone, which has to be looked at ahead of the other
    // rules.
    NActivitiesAppearDates::AddDate(3012, NDateRange(eng::DateTime(2020, 1, 1), eng::DateTime(2020, 1, 2)), false);
    EXPECT_FALSE(Available(activity));
    NActivityExclusionsManager::AddForcedActivity(activity);
    EXPECT_TRUE(Available(activity)) << "outside its month, window and blocks, without its item";
    EXPECT_TRUE(activity.ExclusionDependencies().IsUnlockedByForce());
}

TEST_F(ActivityAvailability, CalendarRuleOfThePresetOrTheInstance) {
    // Mode 1 reads the calendar rule from a preset. A missing preset locks the activity instead of
    // counting as no rule, and the exact log text is compared, so rewording the message breaks
    // this test.
    NActivityData& activity = With(AllDay({{"dateModifierMode", 1}}));
    EXPECT_FALSE(Available(activity));
    EXPECT_EQ(log->Count(eng::LogLevel::Error,
                         "The activity (3012) Bench has Date Modifier Mode set to Preset but there's no preset assigned. "
                         "Please asign one or change the mode to Instance."),
              1);

    NActivityData& weekend = With(AllDay({{"dateModifierMode", 1}, {"dateModifierPreset", "DateModifierPresets/Weekend"}}));
    EXPECT_FALSE(Available(weekend)) << "a Tuesday";
    SetGameTime(eng::DateTime(2024, 3, 9, 9, 30, 0));
    EXPECT_TRUE(Available(weekend)) << "a Saturday";

    // Without a mode the rule written in the activity itself is used. Months count from zero:
    // lapse 11 is December. The clock still stands at 9 March, month 2, so the rule fails until
    // the game time moves to 24 December.
    NActivityData& december = With(AllDay({{"dateModifier", {{"groups", {{{"lapseFlags", 2}, {"internalMonth", {{"lapse", {11}}}}}}}}}}));
    EXPECT_FALSE(Available(december));
    SetGameTime(eng::DateTime(2024, 12, 24, 9, 30, 0));
    EXPECT_TRUE(Available(december)) << "the game time moves the rule";
}

TEST_F(ActivityAvailability, WaitingForAnAppearDateEndsWhenOneIsSet) {
    // Availability mode 1 keeps the activity locked while it has no appear date, even with its
    // blocks open all day.
    NActivityData& activity = With(AllDay({{"availabilityMode", 1}}));
    EXPECT_FALSE(Available(activity));
    // Setting the range through the exclusions also writes it to the saved appear dates, which the
    // last check finds by the activity's id. The open end at MaxValue leaves the start as the
    // bound that matters.
    activity.ExclusionDependencies().AppearDateRange(NDateRange(eng::DateTime(2024, 1, 1), eng::DateTime::MaxValue()));
    EXPECT_TRUE(activity.ExclusionDependencies().AppearDateSet());
    EXPECT_TRUE(Available(activity)) << "a window that already began";
    EXPECT_NE(test::InventoryWorld::StoredText(test::vars::AppearDates).find("3012"), std::string::npos) << "and saved";
}

// Both comparisons are inclusive. At 12:00 on 1 May 2025 the activity is still available and one
// tick later it is not; at 8:00 on 1 April it is, and one tick earlier it is not. Changing either
// comparison to a strict one fails here.
TEST_F(ActivityAvailability, TheAppearWindowHoldsBothEndsToTheTick) {
    NActivityData& activity = With(AllDay());
    const eng::DateTime start(2025, 4, 1, 8, 0, 0);
    const eng::DateTime end(2025, 5, 1, 12, 0, 0);
    NActivitiesAppearDates::AddDate(3012, NDateRange(start, end), false);
    SetGameTime(end);
    EXPECT_TRUE(Available(activity));
    SetGameTime(end.AddTicks(1));
    EXPECT_FALSE(Available(activity));
    SetGameTime(start);
    EXPECT_TRUE(Available(activity));
    SetGameTime(start.AddTicks(-1));
    EXPECT_FALSE(Available(activity));
}

TEST_F(ActivityAvailability, ItsBlocksOfTheDayBound) {
    // The starting hour belongs to the block: 18:00 sharp is already inside 18 to 22.
    NActivityData& evening = With({{"timeInterval", {{"intervals", {{{"executionRange", {{"start", 18}, {"end", 22}}}}}}}}});
    EXPECT_FALSE(Available(evening));
    SetGameTime(eng::DateTime(2024, 3, 5, 18, 0, 0));
    EXPECT_TRUE(Available(evening));

    // An activity loaded with no interval at all is locked at whatever hour is tried, which is why
    // the other tests wrap their rules in AllDay.
    NActivityData& noBlocks = With(json::object());
    for (int hour : {0, 9, 18, 23}) {
        SetGameTime(eng::DateTime(2024, 3, 5, hour, 0, 0));
        EXPECT_FALSE(Available(noBlocks)) << "an empty block list is never available: " << hour;
    }
}

TEST_F(ActivityAvailability, RulesWithoutTheirRecordSkipTheWindowAndAnEmptyBlockList) {
    // These rules are built directly and belong to no activity record, so there is no id under
    // which to find an appear window. An empty block list passes here, the opposite of what a
    // loaded activity gets.
    NActivityExclusions rules;
    EXPECT_TRUE(rules.IsUnlocked()) << "nothing to test";
    EXPECT_FALSE(rules.AppearDateSet());
    // Once a block is present it is tested even without a record, and the current game time lies
    // outside 20 to 21.
    rules.timeInterval.intervals.emplace_back(IntRange(20, 21));
    EXPECT_FALSE(rules.IsUnlocked()) << "a block list that is there counts";
}

// One row of the comparison table: the rule's mode and quantity, the amount held, and the expected
// answer.
struct ItemCase {
    const char* name;
    int mode;       // NActivityRequiredInventoryItem::Mode
    int quantity;
    int amount;
    bool available;
};
// Found by gtest through the argument's namespace; it makes a failure show the case name instead
// of the raw bytes of the struct.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class RequiredItems : public ActivityAvailability, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(RequiredItems, CompareTheAmount) {
    const ItemCase& c = GetParam();
    NActivityData& activity = With(AllDay({{"requiredItems", {{{"itemData", "i1"}, {"mode", c.mode}, {"quantity", c.quantity}}}}}));
    // The amount changes after the activity is loaded, so the rule has to read the inventory when
    // it is asked.
    InventoryItem(1)->SetAmount(c.amount);
    EXPECT_EQ(Available(activity), c.available);
}

// Modes 2 and 3 are strict: with quantity 3, an amount of 3 fails "greater" and 4 passes; with
// quantity 1, an amount of 1 fails "smaller" and 0 passes. A mode outside the known ones lets the
// activity through. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Modes, RequiredItems,
                         ::testing::Values(ItemCase{"OwnedIsUnlocked", 0, 1, 1, true},
                                           ItemCase{"NoneIsLocked", 0, 1, 0, false},
                                           ItemCase{"EqualsHolds", 1, 2, 2, true},
                                           ItemCase{"EqualsFails", 1, 2, 3, false},
                                           ItemCase{"GreaterThanThreeFailsAtThree", 2, 3, 3, false},
                                           ItemCase{"GreaterThanThreeHoldsAtFour", 2, 3, 4, true},
                                           ItemCase{"SmallerThanOneHoldsAtZero", 3, 1, 0, true},
                                           ItemCase{"SmallerThanOneFailsAtOne", 3, 1, 1, false},
                                           ItemCase{"AnUnknownModePasses", 9, 1, 0, true}),
                         [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST_F(ActivityAvailability, AnUnlockedExcludedItemShutsItOut) {
    NActivityData& activity = With(AllDay({{"excludedItems", {{{"itemData", "i2"}}}},
                                           {"consumableItems", {{{"itemData", "i3"}, {"quantity", 5}}}}}));
    EXPECT_TRUE(Available(activity)) << "consumables play no part";
    // One unit of the excluded item is enough to lock the activity. The consumable list is
    // reported by HasConsumableItems but has no say in IsUnlocked.
    InventoryItem(2)->SetAmount(1);
    EXPECT_FALSE(Available(activity));
    EXPECT_TRUE(activity.ExclusionDependencies().HasItemsExclusions());
    EXPECT_TRUE(activity.ExclusionDependencies().HasConsumableItems());
}

TEST_F(ActivityAvailability, AnItemTheInventoryLacksCountsAsNotOwned) {
    // An unknown item reads as not owned, which locks a required rule and satisfies an excluded
    // one. The check runs twice to show that the error is not logged again on a later call.
    NActivityData& required = With(AllDay({{"requiredItems", {{{"itemData", "nowhere"}}}}}));
    EXPECT_FALSE(Available(required));
    EXPECT_FALSE(Available(required));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"nowhere\""), 1) << "logged once";
    NActivityData& excluded = With(AllDay({{"excludedItems", {{{"itemData", "nowhere"}}}}}));
    EXPECT_TRUE(Available(excluded));
}

// Required conditions must all hold, while one holding optional condition is enough. An empty
// optional list passes, though "at least one of none" would be false if taken literally. The two
// lists are joined by "and": a holding required list does not make up for a failing optional one.
TEST_F(ActivityAvailability, SavedVariablesRequiredAllAndOptionalOne) {
    SetVariable(test::vars::Int, "4");
    const json failing = Condition(test::vars::Int, 3, "10");   // > 10
    const json holding = Condition(test::vars::Int, 0, "4");    // == 4
    EXPECT_TRUE(Available(With(AllDay({{"optionalSMVariables", {failing, holding}}}))));
    EXPECT_FALSE(Available(With(AllDay({{"optionalSMVariables", {failing}}}))));
    EXPECT_TRUE(Available(With(AllDay({{"optionalSMVariables", json::array()}}))));
    EXPECT_TRUE(Available(With(AllDay({{"requiredSMVariables", {holding, holding}}}))));
    EXPECT_FALSE(Available(With(AllDay({{"requiredSMVariables", {holding, failing}}}))));
    EXPECT_FALSE(Available(With(AllDay({{"requiredSMVariables", {holding}}, {"optionalSMVariables", {failing}}}))));
}

}  // namespace
}  // namespace bm
