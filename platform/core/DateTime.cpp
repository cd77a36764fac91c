/*
 * Does the calendar and duration arithmetic behind DateTime and TimeSpan on a signed 64-bit count
 * of ticks. Dates become ticks in DateToTicks and come back through SplitDate, and both read the
 * same two month tables. Overflowing span arithmetic ends in Saturate, while computed instants
 * pass through FromTicks, which clamps and logs. Fractional amounts go through ScaledTicks first,
 * so that a product too large for 64 bits is caught before it is rounded. The current time and the
 * UTC offset come from DeviceClock.
 */
#include "platform/core/DateTime.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/DateParts.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Entry m is the number of days before month m + 1, so entry 12 is the length of the year, and
// entry m minus entry m - 1 is the length of month m. The month search in SplitDate relies on that
// last entry to stop.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Expects a date already checked, as the month indexes the table untested. It counts the whole
// days before the date; y / 4 - y / 100 + y / 400 is the number of leap days in earlier years. For
// 2024-03-01, y is 2023 and n is 738,395 + 505 - 20 + 5 + 60 + 1 - 1 = 738,945.
int64_t DateToTicks(int year, int month, int day) {
    const auto& days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[size_t(month - 1)] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= DateTime::MaxTicks; }

// `positive` picks the limit and matters only on overflow; `value` is ignored then, because the
// overflow builtins leave a wrapped number in it.
int64_t Saturate(bool overflow, int64_t value, bool positive) {
    if (!overflow) return value;
    Log::Error("TimeSpan overflow; the result is held at the limit");
    return positive ? INT64_MAX : INT64_MIN;
}

// Ticks of value * scale ticks, or nothing when that is not a number or leaves the 64-bit range.
std::optional<int64_t> ScaledTicks(double value, double scale) {
    const double t = value * scale;
    if (std::isnan(t)) return std::nullopt;
    // The constant is 2^63, which a double holds exactly while INT64_MAX does not, hence >=.
    // Infinity is caught here as well.
    if (t >= 9.2233720368547758e18 || t <= -9.2233720368547758e18) return std::nullopt;
    return std::llround(t);
}

// Not-a-number is handled first, so an empty result from ScaledTicks can only mean overflow. The
// scale is positive, so the sign of `value` tells which limit applies.
TimeSpan SpanFromDouble(double value, int64_t scale) {
    if (std::isnan(value)) {
        Log::Error("TimeSpan from a value that is not a number; zero is used");
        return TimeSpan::Zero();
    }
    const auto t = ScaledTicks(value, double(scale));
    if (!t) return TimeSpan(Saturate(true, 0, value > 0));
    return TimeSpan(*t);
}
}  // namespace

namespace detail {

// Takes off whole cycles from the largest down: 400 years, 100 years, 4 years, single years. What
// is left in n is the zero-based day of the year. Ticks must not be negative, or the month lookup
// would index outside its table.
DateParts SplitDate(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle is its extra leap day: n is 146,096 there, and dividing by
    // 36,524 gives 4 although the centuries run from 0 to 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same on December 31 of a leap year: day 1,460 of the four-year cycle divided by 365
    // gives 4.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = int(n) + 1;
    // y1 == 3 is the year divisible by 4. With y4 == 24 it is also a century year, which is a leap
    // year only when y100 == 3, as for 2000.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 32 days, so this first guess is never too late and the loop only
    // steps forward. Day 59 of a common year starts at m = 2, days[2] is 59, so m becomes 3: March
    // 1.
    int m = int(n >> 5) + 1;
    while (n >= days[size_t(m)]) ++m;
    parts.month = m;
    parts.day = int(n) - days[size_t(m - 1)] + 1;
    return parts;
}

}  // namespace detail

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened before multiplying, since 600,000 hours * 3600 already overflows int. The sum fits
    // 64 bits for any arguments, so only the step to ticks needs a check.
    const int64_t total = int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
    int64_t t = 0;
    const bool overflow = __builtin_mul_overflow(total, TicksPerSecond, &t);
    ticks = Saturate(overflow, t, total > 0);
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const int64_t totalMs =
        (int64_t(days) * 86400 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) * 1000 + milliseconds;
    int64_t t = 0;
    const bool overflow = __builtin_mul_overflow(totalMs, TicksPerMillisecond, &t);
    ticks = Saturate(overflow, t, totalMs > 0);
}

