/*
 * Checks the calendar rules that decide whether something is on at a given time. A rule holds when
 * one of its groups does, and a group holds when all the lapses switched on by its flags do. The
 * small builders make groups with one kind of lapse, which the table test runs against single
 * dates; later tests combine groups, read them from JSON and test the boolean conditions. The last
 * part asks for start, end and next dates, some of which depend on the game clock, and uses rules
 * held in a preset.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "narrative/engine/NDateModifier.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using Mode = NModifierLapseMode;
using Flags = NDateLapseFlags;

// A group whose one flagged lapse is the list lapse `lapse`.
template <class Lapse>
NDateModifierGroup ListGroup(Flags flag, Lapse NDateModifierGroup::*lapse, Mode mode, std::vector<int> values) {
    // The member pointer lets one helper fill the weekday, month, hour and month-day lapses, which
    // share the same setters.
    NDateModifierGroup g;
    // The flag has to belong to the lapse that is filled in below; a lapse whose flag is not set
    // is ignored, and the group would then hold at any time.
    g.SetLapseFlags(flag);
    (g.*lapse).SetLapseMode(mode);
    (g.*lapse).SetLapse(std::move(values));
    return g;
}
// The two modes number the days differently. A range counts Monday as 1, so {5, 7} is Friday to
// Sunday and {7, 2} runs from Sunday to Tuesday. A list holds indexes from 0, so {0, 6} is Monday
// and Sunday.
NDateModifierGroup Weekdays(Mode mode, std::vector<int> values) {
    return ListGroup(Flags::WeekDay, &NDateModifierGroup::internalWeekDay, mode, std::move(values));
}
// Months follow the same split: the range {11, 2} runs from November to February, while the list
// {11} means December.
NDateModifierGroup Months(Mode mode, std::vector<int> values) {
    return ListGroup(Flags::Month, &NDateModifierGroup::internalMonth, mode, std::move(values));
}
// Hours are clock hours in both modes, and the last one counts in full: {22, 2} still holds at
// 02:59:59 and ends at 03:00. A range needs both entries, so {9} alone holds nothing, while {9, 9}
// is the single hour from 09:00 to 09:59:59.
NDateModifierGroup Hours(Mode mode, std::vector<int> values) {
    return ListGroup(Flags::Hour, &NDateModifierGroup::internalHour, mode, std::move(values));
}
// Unlike weekday and month lists, a list of month days uses the day numbers themselves: {14} is
// the 14th. The range {28, 3} runs from the 28th over the end of the month to the 3rd.
NDateModifierGroup MonthDays(Mode mode, std::vector<int> values) {
    return ListGroup(Flags::MonthDay, &NDateModifierGroup::internalMonthDay, mode, std::move(values));
}
// The years in the texts do not limit the lapse: 2023-12-20 to 2024-01-10 also holds on 1 January
// 2026. Leap years must not shift it either. 1 to 10 March are days 60 to 69 of 2023, but 29
// February is day 60 of 2024 and 10 March is day 70, so comparing day numbers would give wrong
// answers. A date that does not read makes the lapse hold nothing.
NDateModifierGroup Dates(std::string from, std::string to) {
    NDateModifierGroup g;
    g.SetLapseFlags(Flags::Date);
    g.internalDate.SetLapse(std::move(from), std::move(to));
    return g;
}
// The cycle waits first and then shows, counted in days from 1 January of year 1. With (1, 1) that
// first day is off and the second is on. With (0, 0) the cycle has no length, and the lapse holds
// every day.
NDateModifierGroup DaysEvent(int wait, int show) {
    NDateModifierGroup g;
    g.SetLapseFlags(Flags::Event);
    g.internalDaysEvent.waitDays = wait;
    g.internalDaysEvent.showDays = show;
    return g;
}
// Noon is the default, so cases about whole days stay well away from midnight.
eng::DateTime At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) { return eng::DateTime(y, mo, d, h, mi, s); }

struct CalendarCase {
    const char* name;
    NDateModifierGroup group;
    eng::DateTime time;
    bool inRange;
};
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

class CalendarTable : public ::testing::TestWithParam<CalendarCase> {};

// Each case runs twice, on the bare group and on a rule made of that one group, and both must
// agree.
TEST_P(CalendarTable, GroupHoldsExactlyOnItsDates) {
    const CalendarCase& c = GetParam();
    EXPECT_EQ(c.group.TimeInRange(c.time), c.inRange) << c.time.ToString();
    NDateModifier rule;
    rule.groups.push_back(c.group);
    EXPECT_EQ(rule.TimeInRange(c.time), c.inRange) << "a rule of one group follows it";
}

// 2024-03-04 is a Monday.
INSTANTIATE_TEST_SUITE_P(
    Lapses, CalendarTable,
    ::testing::Values(
        CalendarCase{"FridayToSundayHoldsFriday", Weekdays(Mode::Range, {5, 7}), At(2024, 3, 8), true},
        CalendarCase{"FridayToSundayHoldsSaturday", Weekdays(Mode::Range, {5, 7}), At(2024, 3, 9), true},
        CalendarCase{"FridayToSundayHoldsSunday", Weekdays(Mode::Range, {5, 7}), At(2024, 3, 10), true},
        CalendarCase{"FridayToSundayMissesThursday", Weekdays(Mode::Range, {5, 7}), At(2024, 3, 7), false},
        CalendarCase{"SundayToTuesdayHoldsSunday", Weekdays(Mode::Range, {7, 2}), At(2024, 3, 10), true},
        CalendarCase{"SundayToTuesdayHoldsMonday", Weekdays(Mode::Range, {7, 2}), At(2024, 3, 11), true},
        CalendarCase{"SundayToTuesdayHoldsTuesday", Weekdays(Mode::Range, {7, 2}), At(2024, 3, 12), true},
        CalendarCase{"SundayToTuesdayMissesWednesday", Weekdays(Mode::Range, {7, 2}), At(2024, 3, 13), false},
        CalendarCase{"SundayToTuesdayMissesSaturday", Weekdays(Mode::Range, {7, 2}), At(2024, 3, 9), false},
        CalendarCase{"IndexesMondaySundayHoldMonday", Weekdays(Mode::Multiple, {0, 6}), At(2024, 3, 11), true},
        CalendarCase{"IndexesMondaySundayHoldSunday", Weekdays(Mode::Multiple, {0, 6}), At(2024, 3, 10), true},
        CalendarCase{"IndexesMondaySundayMissSaturday", Weekdays(Mode::Multiple, {0, 6}), At(2024, 3, 9), false},
        CalendarCase{"MonthIndexElevenIsDecember", Months(Mode::Multiple, {11}), At(2024, 12, 1), true},
        CalendarCase{"MonthIndexElevenIsNotNovember", Months(Mode::Multiple, {11}), At(2024, 11, 30), false},
        CalendarCase{"MonthsNovemberToFebruaryHoldNovember", Months(Mode::Range, {11, 2}), At(2024, 11, 1), true},
        CalendarCase{"MonthsNovemberToFebruaryHoldDecember", Months(Mode::Range, {11, 2}), At(2024, 12, 31), true},
        CalendarCase{"MonthsNovemberToFebruaryHoldJanuary", Months(Mode::Range, {11, 2}), At(2025, 1, 15), true},
        CalendarCase{"MonthsNovemberToFebruaryHoldFebruary", Months(Mode::Range, {11, 2}), At(2025, 2, 28), true},
        CalendarCase{"MonthsNovemberToFebruaryMissMarch", Months(Mode::Range, {11, 2}), At(2025, 3, 1), false},
        CalendarCase{"HoursTwentyTwoToTwoHoldLateEvening", Hours(Mode::Range, {22, 2}), At(2024, 3, 5, 23, 59, 59), true},
        CalendarCase{"HoursTwentyTwoToTwoHoldTwoFiftyNine", Hours(Mode::Range, {22, 2}), At(2024, 3, 5, 2, 59, 59), true},
        CalendarCase{"HoursTwentyTwoToTwoMissThree", Hours(Mode::Range, {22, 2}), At(2024, 3, 5, 3, 0, 0), false},
        CalendarCase{"HoursTwentyTwoToTwoMissTwentyOne", Hours(Mode::Range, {22, 2}), At(2024, 3, 5, 21, 59, 59), false},
        CalendarCase{"HourNineHoldsNine", Hours(Mode::Range, {9, 9}), At(2024, 3, 5, 9, 0, 0), true},
        CalendarCase{"HourNineHoldsNineFiftyNine", Hours(Mode::Range, {9, 9}), At(2024, 3, 5, 9, 59, 59), true},
        CalendarCase{"HourNineMissesTen", Hours(Mode::Range, {9, 9}), At(2024, 3, 5, 10, 0, 0), false},
        CalendarCase{"HoursListHoldsItsHour", Hours(Mode::Multiple, {7, 19}), At(2024, 3, 5, 19, 30), true},
        CalendarCase{"HoursListMissesOthers", Hours(Mode::Multiple, {7, 19}), At(2024, 3, 5, 18, 30), false},
        CalendarCase{"MonthDaysWrapHoldTwentyEighth", MonthDays(Mode::Range, {28, 3}), At(2024, 3, 28), true},
        CalendarCase{"MonthDaysWrapHoldThirtyFirst", MonthDays(Mode::Range, {28, 3}), At(2024, 3, 31), true},
        CalendarCase{"MonthDaysWrapHoldFirst", MonthDays(Mode::Range, {28, 3}), At(2024, 4, 1), true},
        CalendarCase{"MonthDaysWrapHoldThird", MonthDays(Mode::Range, {28, 3}), At(2024, 4, 3), true},
        CalendarCase{"MonthDaysWrapMissFourth", MonthDays(Mode::Range, {28, 3}), At(2024, 4, 4), false},
        CalendarCase{"MonthDaysWrapMissTwentySeventh", MonthDays(Mode::Range, {28, 3}), At(2024, 4, 27), false},
        CalendarCase{"MonthDayListHoldsItsDay", MonthDays(Mode::Multiple, {14}), At(2024, 2, 14), true},
        CalendarCase{"WinterLapseHoldsNewYear", Dates("2023-12-20", "2024-01-10"), At(2026, 1, 1), true},
        CalendarCase{"WinterLapseHoldsItsFirstDay", Dates("2023-12-20", "2024-01-10"), At(2025, 12, 20), true},
        CalendarCase{"WinterLapseMissesMidJanuary", Dates("2023-12-20", "2024-01-10"), At(2025, 1, 15), false},
        CalendarCase{"WinterLapseMissesTheDayBefore", Dates("2023-12-20", "2024-01-10"), At(2024, 12, 19), false},
        CalendarCase{"MarchLapseHoldsTenthInLeapYear", Dates("2023-03-01", "2023-03-10"), At(2024, 3, 10), true},
        CalendarCase{"MarchLapseHoldsFirstInLeapYear", Dates("2023-03-01", "2023-03-10"), At(2024, 3, 1), true},
        CalendarCase{"MarchLapseMissesLeapDay", Dates("2023-03-01", "2023-03-10"), At(2024, 2, 29), false},
        CalendarCase{"MarchLapseMissesEleventh", Dates("2023-03-01", "2023-03-10"), At(2024, 3, 11), false},
        CalendarCase{"LeapDayLapseHoldsLeapDay", Dates("2024-02-29", "2024-03-02"), At(2028, 2, 29), true},
        CalendarCase{"UnreadableDateHoldsNothing", Dates("20th of May", "2024-06-01"), At(2024, 5, 25), false},
        CalendarCase{"RangeOfOneEntryHoldsNothing", Hours(Mode::Range, {9}), At(2024, 3, 5, 9, 0, 0), false},
        CalendarCase{"EmptyListHoldsNothing", Hours(Mode::Multiple, {}), At(2024, 3, 5, 9, 0, 0), false},
        CalendarCase{"EveryOtherDayWaitsOnDayZero", DaysEvent(1, 1), At(1, 1, 1, 0, 0, 0), false},
        CalendarCase{"EveryOtherDayShowsOnDayOne", DaysEvent(1, 1), At(1, 1, 2, 0, 0, 0), true},
        CalendarCase{"EmptyCycleHoldsEveryDay", DaysEvent(0, 0), At(2024, 3, 5), true}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.name); });

TEST(CalendarRules, EveryOtherDayAlternatesFromDayToDay) {
    const NDateModifierGroup group = DaysEvent(1, 1);
    // 2024 is a leap year, so day + 1 still names a real date when the loop reaches 28.
    for (int day = 1; day <= 28; ++day) {
        const bool today = group.TimeInRange(At(2024, 2, day));
        const bool tomorrow = group.TimeInRange(At(2024, 2, day + 1));
        EXPECT_NE(today, tomorrow) << "February " << day;
    }
    // Three days off and two on: two of every five consecutive days show.
    const NDateModifierGroup longer = DaysEvent(3, 2);
    int shown = 0;
    // Five days in a row cover one full cycle of 3 + 2, so the count is 2 wherever in the cycle
    // the first day falls.
    for (int day = 1; day <= 5; ++day) shown += longer.TimeInRange(At(2024, 6, day)) ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

TEST(CalendarRules, RuleIsAnyOfItsGroupsAndGroupIsAllOfItsLapses) {
    // With no groups there is none that could hold, yet the rule is on: an empty rule means no
    // limit.
    NDateModifier rule;
    EXPECT_TRUE(rule.TimeInRange(At(2024, 3, 5))) << "no groups: always on";
    EXPECT_FALSE(rule.hasGroups());

    rule.groups.push_back(NDateModifierGroup{});
    EXPECT_TRUE(rule.TimeInRange(At(2024, 3, 5))) << "a group without flags is always on";

    // At noon on 5 March neither December nor 22 to 2 fits; at 23:00 the hours alone are enough.
    rule.groups = {Months(Mode::Multiple, {11}), Hours(Mode::Range, {22, 2})};
    EXPECT_FALSE(rule.TimeInRange(At(2024, 3, 5, 12))) << "every group fails";
    EXPECT_TRUE(rule.TimeInRange(At(2024, 3, 5, 23))) << "the second group holds";

    NDateModifierGroup both = Months(Mode::Multiple, {11});
    // Setting the flags replaces the earlier ones, so Month has to be named again next to Hour.
    both.SetLapseFlags(Flags::Month | Flags::Hour);
    both.internalHour.SetLapseMode(Mode::Range);
    both.internalHour.SetLapse({22, 2});
    EXPECT_TRUE(both.TimeInRange(At(2024, 12, 24, 23)));
    EXPECT_FALSE(both.TimeInRange(At(2024, 12, 24, 12))) << "the month holds, the hour does not";
    EXPECT_FALSE(both.TimeInRange(At(2024, 11, 24, 23))) << "the hour holds, the month does not";

    // A lapse without its flag does not count.
    NDateModifierGroup unflagged = Months(Mode::Multiple, {11});
    // The month list still says December, but with the flag gone the group holds in March.
    unflagged.SetLapseFlags(Flags::None);
    EXPECT_TRUE(unflagged.TimeInRange(At(2024, 3, 5)));
}

TEST(CalendarRules, RangeTestWrapsThroughTheEndOfTheCycle) {
    // The arguments are the first value, the last value, the length of the cycle and the value to
    // test. From 22 to 2 in a cycle of 24 the range passes through 0, holds 2 and misses 3; both
    // ends belong to it.
    EXPECT_TRUE(NModifierLapse::CheckIfIsInRange(22, 2, 24, 0));
    EXPECT_TRUE(NModifierLapse::CheckIfIsInRange(22, 2, 24, 2));
    EXPECT_FALSE(NModifierLapse::CheckIfIsInRange(22, 2, 24, 3));
    // When the first value is not above the last there is no wrap, and 5 is still inside 3 to 5.
    EXPECT_TRUE(NModifierLapse::CheckIfIsInRange(3, 5, 12, 5));
    EXPECT_FALSE(NModifierLapse::CheckIfIsInRange(3, 5, 12, 6));
}

TEST(CalendarRules, RulesReadFromDesignerData) {
    // The flags value 24 switches on the weekday and the hour lapse together. Mode 1 is a range,
    // so the data says Saturday to Sunday from 9 to 17, and 10 o'clock holds although it is not
    // written in the list.
    const auto rule = eng::RecordJson::FromJson<NDateModifier>(
        R"({"groups":[{"lapseFlags":24,"internalWeekDay":{"mode":1,"lapse":[6,7]},"internalHour":{"mode":1,"lapse":[9,17]}}]})");
    ASSERT_TRUE(rule.has_value());
    ASSERT_EQ(rule->groups.size(), 1u);
    EXPECT_TRUE(rule->TimeInRange(At(2024, 3, 9, 10)));    // Saturday morning
    EXPECT_FALSE(rule->TimeInRange(At(2024, 3, 9, 18)));   // Saturday evening
    EXPECT_FALSE(rule->TimeInRange(At(2024, 3, 8, 10)));   // Friday
}

TEST(CalendarConditions, BooleanConditionNeedsItsNameAndValue) {
    NBooleanCondition condition;
    condition.condition = {"Raining", true};
    EXPECT_TRUE(condition.CompareValue("Raining", true));
    // A text or a number is converted before it is compared, so "True" and 1 both match the wanted
    // true.
    EXPECT_TRUE(condition.CompareValue("Raining", std::string("True")));
    EXPECT_TRUE(condition.CompareValue("Raining", int32_t{1}));
    EXPECT_FALSE(condition.CompareValue("Raining", false));
    EXPECT_FALSE(condition.CompareValue("Snowing", true)) << "another name fails even with the value";
    // No value at all is not taken as false or true; it fails the condition.
    EXPECT_FALSE(condition.CompareValue("Raining", std::monostate{}));

    NDateConditions conditions;
    EXPECT_TRUE(conditions.CompareValue("Anything", false)) << "no groups: true";
    // Without groups there is no list at all, which differs from an empty list.
    EXPECT_FALSE(conditions.GetConditions().has_value());
    // Holds the same condition as the flagged group below but leaves its flag off, so the value is
    // never checked.
    NDateConditionsGroup unflagged;
    unflagged.internalBoolean = condition;
    NDateConditionsGroup flagged = unflagged;
    flagged.conditionFlags = NDateConditionsFlags::Boolean;
    conditions.groups = {flagged};
    EXPECT_FALSE(conditions.CompareValue("Raining", false));
    // One group that holds is enough, so the unflagged one turns the whole result to true.
    conditions.groups.push_back(unflagged);
    EXPECT_TRUE(conditions.CompareValue("Raining", false)) << "a group without the flag holds";
    const auto all = conditions.GetConditions();
    ASSERT_TRUE(all.has_value());
    // Both groups are reported, including the one whose flag is off.
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].conditionName, "Raining");
    EXPECT_EQ(std::get<bool>((*all)[0].value), true);
}

// These tests need the game clock, the preset assets and the log of the narrative world; the tests
// above work on plain values.
class CalendarQueries : public test::NarrativeWorld {};

TEST_F(CalendarQueries, EndAndStartDatesFollowTheGameTime) {
    const NDateModifierGroup workHours = Hours(Mode::Range, {9, 17});
    SetGameTime(At(2024, 3, 5, 9, 30, 15));
    // The range includes the whole of hour 17, so its end is one second before 18:00.
    EXPECT_EQ(workHours.FindLastUpcomingDate(), eng::DateTime(2024, 3, 5, 17, 59, 59));
    EXPECT_EQ(workHours.FindStartDate(), eng::DateTime(2024, 3, 5, 9, 0, 0));
    SetGameTime(At(2024, 3, 5, 18, 30));
    // Once today's end has passed, the same day and hour of the next year is given, not the next
    // morning.
    EXPECT_EQ(workHours.FindLastUpcomingDate(), eng::DateTime(2025, 3, 5, 17, 59, 59)) << "past today's end";

    NDateModifier rule;
    // A rule without groups has no end of its own and gives the current game time, while its start
    // is the earliest date there is.
    EXPECT_EQ(rule.FindNearestEndDate(), NTimeManager::CurrentTime());
    EXPECT_EQ(rule.GetStartDate(), eng::DateTime::MinValue());
    EXPECT_FALSE(rule.GetWeekdays().has_value());
    rule.groups = {workHours, Months(Mode::Multiple, {11})};
    // The game time is still 18:30 on 5 March. The hours group ends on 2025-03-05, as above; the
    // December group keeps the day of the month and ends on 2024-12-05. The nearest end is
    // therefore the December one and the latest is that of the hours.
    EXPECT_EQ(rule.FindNearestEndDate(), eng::DateTime(2024, 12, 5, 23, 59, 59));
    EXPECT_EQ(rule.FindLatestEndDate(), eng::DateTime(2025, 3, 5, 17, 59, 59));
    EXPECT_EQ(rule.GetStartDate(), eng::DateTime(2024, 3, 5, 9, 0, 0));

    NDateModifierGroup winter = Dates("2023-12-20", "2024-01-10");
    // The year comes from the game time, not from the text. The lapse crosses New Year, so its end
    // falls in the year after its start.
    EXPECT_EQ(winter.FindStartDate(), eng::DateTime(2024, 12, 20, 0, 0, 0));
    EXPECT_EQ(winter.FindLastUpcomingDate(), eng::DateTime(2025, 1, 10, 23, 59, 59));
}

TEST_F(CalendarQueries, NearestDateIsTheFirstAllowedHourAfterTheTime) {
    eng::DateTime found;
    // The day comes from the lapse and the hour from the given time: 09:30 leads to 10:00, even
    // though 1 December lies months ahead.
    EXPECT_TRUE(Months(Mode::Multiple, {11}).FindMostNearestDateTo(At(2024, 3, 5, 9, 30), found));
    EXPECT_EQ(found, eng::DateTime(2024, 12, 1, 10, 0, 0));

    // 5 March 2024 is a Tuesday, so the first day of the range, Saturday, is the 9th.
    EXPECT_TRUE(Weekdays(Mode::Range, {6, 7}).FindMostNearestDateTo(At(2024, 3, 5, 9, 30), found));
    EXPECT_EQ(found, eng::DateTime(2024, 3, 9, 10, 0, 0)) << "the coming Saturday";

    EXPECT_TRUE(Months(Mode::Multiple, {0}).FindMostNearestDateTo(At(2024, 3, 5, 9, 30), found));
    EXPECT_EQ(found, eng::DateTime(2025, 1, 1, 10, 0, 0)) << "an earlier month lies in the next year";

    // The search looks at the hours after the given one and does not go on into the next morning,
    // so hour 8 is not found from 09:30.
    NDateModifierGroup lateOnly = Hours(Mode::Multiple, {8});
    EXPECT_FALSE(lateOnly.FindMostNearestDateTo(At(2024, 3, 5, 9, 30), found)) << "no hour after nine";
    // A failed search overwrites the earlier result, so the caller must look at the return value
    // before using the date.
    EXPECT_EQ(found, eng::DateTime::MinValue());

    NDateModifier rule;
    rule.groups = {Months(Mode::Multiple, {11}), Weekdays(Mode::Range, {6, 7})};
    // Gives a date, not a length of time. The groups offer 1 December and 9 March, and the result
    // is 9 March at 10:00.
    EXPECT_EQ(rule.TimeRemaining(At(2024, 3, 5, 9, 30)), eng::DateTime(2024, 3, 9, 10, 0, 0));
    EXPECT_EQ(log->Count(" NearestDate 2024-12-01"), 1);
    EXPECT_EQ(log->Count(" NearestDate 2024-03-09"), 1);
    // The first two groups still find their dates, but with this one last the given time itself
    // comes back.
    rule.groups.push_back(lateOnly);
    EXPECT_EQ(rule.TimeRemaining(At(2024, 3, 5, 9, 30)), At(2024, 3, 5, 9, 30)) << "the last group found nothing";

    NDateModifier days;
    days.groups = {Weekdays(Mode::Range, {6, 7}), Weekdays(Mode::Multiple, {0, 6}), Hours(Mode::Range, {1, 2})};
    // Days come in the order in which the groups first name them. Sunday is in both weekday groups
    // but is listed once, and the hours group adds no day.
    EXPECT_EQ(*days.GetWeekdays(), (std::vector<WeekDay>{WeekDay::Saturday, WeekDay::Sunday, WeekDay::Monday}));
}

TEST_F(CalendarQueries, PresetReferenceUsesThePresetsRule) {
    NDateModifierReference reference;
    reference.mode = NDateModifierReferenceMode::Preset;
    // The preset is named by its asset path, and its rule holds on Saturday 9 March but not on
    // Friday the 8th.
    reference.modifierPreset = eng::AssetRef<NDateModifierPreset>("DateModifierPresets/Weekend");
    EXPECT_TRUE(reference.TimeInRange(At(2024, 3, 9)));
    EXPECT_FALSE(reference.TimeInRange(At(2024, 3, 8)));
    // In Preset mode these two queries return the extreme dates, so a caller cannot take them for
    // the end of the preset's rule.
    EXPECT_EQ(reference.FindNearestEndDate(), eng::DateTime::MaxValue());
    EXPECT_EQ(reference.FindLatestEndDate(), eng::DateTime::MinValue());

    // The groups are written into the preset itself, not into a copy held by the reference. 8
    // March at 03:00 is on a Friday, which the preset did not hold before.
    reference.SetModifierGroups({Hours(Mode::Multiple, {3})});
    EXPECT_TRUE(reference.ModifierPreset()->TimeInRange(At(2024, 3, 8, 3))) << "the preset's own rule changed";

    // Preset mode without a preset is off, while an empty rule held in the reference itself, as
    // below, is on.
    NDateModifierReference missing;
    missing.mode = NDateModifierReferenceMode::Preset;
    EXPECT_FALSE(missing.TimeInRange(At(2024, 3, 9))) << "no preset, no rule";

    NDateModifierReference inline_;
    EXPECT_TRUE(inline_.TimeInRange(At(2024, 3, 9))) << "an empty instance is always on";
}

}  // namespace
}  // namespace bm
