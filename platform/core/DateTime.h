#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A signed duration in 100 ns ticks. Arithmetic saturates at MinValue/MaxValue (logged) instead of
// wrapping.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t t) : ticks(t) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    // Fractions are kept to the nearest tick.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    int64_t Ticks() const { return ticks; }
    // Components keep the sign of the span: -1.5 h has Hours() == -1 and Minutes() == -30.
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan Duration() const;   // absolute value
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other);
    TimeSpan& operator-=(TimeSpan other);
    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the standard constant form.
    std::string ToString() const;
    // Reads "[-]d", "[-][d.]h:mm[:ss[.f…]]" and "[-]d:h:mm:ss[.f…]"; hours 0-23, minutes and seconds
    // 0-59, up to seven fraction digits; surrounding white space allowed.
    static std::optional<TimeSpan> Parse(std::string_view text);
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// An instant in 100 ns ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar, up to
// 9999-12-31 23:59:59.9999999, with a kind. Results outside that range are clamped to it and logged.
struct DateTime {
public:
    DateTime() = default;   // MinValue, Unspecified
    // Invalid components (month 13, February 30, hour 24, ...) are logged and give MinValue.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Nothing when a component is out of range; no log line.
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int64_t fractionTicks = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;   // 9999-12-31 23:59:59.9999999
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);   // 0 for a month or year out of range

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the resulting month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const;
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    // Instants compare by ticks only; the kind is not looked at.
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    static DateTime Now();      // device local time, Kind Local
    static DateTime UtcNow();   // Kind Utc
    static DateTime Today();    // Now().Date()

    // Through DeviceClock::UtcOffset(). Unspecified counts as local for ToUniversalTime and as UTC for
    // ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime SpecifyKind(DateTimeKind k) const { return FromTicks(ticks, k); }

    // "yyyy-MM-dd HH:mm:ss.fffffff", the game's default text.
    std::string ToString() const;
    // Custom patterns (yyyy yy y MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f…fffffff F…FFFFFFF
    // t tt K z zz zzz, 'literal' "literal" \c %c, other characters as they are) and the standard
    // forms d D t T g G o O s u. An unknown standard form is logged and gives the empty text.
    std::string ToString(std::string_view format) const;

    // Strict: the text must follow the format exactly (two-letter fields take exactly two digits,
    // "fffffff" exactly seven, "F" fields up to their count) and name a real date.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeKind kind = DateTimeKind::Unspecified);
    // The general reading: "yyyy-M-d", optionally followed by a blank or "T" and "H:mm[:ss[.f…]]"
    // (up to seven fraction digits), or a time alone on today's date; white space around is allowed.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace eng
