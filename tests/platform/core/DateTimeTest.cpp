/*
 * Checks DateTime and TimeSpan: reading and writing text, calendar rules, arithmetic, limits and
 * conversion between UTC and device time. Most checks are tables, in which a struct holds an input
 * with its expected result, PrintTo labels the row and one parameterized test runs them. Tests
 * that depend on today's date, the device offset or logged errors use the SimulatedClock fixture,
 * which fixes the clock and captures the log. Text is read in two ways, strictly against a format
 * by ParseExact and more loosely by Parse. A tick is 100 nanoseconds, so a full fraction has seven
 * digits.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"

using namespace eng;

namespace {

// Seven fraction digits, one per power of ten down to a single tick, so this form loses nothing of
// a value's ticks.
constexpr std::string_view kDefaultFormat = "yyyy-MM-dd HH:mm:ss.fffffff";

// The device clock stands still at a known instant two hours east of UTC.
class SimulatedClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The instant is given in UTC and the offset separately: 08:00 UTC plus two hours makes
        // 10:00 on the device.
        DeviceClock::Simulate(DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0));
        logs = LogCapture::Start();
    }
    void TearDown() override {
        logs->Stop();
        // The simulation is set through static calls and outlasts the fixture object; without
        // this, later tests in the process would still be on 2024-05-01.
        DeviceClock::UseSystem();
    }
    // Counts add up over a whole test, so a second check in the same test expects the running
    // total.
    std::shared_ptr<LogCapture> logs;
};

// The fraction is in ticks, so 5000000 is half a second and 1 the smallest step. The optional is
// dereferenced unchecked: pass valid parts only.
DateTime Make(int y, int mo, int d, int h, int mi, int s, int64_t fraction) {
    return *DateTime::TryCreate(y, mo, d, h, mi, s, fraction);
}

struct DateTextCase {
    // Also compared by ticks after reading, since the texts carry no kind.
    DateTime value;
    const char* text;   // the default form
    const char* isoText;
};
void PrintTo(const DateTextCase& c, std::ostream* os) { *os << c.text; }

class DateTimeText : public ::testing::TestWithParam<DateTextCase> {};

// The default form, its pattern spelled out and the letter "G" must agree. Each text is then read
// back by both readers, and the ticks must match to the last digit.
TEST_P(DateTimeText, DefaultFormBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(c.value.ToString(kDefaultFormat), c.text);
    EXPECT_EQ(c.value.ToString("G"), c.text);
    EXPECT_EQ(c.value.ToString("yyyy-MM-ddTHH:mm:ss.fffffff"), c.isoText);
    const auto exact = DateTime::ParseExact(c.text, kDefaultFormat);
    ASSERT_TRUE(exact.has_value()) << c.text;
    EXPECT_EQ(exact->Ticks(), c.value.Ticks());
    // Nothing in the text tells UTC from local, so the kind read back is Unspecified whatever the
    // original had.
    EXPECT_EQ(exact->Kind(), DateTimeKind::Unspecified);
    const auto general = DateTime::Parse(c.text);
    ASSERT_TRUE(general.has_value()) << c.text;
    EXPECT_EQ(general->Ticks(), c.value.Ticks());
    const auto iso = DateTime::ParseExact(c.isoText, "yyyy-MM-ddTHH:mm:ss.fffffff");
    ASSERT_TRUE(iso.has_value()) << c.isoText;
    EXPECT_EQ(iso->Ticks(), c.value.Ticks());
    EXPECT_EQ(DateTime::Parse(c.isoText)->Ticks(), c.value.Ticks());
}

// The rows take both ends of the range, a fraction of a single tick, and 29 February 1600, which
// exists because a century divisible by 400 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeText,
    ::testing::Values(
        DateTextCase{DateTime::MinValue(), "0001-01-01 00:00:00.0000000", "0001-01-01T00:00:00.0000000"},
        DateTextCase{DateTime::MaxValue(), "9999-12-31 23:59:59.9999999", "9999-12-31T23:59:59.9999999"},
        DateTextCase{Make(2024, 2, 29, 12, 34, 56, 1234567), "2024-02-29 12:34:56.1234567",
                     "2024-02-29T12:34:56.1234567"},
        DateTextCase{Make(1999, 12, 31, 23, 59, 59, 0), "1999-12-31 23:59:59.0000000", "1999-12-31T23:59:59.0000000"},
        DateTextCase{Make(2000, 1, 1, 0, 0, 0, 1), "2000-01-01 00:00:00.0000001", "2000-01-01T00:00:00.0000001"},
        DateTextCase{Make(1600, 2, 29, 7, 5, 3, 5000000), "1600-02-29 07:05:03.5000000",
                     "1600-02-29T07:05:03.5000000"}));

TEST(DateTimeLimits, TicksOfTheEnds) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    // From year 1 to the end of 9999 there are 3652059 days. Times 864000000000 ticks a day, less
    // one tick, that gives this number.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999LL);
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Minute(), 59);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(max.Millisecond(), 999);
    EXPECT_EQ(max.DayOfYear(), 365);
}

struct RejectCase {
    const char* text;
};
void PrintTo(const RejectCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class DateTimeStrictRead : public ::testing::TestWithParam<RejectCase> {};

// The strict reader reports a bad text by an empty optional, whether the shape is wrong or the
// date does not exist.
TEST_P(DateTimeStrictRead, RejectsTextsOutsideTheFormatOrCalendar) {
    EXPECT_FALSE(DateTime::ParseExact(GetParam().text, kDefaultFormat).has_value()) << GetParam().text;
}

// Two kinds of rows: right shape but impossible value, such as month 13, hour 24 or 29 February
// 1900 (a century not divisible by 400), and possible value but wrong shape, such as six or eight
// fraction digits, a one-digit month, a "T", a comma or a blank at either end.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeStrictRead,
                         ::testing::Values(RejectCase{"10000-01-01 00:00:00.0000000"},
                                           RejectCase{"0000-01-01 00:00:00.0000000"},
                                           RejectCase{"2024-13-01 00:00:00.0000000"},
                                           RejectCase{"2024-00-10 00:00:00.0000000"},
                                           RejectCase{"2024-02-30 00:00:00.0000000"},
                                           RejectCase{"2023-02-29 00:00:00.0000000"},
                                           RejectCase{"1900-02-29 00:00:00.0000000"},
                                           RejectCase{"2024-04-31 00:00:00.0000000"},
                                           RejectCase{"2024-01-01 24:00:00.0000000"},
                                           RejectCase{"2024-01-01 00:60:00.0000000"},
                                           RejectCase{"2024-01-01 00:00:60.0000000"},
                                           RejectCase{"2024-01-01 00:00:00.000000"},
                                           RejectCase{"2024-01-01 00:00:00.00000000"},
                                           RejectCase{"2024-01-01 00:00:00"},
                                           RejectCase{"2024-1-01 00:00:00.0000000"},
                                           RejectCase{"2024-01-01T00:00:00.0000000"},
                                           RejectCase{" 2024-01-01 00:00:00.0000000"},
                                           RejectCase{"2024-01-01 00:00:00.0000000 "},
                                           RejectCase{"2024-01-01 00:00:00,0000000"},
                                           RejectCase{""}));

// The table above is registered as Table/DateTimeStrictRead, so this plain test with the same name
// forms a suite of its own.
TEST(DateTimeStrictRead, OtherInvariantForms) {
    const DateTime day = Make(2024, 3, 5, 0, 0, 0, 0);
    EXPECT_EQ(day.ToString("yyyy-MM-dd"), "2024-03-05");
    EXPECT_EQ(DateTime::ParseExact("2024-03-05", "yyyy-MM-dd")->Ticks(), day.Ticks());
    // The format must use up the whole text; a valid date followed by a time is refused.
    EXPECT_FALSE(DateTime::ParseExact("2024-03-05 00:00", "yyyy-MM-dd").has_value());
    const DateTime t = Make(2024, 3, 5, 14, 7, 9, 1230000);
    EXPECT_EQ(t.ToString("HH:mm:ss.fffffff"), "14:07:09.1230000");
    // A single letter stands for a whole predefined form: "T" is the time with its full fraction,
    // "d" the date.
    EXPECT_EQ(t.ToString("T"), "14:07:09.1230000");
    EXPECT_EQ(t.ToString("d"), "2024-03-05");
}

struct ParseCase {
    const char* text;
    // An empty optional marks a text that must be refused.
    std::optional<DateTime> value;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class DateTimeGeneralRead : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeGeneralRead, ReadsTheGameForms) {
    const auto& c = GetParam();
    const auto parsed = DateTime::Parse(c.text);
    // Asserted first, so the dereference below happens only when both sides hold a value.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (c.value) {
        // The default form shows every tick, so equal texts mean equal ticks, and a failure reads
        // as a date.
        EXPECT_EQ(parsed->ToString(), c.value->ToString()) << c.text;
    }
}

// Unlike the strict reader, Parse takes one-digit parts, a blank or "T" between date and time, and
// blanks around the text. A fraction is read as decimal places: ".5" is 5000000 ticks and ".123"
// is 1230000. It still refuses eight fraction digits, an hour without minutes and text left over
// after the date.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeGeneralRead,
    ::testing::Values(ParseCase{"2024-02-29", Make(2024, 2, 29, 0, 0, 0, 0)},
                      ParseCase{"2024-02-29 10:11", Make(2024, 2, 29, 10, 11, 0, 0)},
                      ParseCase{"2024-02-29 10:11:12", Make(2024, 2, 29, 10, 11, 12, 0)},
                      ParseCase{"2024-02-29T10:11:12.5", Make(2024, 2, 29, 10, 11, 12, 5000000)},
                      ParseCase{"2024-2-9 7:05:00.123", Make(2024, 2, 9, 7, 5, 0, 1230000)},
                      ParseCase{"  2024-02-29 10:11:12.0000001  ", Make(2024, 2, 29, 10, 11, 12, 1)},
                      ParseCase{"2024-02-30", std::nullopt}, ParseCase{"2023-02-29 00:00", std::nullopt},
                      ParseCase{"2024-02-29 25:00", std::nullopt}, ParseCase{"2024-02-29 10:11:12.12345678", std::nullopt},
                      ParseCase{"2024-02-29 10", std::nullopt}, ParseCase{"2024-02-29x", std::nullopt},
                      ParseCase{"10000-01-01", std::nullopt}, ParseCase{"garbage", std::nullopt},
                      ParseCase{"", std::nullopt}));

TEST_F(SimulatedClock, TimeAloneIsOnTodaysDate) {
    // The device's local date: 2024-05-01 08:00 UTC is 10:00 at +02:00.
    EXPECT_EQ(DateTime::Parse("10:11")->ToString(), "2024-05-01 10:11:00.0000000");
    EXPECT_EQ(DateTime::Parse("23:59:59")->ToString(), "2024-05-01 23:59:59.0000000");
    // A format without date parts takes today's device date as well, not the first day of the
    // calendar.
    EXPECT_EQ(DateTime::ParseExact("07:30", "HH:mm")->ToString(), "2024-05-01 07:30:00.0000000");
}

struct FormatCase {
    const char* format;
    const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format; }

class DateTimeCustomFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateTimeCustomFormat, Writes) {
    // Day 5 and month 3 differ, so swapped fields show up, and hour 14 separates the 24-hour clock
    // from the 12-hour one.
    const DateTime t = Make(2024, 3, 5, 14, 7, 9, 1230000);   // a Tuesday
    EXPECT_EQ(t.ToString(GetParam().format), GetParam().text) << GetParam().format;
}

// Length decides what a letter means: "d" alone is a predefined form, while "%d" asks for the bare
// day and gives "5". Quoted text and a character after a backslash are copied as they are. "F"
// drops trailing zeros, so 1230000 ticks print as ".123". "K" adds nothing here because the
// value's kind is Unspecified.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeCustomFormat,
    ::testing::Values(FormatCase{"MM/dd/yyyy h:mm tt", "03/05/2024 2:07 PM"},
                      FormatCase{"dd/MM/yyyy hh:mm tt", "05/03/2024 02:07 PM"},
                      FormatCase{"dd/MM/yyyy hh:mm:ss", "05/03/2024 02:07:09"},
                      FormatCase{"yyyy-MM-dd HH:mm", "2024-03-05 14:07"},
                      FormatCase{"yyyy/MM/dd HH:mm:ss", "2024/03/05 14:07:09"}, FormatCase{"d/M/yy", "5/3/24"},
                      FormatCase{"ddd, dd MMM yyyy", "Tue, 05 Mar 2024"}, FormatCase{"dddd MMMM", "Tuesday March"},
                      FormatCase{"HH:mm:ss.fff", "14:07:09.123"}, FormatCase{"ss.FFFFFFF", "09.123"},
                      FormatCase{"H:m:s t", "14:7:9 P"}, FormatCase{"'Day' d", "Day 5"},
                      FormatCase{"\"at\" HH\\h", "at 14h"}, FormatCase{"%d", "5"}, FormatCase{"%M", "3"},
                      FormatCase{"s", "2024-03-05T14:07:09"}, FormatCase{"t", "14:07"},
                      FormatCase{"g", "2024-03-05 14:07"}, FormatCase{"u", "2024-03-05 14:07:09Z"},
                      FormatCase{"o", "2024-03-05T14:07:09.1230000"}, FormatCase{"yyyyK", "2024"}));

TEST(DateTimeCustomFormat, TwelveHourClockAndFractions) {
    // Hour 0 is written as 12 AM and hour 12 as 12 PM; a plain remainder by 12 would print 0 for
    // both.
    EXPECT_EQ(Make(2024, 1, 1, 0, 5, 0, 0).ToString("h:mm tt"), "12:05 AM");
    EXPECT_EQ(Make(2024, 1, 1, 12, 5, 0, 0).ToString("h:mm tt"), "12:05 PM");
    EXPECT_EQ(Make(2024, 1, 1, 23, 5, 0, 0).ToString("hh:mm tt"), "11:05 PM");
    // A zero optional fraction drops its decimal point too.
    EXPECT_EQ(Make(2024, 1, 1, 23, 5, 0, 0).ToString("HH:mm:ss.FFF"), "23:05:00");
    // For year 5, four letters pad to four digits, two to two, and one does not pad.
    EXPECT_EQ(Make(5, 1, 1, 0, 0, 0, 0).ToString("yyyy yy y"), "0005 05 5");
}

// An unknown single letter, eight fraction digits and an unclosed quote are each refused with one
// logged error, hence the count of 3.
TEST_F(SimulatedClock, BadFormatsAreLoggedAndGiveNothing) {
    const DateTime t = Make(2024, 3, 5, 14, 7, 9, 0);
    EXPECT_EQ(t.ToString("Q"), "");
    EXPECT_EQ(t.ToString("ffffffff"), "");
    EXPECT_EQ(t.ToString("'open"), "");
    EXPECT_EQ(logs->Count(LogLevel::Error), 3);
}

// The "o" form ends in "Z" for UTC and in the device offset for local time, which lets ParseExact
// restore the kind as well as the ticks. In the last check 14:07:09 at -01:00 is 15:07:09 UTC, so
// 17:07:09 on a device at +02:00.
TEST_F(SimulatedClock, RoundTripFormKeepsTheKind) {
    // 123 is in milliseconds here, unlike Make's fraction in ticks, and prints as .1230000.
    const DateTime utc = DateTime(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToString("o"), "2024-03-05T14:07:09.1230000Z");
    const auto utcBack = DateTime::ParseExact("2024-03-05T14:07:09.1230000Z", "o");
    ASSERT_TRUE(utcBack.has_value());
    EXPECT_EQ(utcBack->Ticks(), utc.Ticks());
    EXPECT_EQ(utcBack->Kind(), DateTimeKind::Utc);

    const DateTime local = DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local);
    EXPECT_EQ(local.ToString("o"), "2024-03-05T14:07:09.0000000+02:00");
    // Three letters give hours and minutes, one gives bare hours, two give padded hours.
    EXPECT_EQ(local.ToString("zzz z zz"), "+02:00 +2 +02");
    const auto localBack = DateTime::ParseExact("2024-03-05T14:07:09.0000000+02:00", "o");
    ASSERT_TRUE(localBack.has_value());
    EXPECT_EQ(localBack->Ticks(), local.Ticks());
    EXPECT_EQ(localBack->Kind(), DateTimeKind::Local);
    // An offset other than the device's is converted to device local time.
    EXPECT_EQ(DateTime::ParseExact("2024-03-05T14:07:09.0000000-01:00", "o")->ToString(), "2024-03-05 17:07:09.0000000");
}

struct ExactCase {
    const char* text;
    const char* format;
    const char* expected;   // default form, or nullptr for a rejection
};
void PrintTo(const ExactCase& c, std::ostream* os) { *os << "\"" << c.text << "\" as " << c.format; }

class DateTimeExactRead : public ::testing::TestWithParam<ExactCase> {};

// Each row pairs a text with its own format, so the same text can pass under one and fail under
// another.
TEST_P(DateTimeExactRead, FollowsTheFormat) {
    const auto& c = GetParam();
    const auto parsed = DateTime::ParseExact(c.text, c.format);
    ASSERT_EQ(parsed.has_value(), c.expected != nullptr) << c.text << " / " << c.format;
    if (c.expected) {
        EXPECT_EQ(parsed->ToString(), c.expected);
    }
}

// "12:07 am" becomes 00:07, while 13 with an AM/PM mark is refused. Without a mark "hh" takes 15
// as hour 15. "dd" wants two digits, "d" takes one. ".FFF" may be missing together with its point.
// Names match in any letter case, but a weekday must fit the date: 5 March 2024 was a Tuesday, so
// "Mon" fails. Two-digit years split by century, 24 becoming 2024 and 30 becoming 1930.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeExactRead,
    ::testing::Values(
        ExactCase{"03/05/2024 2:07 PM", "MM/dd/yyyy h:mm tt", "2024-03-05 14:07:00.0000000"},
        ExactCase{"03/05/2024 12:07 am", "MM/dd/yyyy h:mm tt", "2024-03-05 00:07:00.0000000"},
        ExactCase{"03/05/2024 13:07 PM", "MM/dd/yyyy h:mm tt", nullptr},
        ExactCase{"05/03/2024 02:07:09", "dd/MM/yyyy hh:mm:ss", "2024-03-05 02:07:09.0000000"},
        ExactCase{"05/03/2024 15:07:09", "dd/MM/yyyy hh:mm:ss", "2024-03-05 15:07:09.0000000"},
        ExactCase{"05/03/2024", "dd/MM/yyyy", "2024-03-05 00:00:00.0000000"},
        ExactCase{"5/3/2024", "dd/MM/yyyy", nullptr}, ExactCase{"5/3/2024", "d/M/yyyy", "2024-03-05 00:00:00.0000000"},
        ExactCase{"2024-03-05 14:07", "yyyy-MM-dd HH:mm", "2024-03-05 14:07:00.0000000"},
        ExactCase{"2024-03-05 14:07:09", "yyyy-MM-dd HH:mm:ss.FFF", "2024-03-05 14:07:09.0000000"},
        ExactCase{"2024-03-05 14:07:09.5", "yyyy-MM-dd HH:mm:ss.FFF", "2024-03-05 14:07:09.5000000"},
        ExactCase{"Tue, 05 Mar 2024", "ddd, dd MMM yyyy", "2024-03-05 00:00:00.0000000"},
        ExactCase{"Mon, 05 Mar 2024", "ddd, dd MMM yyyy", nullptr},
        ExactCase{"05 march 24", "dd MMMM yy", "2024-03-05 00:00:00.0000000"},
        ExactCase{"05 03 30", "dd MM yy", "1930-03-05 00:00:00.0000000"},
        ExactCase{"2024-03-05T14:07:09", "s", "2024-03-05 14:07:09.0000000"},
        ExactCase{"2024-03-05", "d", "2024-03-05 00:00:00.0000000"},
        ExactCase{"Day 5 2024-3", "'Day' d yyyy-M", "2024-03-05 00:00:00.0000000"},
        ExactCase{"2024-03-05", "Q", nullptr}, ExactCase{"2024-03-05", "", nullptr}));

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month outside the year yields 0 days, so callers can use the result as a validity check.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeCalendar, DayOfWeekAndDayOfYear) {
    EXPECT_EQ(DateTime::MinValue().GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 2, 29).GetDayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(9999, 12, 31).GetDayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January, 28 of February and 1 make 60; in a leap year the same date would be 61.
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);
    // Every day of four centuries splits back into the parts it was made of.
    int64_t expected = DateTime(1601, 1, 1).Ticks();
    // These 400 years are one full cycle of the Gregorian calendar, 146097 days, so each leap rule
    // occurs: 1700, 1800 and 1900 are ordinary years and 2000 is a leap year.
    for (int y = 1601; y <= 2000; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d) {
                const DateTime date(y, m, d);
                // A fatal assertion, so one wrong day ends the loop instead of repeating the
                // failure for the days after it.
                ASSERT_EQ(date.Ticks(), expected);
                ASSERT_EQ(date.Year(), y);
                ASSERT_EQ(date.Month(), m);
                ASSERT_EQ(date.Day(), d);
                // The expected value grows by a fixed day length and uses no calendar code, which
                // keeps it independent of the constructor under test.
                expected += TimeSpan::TicksPerDay;
            }
}

struct MonthCase {
    DateTime from;
    // May be negative and may exceed a year.
    int months;
    DateTime to;
};
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.from.ToString() << " plus " << c.months << " months"; }

class DateTimeAddMonths : public ::testing::TestWithParam<MonthCase> {};

// Compares the full text, so the time of day is checked to survive the move as well.
TEST_P(DateTimeAddMonths, ClampsTheDayToTheMonth) {
    const auto& c = GetParam();
    EXPECT_EQ(c.from.AddMonths(c.months).ToString(), c.to.ToString());
}

// The month is moved first, then the day is cut to that month's length: 31 January plus 1 becomes
// 29 February in 2024 but 28 February in 2023. Thirteen months back from January 2024 crosses two
// year ends and lands in December 2022.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeAddMonths,
                         ::testing::Values(MonthCase{DateTime(2024, 1, 31, 10, 30, 0), 1, DateTime(2024, 2, 29, 10, 30, 0)},
                                           MonthCase{DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
                                           MonthCase{DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
                                           MonthCase{DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
                                           MonthCase{DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
                                           MonthCase{DateTime(2024, 5, 31), 24, DateTime(2026, 5, 31)},
                                           MonthCase{DateTime(2024, 10, 31), 4, DateTime(2025, 2, 28)}));

TEST(DateTimeArithmetic, YearsDaysAndSpans) {
    // Adding a year clamps like adding months: 2025 has no 29 February, so the result is the 28th.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).ToString(), "2025-02-28 00:00:00.0000000");
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0, 0).AddHours(2).ToString(), "2024-02-29 01:00:00.0000000");
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-0.5).ToString(), "2023-12-31 12:00:00.0000000");
    // Fractions of the unit count down to the tick: 1.5 seconds plus 0.25 milliseconds, which is
    // 2500 ticks, gives .5002500.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1.5).AddMilliseconds(0.25).ToString(), "2024-01-01 00:00:01.5002500");
    EXPECT_EQ(DateTime(2024, 1, 1).AddMinutes(90).AddTicks(3).ToString(), "2024-01-01 01:30:00.0000003");
    const DateTime a(2024, 3, 1, 12, 0, 0);
    const DateTime b(2024, 2, 28, 6, 0, 0);
    // 28 February 06:00 to 1 March 12:00 is 2 days and 6 hours, because 2024 has a 29 February in
    // between.
    EXPECT_EQ((a - b).ToString(), "2.06:00:00");
    EXPECT_EQ((b - a).ToString(), "-2.06:00:00");
    EXPECT_EQ((b + (a - b)).Ticks(), a.Ticks());
    EXPECT_EQ((a - TimeSpan(1, 0, 0, 0)).ToString(), "2024-02-29 12:00:00.0000000");
    EXPECT_EQ(a.Date().ToString(), "2024-03-01 00:00:00.0000000");
    EXPECT_EQ(a.TimeOfDay(), TimeSpan(12, 0, 0));
}

// The kind plays no part in comparison. Midnight UTC and midnight local count as equal even where
// they are different instants, so convert both to one kind before comparing moments.
TEST(DateTimeArithmetic, ComparesTicksOnly) {
    const DateTime utc = DateTime(2024, 1, 1, DateTimeKind::Utc);
    const DateTime local = DateTime(2024, 1, 1, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(DateTime::MaxValue(), DateTime::MinValue());
}

// Arithmetic past either end stops at that end and logs one error per call, so the six calls make
// a count of 6.
TEST_F(SimulatedClock, OutOfRangeIsHeldAtTheLimitAndLogged) {
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue() - TimeSpan::MaxValue(), DateTime::MinValue());
    // The month after December 9999 does not exist, so the result is the very last tick, not a
    // clamped day in December.
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    // 2024 minus 2024 is year 0, one below the first valid year.
    EXPECT_EQ(DateTime(2024, 1, 1).AddYears(-2024), DateTime::MinValue());
    // This many days is far beyond a 64-bit integer, where a plain cast from double would be
    // undefined; the size has to be tested while still a double.
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(logs->Count(LogLevel::Error), 6);
}

// A constructor cannot return an empty result, so bad parts give the minimum and an error in the
// log. The minimum is also a valid date and does not prove a failure by itself.
TEST_F(SimulatedClock, InvalidPartsAreLoggedAndGiveTheMinimum) {
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 13, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0), DateTime::MinValue());
    // Milliseconds run from 0 to 999; 1000 is not carried over into the next second.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 1000), DateTime::MinValue());
    EXPECT_EQ(logs->Count(LogLevel::Error), 4);
    // TryCreate reports bad parts through its empty optional alone, so the count stays at 4.
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1).has_value());
    EXPECT_EQ(logs->Count(LogLevel::Error), 4);
}

TEST_F(SimulatedClock, NowAndKindsGoThroughTheDeviceClock) {
    // Both read the simulated instant, 08:00 UTC; Now adds the two-hour offset and marks the
    // result Local.
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2024-05-01 08:00:00.0000000");
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-01 10:00:00.0000000");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().ToString(), "2024-05-01 00:00:00.0000000");

    const DateTime local(2024, 5, 1, 1, 0, 0, DateTimeKind::Local);
    // 01:00 at +02:00 is 23:00 UTC on the previous day, so the conversion also changes day and
    // month.
    EXPECT_EQ(local.ToUniversalTime().ToString(), "2024-04-30 23:00:00.0000000");
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Already local, so no offset is added a second time.
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    // Without a kind, each conversion assumes the opposite side: ToUniversalTime treats the value
    // as local and takes two hours off, ToLocalTime treats it as UTC and adds two. Set the kind
    // first wherever the source is known.
    const DateTime plain(2024, 5, 1, 1, 0, 0);
    EXPECT_EQ(plain.ToUniversalTime().ToString(), "2024-04-30 23:00:00.0000000");
    EXPECT_EQ(plain.ToLocalTime().ToString(), "2024-05-01 03:00:00.0000000");
    EXPECT_EQ(plain.SpecifyKind(DateTimeKind::Utc).ToLocalTime().ToString(), "2024-05-01 03:00:00.0000000");
    // The conversions clamp at the ends of the range.
    EXPECT_EQ(DateTime::MinValue().SpecifyKind(DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
}

struct SpanCase {
    TimeSpan span;
    const char* text;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.text; }

class TimeSpanText : public ::testing::TestWithParam<SpanCase> {};

// Writing and reading must be exact inverses, down to one tick and at both limits.
TEST_P(TimeSpanText, ConstantFormBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(c.span.ToString(), c.text);
    const auto parsed = TimeSpan::Parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->ticks, c.span.ticks) << c.text;
}

// Days are written only when there are some, and a fraction either in full seven digits or not at
// all. The one-argument constructor takes ticks, three arguments start at hours, four and five at
// days. MinValue is one tick larger in size than MaxValue (...808 against ...807), so reading it
// as a positive number and then negating would overflow.
INSTANTIATE_TEST_SUITE_P(Table, TimeSpanText,
                         ::testing::Values(SpanCase{TimeSpan::Zero(), "00:00:00"},
                                           SpanCase{TimeSpan(1, 2, 0, 0), "1.02:00:00"},
                                           SpanCase{-TimeSpan(3, 0, 0), "-03:00:00"},
                                           SpanCase{TimeSpan::FromMilliseconds(500), "00:00:00.5000000"},
                                           SpanCase{TimeSpan(1), "00:00:00.0000001"},
                                           SpanCase{TimeSpan(-1), "-00:00:00.0000001"},
                                           SpanCase{TimeSpan(12, 34, 56), "12:34:56"},
                                           SpanCase{TimeSpan(400, 23, 59, 59, 999), "400.23:59:59.9990000"},
                                           SpanCase{TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
                                           SpanCase{TimeSpan::MinValue(), "-10675199.02:48:05.4775808"}));

struct SpanReadCase {
    const char* text;
    // Empty for a refused text; otherwise the exact tick count.
    std::optional<int64_t> ticks;
};
void PrintTo(const SpanReadCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class TimeSpanRead : public ::testing::TestWithParam<SpanReadCase> {};

TEST_P(TimeSpanRead, ReadsTheGeneralForms) {
    const auto& c = GetParam();
    const auto parsed = TimeSpan::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.ticks.has_value()) << "'" << c.text << "'";
    if (c.ticks) {
        EXPECT_EQ(parsed->ticks, *c.ticks) << c.text;
    }
}

// A lone number is days and two parts are hours and minutes, so "1:30" is 90 minutes. The sign
// covers the whole text: "-1.12:00:00" is minus 36 hours. Hours stop at 23 and minutes and seconds
// at 59, a fraction needs seconds before it, and a value one tick above the maximum is refused,
// not clamped.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeSpanRead,
    ::testing::Values(SpanReadCase{"5", 5 * TimeSpan::TicksPerDay}, SpanReadCase{"1:30", 90 * TimeSpan::TicksPerMinute},
                      SpanReadCase{" -1.12:00:00 ", -36 * TimeSpan::TicksPerHour},
                      SpanReadCase{"1:02:03:04", TimeSpan(1, 2, 3, 4).ticks},
                      SpanReadCase{"00:00:01.25", 12'500'000}, SpanReadCase{"24:00:00", std::nullopt},
                      SpanReadCase{"00:60:00", std::nullopt}, SpanReadCase{"00:00:60", std::nullopt},
                      SpanReadCase{"1.5", std::nullopt}, SpanReadCase{"1:30.5", std::nullopt},
                      SpanReadCase{"00:00:00.12345678", std::nullopt}, SpanReadCase{"10675200", std::nullopt},
                      SpanReadCase{"10675199.02:48:05.4775808", std::nullopt}, SpanReadCase{"", std::nullopt},
                      SpanReadCase{"abc", std::nullopt}, SpanReadCase{"1:", std::nullopt},
                      SpanReadCase{"--1", std::nullopt}));

TEST(TimeSpanParts, ComponentsKeepTheSign) {
    // Minus 90 minutes splits into -1 hour and -30 minutes: both parts carry the sign, so adding
    // them up gives the total again.
    const TimeSpan s = TimeSpan::FromHours(-1.5);
    EXPECT_EQ(s.Hours(), -1);
    EXPECT_EQ(s.Minutes(), -30);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), -90.0);
    EXPECT_EQ(s.Duration(), TimeSpan::FromMinutes(90));
    const TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
    // 0.00000015 seconds is 1.5 ticks, and cutting off the fraction would give 1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).ticks, 2);   // to the nearest tick
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero());
}

// Spans stop at their limits as dates do, with one logged error for each of the first five calls.
TEST_F(SimulatedClock, SpanOverflowIsHeldAtTheLimit) {
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    // The lowest 64-bit value has no positive counterpart, so its negation is held at the maximum.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue());
    // About 2.1 billion hours come to some 7.7e19 ticks, over eight times what 64 bits can hold;
    // the multiplication itself needs the overflow check.
    EXPECT_EQ(TimeSpan(std::numeric_limits<int>::max(), 0, 0), TimeSpan::MaxValue());
    EXPECT_EQ(logs->Count(LogLevel::Error), 5);
    // NaN fails every range comparison, so it needs a test of its own; it gives zero and adds the
    // sixth error.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(logs->Count(LogLevel::Error), 6);
}

}  // namespace
