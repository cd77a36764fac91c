/*
 * Covers the time helpers behind countdown displays and waits. Countdown texts are put together
 * from pieces that a registered text source supplies, so a fake source with short pieces makes the
 * choice and order of those pieces readable in the expected strings. Number patterns and stored
 * waits are checked by tables of cases that need neither the source nor a clock. The checks on
 * passed time and percentages read the game time through NTimeManager, including its developer
 * offset.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "ClockTestSupport.h"
#include "framework/clock/LocalizedTextSource.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"

namespace {

using bm::TimerUtils;
using eng::DateTime;
using eng::TimeSpan;

// Short stand-ins for the localised pieces, so each piece is visible in the result.
class FakeTexts : public bm::LocalizedTextSource {
public:
    // A key that is not in the table comes back in square brackets, so a wrong key shows in the
    // result instead of vanishing. The transparent comparator lets the map be searched with a
    // string view without building a string first.
    std::string Get(std::string_view key) const override {
        static const std::map<std::string, std::string, std::less<>> texts{
            {"General_TimerPrefix", "<"},     {"General_ShortDays", "d"},      {"General_SeparatorJapan", "|J|"},
            {"General_ShortHours", "h"},      {"General_SeparatorBlank", "_"}, {"General_Separator", ":"},
            {"General_ShortMinutes", "m"},    {"General_ShortSeconds", "s"},   {"TwoDigits", "00"}};
        const auto it = texts.find(key);
        return it == texts.end() ? "[" + std::string(key) + "]" : it->second;
    }
};

// The text source is registered globally, so it is taken out again after each test; otherwise the
// fake pieces would leak into tests that expect bare keys.
class Countdown : public clocktest::ClockWorld {
protected:
    void SetUp() override {
        ClockWorld::SetUp();
        bm::LocalizedTextSource::Register(std::make_shared<FakeTexts>());
    }
    void TearDown() override {
        bm::LocalizedTextSource::Register(nullptr);
        ClockWorld::TearDown();
    }
};

struct CountdownCase {
    const char* name;
    TimeSpan span;
    // A key into the text source, not the pattern itself: "TwoDigits" is looked up and gives "00".
    // Empty means plain numbers.
    const char* format;
    const char* expected;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class CountdownText : public Countdown, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownText, JoinsTheLocalisedPieces) {
    EXPECT_EQ(TimerUtils::GetRaminingTimeForSpan(GetParam().span, GetParam().format), GetParam().expected);
}

// The largest unit that is not zero picks the pair shown: days with hours, hours with minutes,
// otherwise minutes with seconds. One day and five minutes gives 1 day and 0 hours, and the
// minutes are dropped. Anything under one second, including zero and negative spans, gives an
// empty text without even the prefix. The four-argument spans start with days, the three-argument
// ones with hours.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownText,
    ::testing::Values(CountdownCase{"DayHoursDropMinutes", TimeSpan(1, 0, 5, 0), "", "<1d|J|0h_"},
                      CountdownCase{"HoursAndMinutes", TimeSpan(2, 0, 0), "", "<2h:0m"},
                      CountdownCase{"MinutesAndSeconds", TimeSpan(0, 5, 0), "", "<5m:0s"},
                      CountdownCase{"SecondsOnly", TimeSpan(0, 0, 45), "", "<0m:45s"},
                      CountdownCase{"HalfASecond", TimeSpan::FromSeconds(0.5), "", ""},
                      CountdownCase{"Zero", TimeSpan::Zero(), "", ""},
                      CountdownCase{"Negative", TimeSpan::FromSeconds(-1), "", ""},
                      CountdownCase{"TwoDigitFormat", TimeSpan(0, 5, 0), "TwoDigits", "<05m:00s"},
                      CountdownCase{"TwoDigitDays", TimeSpan(3, 7, 0, 0), "TwoDigits", "<03d|J|07h_"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no source registered, the pieces appear as their keys in brackets while the numbers are
// still filled in, so the result stays readable and no null source is used.
TEST(CountdownWithoutLocalisation, ShowsTheKeysAsAnUnconfiguredTableDoes) {
    bm::LocalizedTextSource::Register(nullptr);
    EXPECT_EQ(TimerUtils::GetRaminingTimeForSpan(TimeSpan(2, 0, 0)),
              "[General_TimerPrefix]2[General_ShortHours][General_Separator]0[General_ShortMinutes]");
}

struct PatternCase {
    const char* pattern;
    int value;
    const char* expected;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.value << " as " << c.pattern; }

class NumberPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NumberPattern, FormatsLikeACustomIntegerPattern) {
    EXPECT_EQ(TimerUtils::FormatNumber(GetParam().value, GetParam().pattern), GetParam().expected);
}

// A "0" always yields a digit and a "#" drops a leading zero, so 0 becomes empty with "#" but "0"
// with "#0". Digits fill the places from the right and surplus ones go in front of the first
// place: 345 in "0-0" puts 5 last and 34 before the dash. The minus sign is not counted as a
// place, and quoted or escaped characters are copied as they are.
INSTANTIATE_TEST_SUITE_P(Table, NumberPattern,
                         ::testing::Values(PatternCase{"00", 5, "05"}, PatternCase{"00", 123, "123"},
                                           PatternCase{"0", 0, "0"}, PatternCase{"#", 0, ""},
                                           PatternCase{"#0", 0, "0"}, PatternCase{"000", -7, "-007"},
                                           PatternCase{"0'h'", 3, "3h"}, PatternCase{"0.00", 7, "7.00"},
                                           PatternCase{"\\#0", 4, "#4"}, PatternCase{"0-0", 12, "1-2"},
                                           PatternCase{"0-0", 345, "34-5"}));

class GameTimeChecks : public clocktest::ClockWorld {};

TEST_F(GameTimeChecks, DueTestsAndElapsedShareFollowTheGameTime) {
    const DateTime now = bm::NTimeManager::CurrentTime();
    // The limit is inclusive: a moment equal to the current time has already passed, one second
    // later has not.
    EXPECT_TRUE(TimerUtils::TimeHasPassed(now));
    EXPECT_TRUE(TimerUtils::TimeHasPassed(now.AddSeconds(-1)));
    EXPECT_FALSE(TimerUtils::TimeHasPassed(now.AddSeconds(1)));
    EXPECT_EQ(TimerUtils::TimeUntil(now.AddMinutes(3)), TimeSpan::FromMinutes(3));

    // The result is the elapsed share of the span, and it is not clamped. One hour into two gives
    // 50; a span of one hour that starts in an hour gives -100; four hours after the start of a
    // two-hour span gives 200.
    EXPECT_DOUBLE_EQ(TimerUtils::GetPercentageRemainingTime(now.AddHours(-1), now.AddHours(1)), 50.0);
    EXPECT_DOUBLE_EQ(TimerUtils::GetPercentageRemainingTime(now.AddHours(1), now.AddHours(2)), -100.0);
    EXPECT_DOUBLE_EQ(TimerUtils::GetPercentageRemainingTime(now.AddHours(-4), now.AddHours(-2)), 200.0);

    // The developer offset is part of the game time.
    bm::NTimeManager::OverwriteCurrentTime(TimeSpan::FromHours(1));
    // The moment was 59 minutes away when it was read, and the one-hour offset carries the game
    // time past it.
    EXPECT_TRUE(TimerUtils::TimeHasPassed(now.AddMinutes(59)));
}

}  // namespace

namespace {

// A wait of one interval stored with the clock `ahead`, then read with the clock put right.
struct HeldWaitCase {
    const char* name;
    TimeSpan interval;
    TimeSpan ahead;            // how far the clock was ahead when the wait was stored (negative: behind)
    TimeSpan expectedLeft;     // what is left of the wait once the clock is right
    bool held;
};
void PrintTo(const HeldWaitCase& c, std::ostream* out) { *out << c.name; }
class AStoredWait : public ::testing::TestWithParam<HeldWaitCase> {};

TEST_P(AStoredWait, EndsAtMostOneIntervalAfterNow) {
    const HeldWaitCase& c = GetParam();
    const DateTime now(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc);
    // The end as the wrong clock would have stored it. One hour ahead on a 24-hour wait puts it 25
    // hours from now; the hold pulls it back to 24 and reports true.
    DateTime end = now + c.ahead + c.interval;
    EXPECT_EQ(TimerUtils::HoldStoredWait(end, now, c.interval), c.held);
    EXPECT_EQ(end - now, c.expectedLeft);
    // A second call must find nothing to do, since the end now lies exactly one interval away and
    // that limit is allowed.
    EXPECT_FALSE(TimerUtils::HoldStoredWait(end, now, c.interval)) << "a held end stays put";
}
const TimeSpan kDay = TimeSpan::FromHours(24);
// Only ends beyond one full interval are moved. A single tick too far is already enough, while an
// end that is too near is left alone: three days behind on a 24-hour wait leaves -48 hours, a wait
// that is already over.
INSTANTIATE_TEST_SUITE_P(
    Table, AStoredWait,
    ::testing::Values(HeldWaitCase{"ClockRight", kDay, TimeSpan::Zero(), kDay, false},
                      HeldWaitCase{"OneHourAhead", kDay, TimeSpan::FromHours(1), kDay, true},
                      HeldWaitCase{"ThreeDaysAhead", kDay, TimeSpan::FromDays(3), kDay, true},
                      HeldWaitCase{"AMonthAhead", kDay, TimeSpan::FromDays(30), kDay, true},
                      HeldWaitCase{"AMonthAheadOnASecondsWait", TimeSpan::FromSeconds(90), TimeSpan::FromDays(30),
                                   TimeSpan::FromSeconds(90), true},
                      HeldWaitCase{"OneTickAhead", kDay, TimeSpan(1), kDay, true},
                      // A clock that was behind, or moved forward since, ends the wait early.
                      HeldWaitCase{"ThreeDaysBehind", kDay, -TimeSpan::FromDays(3), -TimeSpan::FromDays(2), false},
                      HeldWaitCase{"OneHourBehind", kDay, -TimeSpan::FromHours(1), TimeSpan::FromHours(23), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