TimeSpan TimeSpan::FromDays(double value) { return SpanFromDouble(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return SpanFromDouble(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return SpanFromDouble(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return SpanFromDouble(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return SpanFromDouble(value, TicksPerMillisecond); }

int TimeSpan::Days() const { return int(ticks / TicksPerDay); }
int TimeSpan::Hours() const { return int((ticks / TicksPerHour) % 24); }
int TimeSpan::Minutes() const { return int((ticks / TicksPerMinute) % 60); }
int TimeSpan::Seconds() const { return int((ticks / TicksPerSecond) % 60); }
int TimeSpan::Milliseconds() const { return int((ticks / TicksPerMillisecond) % 1000); }
double TimeSpan::TotalDays() const { return double(ticks) / double(TicksPerDay); }
double TimeSpan::TotalHours() const { return double(ticks) / double(TicksPerHour); }
double TimeSpan::TotalMinutes() const { return double(ticks) / double(TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
double TimeSpan::TotalMilliseconds() const { return double(ticks) / double(TicksPerMillisecond); }

TimeSpan TimeSpan::Duration() const { return ticks < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t t = 0;
    const bool overflow = __builtin_add_overflow(ticks, other.ticks, &t);
    // An addition overflows only when both operands have the same sign, so the sign of `other`
    // tells which limit was passed.
    return TimeSpan(Saturate(overflow, t, other.ticks > 0));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t t = 0;
    const bool overflow = __builtin_sub_overflow(ticks, other.ticks, &t);
    // Subtracting a negative span can only overflow upward, hence the reversed test.
    return TimeSpan(Saturate(overflow, t, other.ticks < 0));
}

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart. Duration() relies on this too and gives MaxValue for
    // MinValue.
    if (ticks == INT64_MIN) return TimeSpan(Saturate(true, 0, true));
    return TimeSpan(-ticks);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) { return *this = *this + other; }
TimeSpan& TimeSpan::operator-=(TimeSpan other) { return *this = *this - other; }

// ---- DateTime ----

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) return std::nullopt;
    // The checks above keep this sum within 0 to MaxTicks, so FromTicks neither clamps nor logs
    // here.
    const int64_t t = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                      minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    return FromTicks(t, kind);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind k) : DateTime(year, month, day, 0, 0, 0, 0, k) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind k)
    : DateTime(year, month, day, hour, minute, second, 0, k) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind k) {
    std::optional<DateTime> made;
    if (millisecond >= 0 && millisecond < 1000)
        made = TryCreate(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond, k);
    if (!made) {
        Log::Error("DateTime components out of range: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond));
        // `ticks` keeps its initial 0, and the result still carries the requested kind.
        kind = k;
        return;
    }
    *this = *made;
}

DateTime DateTime::FromTicks(int64_t t, DateTimeKind k) {
    DateTime d;
    // SplitDate depends on ticks that are not negative, and this test is what keeps computed
    // instants so.
    if (!InRange(t)) {
        Log::Error("DateTime ticks out of range: " + std::to_string(t));
        t = t < 0 ? 0 : MaxTicks;
    }
    d.ticks = t;
    d.kind = k;
    return d;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12 || year < 1 || year > 9999) return 0;
    const auto& days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[size_t(month)] - days[size_t(month - 1)];
}

int DateTime::Year() const { return detail::SplitDate(ticks).year; }
int DateTime::Month() const { return detail::SplitDate(ticks).month; }
int DateTime::Day() const { return detail::SplitDate(ticks).day; }
int DateTime::DayOfYear() const { return detail::SplitDate(ticks).dayOfYear; }
int DateTime::Hour() const { return int((ticks / TimeSpan::TicksPerHour) % 24); }
int DateTime::Minute() const { return int((ticks / TimeSpan::TicksPerMinute) % 60); }
int DateTime::Second() const { return int((ticks / TimeSpan::TicksPerSecond) % 60); }
int DateTime::Millisecond() const { return int((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
// 0001-01-01 was a Monday.
DayOfWeek DateTime::GetDayOfWeek() const { return DayOfWeek((ticks / TimeSpan::TicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return FromTicks(ticks - ticks % TimeSpan::TicksPerDay, kind); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t t = 0;
    // The overflow test must come first, because a wrapped sum could land inside the valid range.
    if (__builtin_add_overflow(ticks, value, &t) || !InRange(t)) {
        Log::Error("DateTime out of range after adding " + std::to_string(value) + " ticks; held at the limit");
        return FromTicks(value < 0 ? 0 : MaxTicks, kind);
    }
    return FromTicks(t, kind);
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.ticks); }
DateTime DateTime::operator-(TimeSpan span) const {
    // Negating INT64_MIN would overflow. INT64_MAX passes the upper end from any date, so the
    // clamped result is the same.
    if (span.ticks == INT64_MIN) return AddTicks(INT64_MAX);
    return AddTicks(-span.ticks);
}
// Both sides lie within 0 to MaxTicks, so the difference cannot overflow. The kinds are not
// compared or converted.
TimeSpan DateTime::operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }

namespace {
DateTime AddScaled(const DateTime& d, double value, int64_t scale) {
    if (std::isnan(value)) {
        Log::Error("DateTime: adding a value that is not a number; unchanged");
        return d;
    }
    const auto t = ScaledTicks(value, double(scale));
    // An amount beyond 64 bits is replaced by the extreme tick count, which AddTicks then clamps
    // and logs.
    return d.AddTicks(t ? *t : (value > 0 ? INT64_MAX : INT64_MIN));
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(*this, value, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(*this, value, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(*this, value, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double value) const { return AddScaled(*this, value, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double value) const { return AddScaled(*this, value, TimeSpan::TicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
    const detail::DateParts p = detail::SplitDate(ticks);
    // Counting months from year 0 makes the carry over a year's end a plain division. 2024-01-31
    // plus one month gives 24,288 + 0 + 1 = 24,289: year 2024, month 2, and the day drops from 31
    // to 29.
    const int64_t index = int64_t(p.year) * 12 + (p.month - 1) + months;
    const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    if (year < 1 || year > 9999) {
        Log::Error("DateTime out of range after adding " + std::to_string(months) + " months; held at the limit");
        return FromTicks(months < 0 ? 0 : MaxTicks, kind);
    }
    const int month = int(index - year * 12) + 1;
    const int day = std::min(p.day, DaysInMonth(int(year), month));
    return FromTicks(DateToTicks(int(year), month, day) + ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::AddYears(int years) const {
    // Bounds the years before the multiplication by 12, which could overflow int. A shift this
    // large leaves the calendar from any date.
    if (years > 10000 || years < -10000) {
        Log::Error("DateTime out of range after adding " + std::to_string(years) + " years; held at the limit");
        return FromTicks(years < 0 ? 0 : MaxTicks, kind);
    }
    return AddMonths(years * 12);
}

DateTime DateTime::Now() { return DeviceClock::Now(); }
DateTime DateTime::UtcNow() { return DeviceClock::UtcNow(); }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // Clamped by hand, so a date near either end, such as MinValue with a positive offset, is held
    // at the limit without the log line FromTicks would write.
    const int64_t t = ticks - DeviceClock::UtcOffset().ticks;
    return FromTicks(t < 0 ? 0 : (t > MaxTicks ? MaxTicks : t), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    const int64_t t = ticks + DeviceClock::UtcOffset().ticks;
    return FromTicks(t < 0 ? 0 : (t > MaxTicks ? MaxTicks : t), DateTimeKind::Local);
}
}  // namespace eng
