// The text forms of DateTime and TimeSpan: printing and parsing.
#include "platform/core/DateTime.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateParts.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Indexed by DayOfWeek, so Sunday must stay first; ParseExact compares a matched index with
// GetDayOfWeek().
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by month - 1.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The game's date and time patterns, and the invariant ones it leaves alone.
constexpr std::string_view kShortDate = "yyyy-MM-dd";
// Blanks, commas, '-' and ':' are not pattern letters, so they are copied when printing and must
// match when parsing.
constexpr std::string_view kLongDate = "dddd, dd MMMM yyyy";
constexpr std::string_view kShortTime = "HH:mm";
constexpr std::string_view kLongTime = "HH:mm:ss.fffffff";

// '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return. These tests are
// plain ASCII and do not depend on the C locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool StartsWithCi(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

// Pads with zeros to at least `width` but never cuts: 2024 at width 2 stays "2024", so callers
// reduce the value first. A minus sign is not counted in the width.
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (int i = int(digits.size()); i < width; ++i) out.push_back('0');
    out += digits;
}

// Unspecified takes the device offset like Local, so 'z' prints an offset for it where 'K' prints
// nothing.
int64_t OffsetTicks(DateTimeKind kind) {
    return kind == DateTimeKind::Utc ? 0 : DeviceClock::UtcOffset().ticks;
}

// Splits the magnitude and writes the sign once in front: -3.5 hours gives "-3", "-03" or "-03:30"
// for one, two or three letters. The two short forms drop the minutes.
void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLen) {
    out.push_back(offsetTicks < 0 ? '-' : '+');
    const int64_t abs = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    const int64_t hours = abs / TimeSpan::TicksPerHour;
    const int64_t minutes = (abs / TimeSpan::TicksPerMinute) % 60;
    if (tokenLen <= 1) {
        AppendPadded(out, hours, 1);
    } else {
        AppendPadded(out, hours, 2);
        if (tokenLen >= 3) {
            out.push_back(':');
            AppendPadded(out, minutes, 2);
        }
    }
}

// The run length selects the form of a field, as in "MM" against "MMMM". `pos` must lie inside the
// format.
int RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos + 1;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return int(end - pos);
}

// Reads the quoted literal that starts at format[pos]; false on a missing closing quote.
bool ReadQuoted(std::string_view format, size_t& pos, std::string& literal) {
    // On success `pos` ends just after the closing quote, so callers must not advance it again.
    // The other kind of quote is ordinary text inside the literal.
    const char quote = format[pos++];
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c == quote) return true;
        // A backslash takes the next character as it is, even the quote in use. At the very end of
        // the format it leaves the literal unclosed.
        if (c == '\\') {
            if (pos >= format.size()) return false;
            literal.push_back(format[pos++]);
        } else {
            literal.push_back(c);
        }
    }
    return false;
}

// A one-letter format is a standard one; this gives its custom pattern, or nothing when unknown.
std::optional<std::string> ExpandStandard(char f) {
    switch (f) {
        case 'd': return std::string(kShortDate);
        case 'D': return std::string(kLongDate);
        case 't': return std::string(kShortTime);
        case 'T': return std::string(kLongTime);
        case 'g': return std::string(kShortDate) + " " + std::string(kShortTime);
        case 'G': return std::string(kShortDate) + " " + std::string(kLongTime);
        case 'o':
        // K ends the text with 'Z', an offset or nothing, depending on the kind, which lets
        // ParseExact recover the instant.
        case 'O': return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        case 's': return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        // 'Z' is a quoted literal here: printing does not convert the time to UTC, and parsing
        // does not take the kind from it.
        case 'u': return std::string("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        default: return std::nullopt;
    }
}

// Returns an owned string because some patterns are joined from pieces. Two or more characters are
// always a custom pattern, which is why "%d" escapes the standard forms.
std::optional<std::string> ResolveFormat(std::string_view format) {
    if (format.empty()) return std::string(kShortDate) + " " + std::string(kLongTime);
    if (format.size() == 1) return ExpandStandard(format[0]);
    return std::string(format);
}

}  // namespace

std::string TimeSpan::ToString() const {
    // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN, whose 2^63
    // does not fit int64_t.
    const uint64_t abs = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
    const uint64_t days = abs / uint64_t(TicksPerDay);
    const uint64_t rest = abs % uint64_t(TicksPerDay);
    std::string out;
    if (ticks < 0) out.push_back('-');
    // Days appear only from one day up and the fraction only when it is not zero: 1.5 days prints
    // "1.12:00:00", half a second "00:00:00.5000000".
    if (days > 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    AppendPadded(out, int64_t(rest / uint64_t(TicksPerHour)), 2);
    out.push_back(':');
    AppendPadded(out, int64_t(rest / uint64_t(TicksPerMinute) % 60), 2);
    out.push_back(':');
    AppendPadded(out, int64_t(rest / uint64_t(TicksPerSecond) % 60), 2);
    const uint64_t fraction = rest % uint64_t(TicksPerSecond);
    if (fraction != 0) {
        out.push_back('.');
        AppendPadded(out, int64_t(fraction), 7);
    }
    return out;
}

// Gathers up to four numbers in `parts` and decides what they mean only once the text is used up,
// since "1:02" starts with hours but "1:02:03:04" starts with days. The sign is taken off first
// and applied to the total at the end.
std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    size_t pos = 0;
    // Fails on no digits and also on more than maxDigits, instead of stopping early, so "1:234" is
    // refused rather than read as 1:23.
    auto readNumber = [&](int64_t& value, size_t maxDigits) {
        const size_t start = pos;
        value = 0;
        while (pos < s.size() && IsDigit(s[pos])) {
            if (pos - start >= maxDigits) return false;
            value = value * 10 + (s[pos] - '0');
            ++pos;
        }
        return pos > start;
    };
    int64_t first = 0;
    // Eight digits are enough for the largest day count; the value itself is checked further down.
    if (!readNumber(first, 8)) return std::nullopt;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (pos == s.size()) {
        days = first;
    } else {
        // "d.h:mm..." or "d:h:mm:ss..." or "h:mm...".
        std::array<int64_t, 4> parts{first, 0, 0, 0};
        int count = 1;
        bool dayDot = false;
        // A dot straight after the first number makes that number days, and the next one hours.
        if (s[pos] == '.') {
            dayDot = true;
            ++pos;
            if (!readNumber(parts[1], 2)) return std::nullopt;
            count = 2;
        }
        // After a day dot `count` is already 2, so at most two more parts follow; otherwise up to
        // three do.
        while (pos < s.size() && s[pos] == ':' && count < 4) {
            ++pos;
            if (!readNumber(parts[size_t(count)], 2)) return std::nullopt;
            ++count;
        }
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            const size_t start = pos;
            int64_t digits = 0;
            if (!readNumber(digits, 7)) return std::nullopt;
            // Fills up to seven places to get ticks: ".25" is read as 25 and becomes 2,500,000.
            for (size_t n = pos - start; n < 7; ++n) digits *= 10;
            fraction = digits;
        }
        if (pos != s.size()) return std::nullopt;
        // The number of ':' read: "1.02:03" has a count of 3 and one colon. With a day dot at
        // least one is needed, so days and hours alone are refused.
        const int colons = dayDot ? count - 2 : count - 1;
        if (dayDot) {
            if (colons < 1) return std::nullopt;
            days = parts[0];
            hours = parts[1];
            minutes = parts[2];
            seconds = parts[3];
        } else if (count == 4) {
            days = parts[0];
            hours = parts[1];
            minutes = parts[2];
            seconds = parts[3];
        } else if (count >= 2) {
            hours = parts[0];
            minutes = parts[1];
            seconds = parts[2];
        } else {
            return std::nullopt;   // "5.5" is neither days nor a time
        }
        // A fraction other than zero must follow a seconds field: "1:02.5" is refused, "1:02:03.5"
        // is read.
        const bool fractionWithoutSeconds = fraction != 0 && (dayDot ? count < 4 : count < 3);
        if (hours > 23 || minutes > 59 || seconds > 59 || fractionWithoutSeconds) return std::nullopt;
    }
    // At most 10,675,199 whole days fit.
    if (days > 10'675'199) return std::nullopt;
    // Summed unsigned, because the largest day count plus most of a day passes INT64_MAX but still
    // fits uint64_t. The limit test below then decides.
    const uint64_t total = uint64_t(days) * uint64_t(TicksPerDay) +
                           uint64_t(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction);
    // The negative side reaches one tick further, so the text of MinValue reads back.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (total > limit) return std::nullopt;
    if (!negative) return TimeSpan(int64_t(total));
    // Takes one off before negating and one after, so a total of 2^63 never has to exist as a
    // positive int64_t. A total of 1 gives -0 - 1 = -1. Zero is kept apart because total - 1 would
    // wrap.
    return total == 0 ? TimeSpan() : TimeSpan(-int64_t(total - 1) - 1);
}


std::string DateTime::ToString() const {
    const detail::DateParts p = detail::SplitDate(ticks);
    std::string out;
    // The text is always 27 characters: 10 for the date, a blank, 8 for the time, a dot and 7
    // digits.
    out.reserve(27);
    AppendPadded(out, p.year, 4);
    out.push_back('-');
    AppendPadded(out, p.month, 2);
    out.push_back('-');
    AppendPadded(out, p.day, 2);
    out.push_back(' ');
    AppendPadded(out, Hour(), 2);
    out.push_back(':');
    AppendPadded(out, Minute(), 2);
    out.push_back(':');
    AppendPadded(out, Second(), 2);
    out.push_back('.');
    AppendPadded(out, ticks % TimeSpan::TicksPerSecond, 7);
    return out;
}

// Walks the pattern one run of equal letters at a time. Each branch must advance i itself, or the
// loop would not end. An error gives the empty text, dropping what was already written.
std::string DateTime::ToString(std::string_view formatText) const {
    const auto resolved = ResolveFormat(formatText);
    if (!resolved) {
        Log::Error("DateTime: unknown standard format \"" + std::string(formatText) + "\"");
        return {};
    }
    // A view into the string owned by `resolved`, which has to live until the loop is done.
    const std::string_view format = *resolved;
    const detail::DateParts p = detail::SplitDate(ticks);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const int n = RepeatCount(format, i);
        switch (c) {
            case 'y':
                // One or two letters print the year within its century: 2005 gives "5" for "y" and
                // "05" for "yy". Longer runs print the whole year, padded to the run.
                if (n <= 2) AppendPadded(out, p.year % 100, n);
                else AppendPadded(out, p.year, n);
                i += size_t(n);
                break;
            case 'M':
                // March prints "3", "03", "Mar" or "March" for one to four letters; longer runs
                // give the full name too.
                if (n <= 2) AppendPadded(out, p.month, n);
                else out += n == 3 ? kMonthAbbrev[p.month - 1] : kMonthNames[p.month - 1];
                i += size_t(n);
                break;
            case 'd':
                // One or two letters are the day of the month, three or more the day of the week.
                if (n <= 2) AppendPadded(out, p.day, n);
                else out += n == 3 ? kDayAbbrev[int(GetDayOfWeek())] : kDayNames[int(GetDayOfWeek())];
                i += size_t(n);
                break;
            // A longer run still prints at most two digits but is consumed whole.
            case 'H': AppendPadded(out, Hour(), std::min(n, 2)); i += size_t(n); break;
            case 'h': {
                // Hours 0 and 12 both print as 12, and 13 prints as 1, so only a 't' field tells
                // the halves of the day apart.
                const int h12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
                AppendPadded(out, h12, std::min(n, 2));
                i += size_t(n);
                break;
            }
            case 'm': AppendPadded(out, Minute(), std::min(n, 2)); i += size_t(n); break;
            case 's': AppendPadded(out, Second(), std::min(n, 2)); i += size_t(n); break;
            case 'f':
            case 'F': {
                // A second holds ten million ticks, so there are no digits beyond the seventh.
                if (n > 7) {
                    Log::Error("DateTime: more than seven fraction digits in format \"" + std::string(formatText) + "\"");
                    return {};
                }
                int64_t fraction = ticks % TimeSpan::TicksPerSecond;
                // Cuts instead of rounding: 0.9999999 s under "fff" gives 999 and never carries
                // into the seconds already written.
                for (int k = n; k < 7; ++k) fraction /= 10;
                std::string digits;
                // The leading zeros carry value: 0.05 s under "ff" is reduced to 5 and must print
                // "05".
                AppendPadded(digits, fraction, n);
                // F drops trailing zeros and, when no digit is left, the dot before it: "ss.FFF"
                // prints "07" for seven seconds and "07.5" for half a second more.
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                i += size_t(n);
                break;
            }
            case 't': {
                const char* mark = Hour() < 12 ? "AM" : "PM";
                if (n == 1) out.push_back(mark[0]);
                else out += mark;
                i += size_t(n);
                break;
            }
            case 'z': AppendOffset(out, OffsetTicks(kind), n); i += size_t(n); break;
            case 'K':
                if (kind == DateTimeKind::Utc) out.push_back('Z');
                else if (kind == DateTimeKind::Local) AppendOffset(out, DeviceClock::UtcOffset().ticks, 3);
                ++i;
                break;
            case '\'':
            case '"': {
                std::string literal;
                // ReadQuoted moves i past the closing quote, so this branch does not advance it.
                if (!ReadQuoted(format, i, literal)) {
                    Log::Error("DateTime: unclosed quote in format \"" + std::string(formatText) + "\"");
                    return {};
                }
                out += literal;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) {
                    Log::Error("DateTime: format ends in an escape: \"" + std::string(formatText) + "\"");
                    return {};
                }
                out.push_back(format[i + 1]);
                i += 2;
                break;
            case '%':
                // "%d" is the custom day, not the standard short date.
                ++i;
                // Only the '%' is consumed; the next turn of the loop handles the letter after it.
                if (i >= format.size() || format[i] == '%') {
                    Log::Error("DateTime: bad '%' in format \"" + std::string(formatText) + "\"");
                    return {};
                }
                break;
            default: out.push_back(c); ++i; break;
        }
    }
    return out;
}

namespace {

// A cursor over the text being read, used by ParseExact and Parse. Match, MatchText and MatchName
// leave `pos` in place when they fail. Digits and Offset may have moved it, so callers give up
// after those.
struct ParseState {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // Exactly `minDigits` to `maxDigits` digits.
    bool Digits(int minDigits, int maxDigits, int64_t& value) {
        // Stops at maxDigits without failing and leaves further digits to the next field, which is
        // how "yyyyMMdd" splits "20240301" into 2024, 3 and 1.
        value = 0;
        int count = 0;
        while (count < maxDigits && pos < text.size() && IsDigit(text[pos])) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        return count >= minDigits;
    }
    bool Match(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool MatchText(std::string_view lit) {
        // substr throws when `pos` is past the end, so the methods advance only over characters
        // they have seen. An empty literal matches anywhere.
        if (text.substr(pos).substr(0, lit.size()) != lit) return false;
        pos += lit.size();
        return true;
    }
    // The longest name of the list that the text starts with (any letter case); its index or -1.
    int MatchName(const char* const* names, int count) {
        int best = -1;
        size_t bestLen = 0;
        for (int k = 0; k < count; ++k) {
            const std::string_view name = names[k];
            if (name.size() > bestLen && StartsWithCi(text.substr(pos), name)) {
                best = k;
                bestLen = name.size();
            }
        }
        pos += bestLen;
        return best;
    }
    bool Offset(int tokenLen, int64_t& offset) {
        // A sign is required, even for a zero offset.
        if (AtEnd() || (text[pos] != '+' && text[pos] != '-')) return false;
        const bool negative = text[pos] == '-';
        ++pos;
        int64_t hours = 0, minutes = 0;
        // One letter accepts one or two hour digits, longer tokens exactly two. From three letters
        // on, ':' and two minute digits must follow.
        if (!Digits(tokenLen <= 1 ? 1 : 2, 2, hours)) return false;
        if (tokenLen >= 3) {
            if (!Match(':') || !Digits(2, 2, minutes)) return false;
        }
        if (hours > 14 || minutes > 59) return false;
        // The sign covers both parts: "-03:30" becomes minus 3.5 hours.
        offset = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
        if (negative) offset = -offset;
        return true;
    }
};

}  // namespace

// Walks the format as ToString does, but each field consumes text. The loop only gathers values,
// because fields may come in any order and 't' may precede the hour. Afterwards come AM/PM, the
// century, defaults for missing date fields, the check of the date, and last the zone.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view formatText, DateTimeKind kind) {
    const auto resolved = ResolveFormat(formatText);
    // The empty format stands for the default pattern when printing but is refused here.
    if (!resolved || formatText.empty()) return std::nullopt;
    const std::string_view format = *resolved;
    ParseState s{text};
    // -1 marks a date field that the format never set, so the defaults below can find it. Time
    // fields left out simply mean midnight.
    int64_t year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, fraction = 0;
    int dayOfWeek = -1;
    int timeMark = -1;   // 0 AM, 1 PM
    bool twoDigitYear = false;
    bool utc = false;
    std::optional<int64_t> offset;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const int n = RepeatCount(format, i);
        int64_t v = 0;
        switch (c) {
            case 'y':
                if (n <= 2) {
                    if (!s.Digits(n == 1 ? 1 : 2, 2, v)) return std::nullopt;
                    // Only noted here; the century is added after the loop.
                    twoDigitYear = true;
                } else if (!s.Digits(n, n, v)) {
                    return std::nullopt;
                }
                year = v;
                i += size_t(n);
                break;
            case 'M':
                if (n <= 2) {
                    if (!s.Digits(n, 2, v)) return std::nullopt;
                } else {
                    const int k = n == 3 ? s.MatchName(kMonthAbbrev, 12) : s.MatchName(kMonthNames, 12);
                    if (k < 0) return std::nullopt;
                    v = k + 1;
                }
                month = v;
                i += size_t(n);
                break;
            case 'd':
                if (n <= 2) {
                    if (!s.Digits(n, 2, v)) return std::nullopt;
                    day = v;
                } else {
                    // The weekday does not choose the date. It is compared with the finished date
                    // at the end, and a mismatch refuses the text.
                    dayOfWeek = n == 3 ? s.MatchName(kDayAbbrev, 7) : s.MatchName(kDayNames, 7);
                    if (dayOfWeek < 0) return std::nullopt;
                }
                i += size_t(n);
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's':
                // Only the digits are checked here, so 75 minutes gets through and is turned away
                // by TryCreate. 'H' and 'h' fill the same variable.
                if (!s.Digits(n == 1 ? 1 : 2, 2, v)) return std::nullopt;
                (c == 'm' ? minute : c == 's' ? second : hour) = v;
                i += size_t(n);
                break;
            case 'f':
            case 'F': {
                if (n > 7) return std::nullopt;
                const size_t start = s.pos;
                // "f" needs all n digits, while "F" takes from none up to n.
                if (!s.Digits(c == 'f' ? n : 0, n, v)) return std::nullopt;
                // Scales by the digits really read, not by n: "5" under "FFF" becomes 5,000,000
                // ticks.
                for (size_t k = s.pos - start; k < 7; ++k) v *= 10;
                fraction = v;
                i += size_t(n);
                break;
            }
            case 't': {
                if (s.AtEnd()) return std::nullopt;
                const char m = Lower(s.text[s.pos]);
                // A single 't' reads just the 'A' or 'P'; a longer run needs the 'M' as well.
                // Letter case is ignored.
                if (m != 'a' && m != 'p') return std::nullopt;
                ++s.pos;
                if (n >= 2 && !(s.pos < s.text.size() && Lower(s.text[s.pos]) == 'm')) return std::nullopt;
                if (n >= 2) ++s.pos;
                timeMark = m == 'a' ? 0 : 1;
                i += size_t(n);
                break;
            }
            case 'z': {
                int64_t o = 0;
                if (!s.Offset(n, o)) return std::nullopt;
                offset = o;
                i += size_t(n);
                break;
            }
            case 'K': {
                int64_t o = 0;
                // Accepts what 'K' can print: 'Z', an offset with minutes, or nothing, in which
                // case the `kind` argument stands.
                if (s.Match('Z')) utc = true;
                else if (!s.AtEnd() && (s.text[s.pos] == '+' || s.text[s.pos] == '-')) {
                    if (!s.Offset(3, o)) return std::nullopt;
                    offset = o;
                }
                ++i;
                break;
            }
            case '\'':
            case '"': {
                std::string literal;
                // ReadQuoted must run first, as it fills `literal` and moves i past the quotes.
                if (!ReadQuoted(format, i, literal) || !s.MatchText(literal)) return std::nullopt;
                break;
            }
            case '\\':
                if (i + 1 >= format.size() || !s.Match(format[i + 1])) return std::nullopt;
                i += 2;
                break;
            case '%':
                ++i;
                if (i >= format.size() || format[i] == '%') return std::nullopt;
                break;
            case '.':
                // A missing ".FFF" part is allowed: the F fields are optional as a whole.
                if (!s.Match('.')) {
                    if (i + 1 < format.size() && format[i + 1] == 'F') {
                        // Skips the dot and the whole F run, so "HH:mm:ss.FFF" also reads
                        // "10:20:30".
                        i += 1 + size_t(RepeatCount(format, i + 1));
                        break;
                    }
                    return std::nullopt;
                }
                ++i;
                break;
            default:
                if (!s.Match(c)) return std::nullopt;
                ++i;
                break;
        }
    }
    // Text left over is a mismatch: "2024-03-01x" fails for "yyyy-MM-dd".
    if (!s.AtEnd()) return std::nullopt;
    if (timeMark >= 0) {
        if (hour > 12) return std::nullopt;
        // 12 AM is hour 0 and 12 PM stays 12; other afternoon hours gain 12, so 1 PM is 13. This
        // waits until after the loop because the mark may be read before the hour.
        hour = timeMark == 0 ? (hour == 12 ? 0 : hour) : (hour == 12 ? 12 : hour + 12);
    }
    // 00 to 29 become 2000 to 2029, and 30 to 99 become 1930 to 1999.
    if (twoDigitYear) year = year > 29 ? 1900 + year : 2000 + year;
    if (year < 0 || month < 0 || day < 0) {
        // Fields the format leaves out come from today, as the general reading does.
        const DateTime today = Now();
        // With no date field at all the date is today. With only some, a missing month or day is
        // 1, so "yyyy-MM" gives the first of the month.
        if (year < 0 && month < 0 && day < 0) {
            year = today.Year();
            month = today.Month();
            day = today.Day();
        } else {
            if (year < 0) year = today.Year();
            if (month < 0) month = 1;
            if (day < 0) day = 1;
        }
    }
    // Tested before the casts to int, because a long run of 'y' can read a number that int would
    // cut down to a plausible year.
    if (year > 9999 || month > 12 || day > 31) return std::nullopt;
    auto made = TryCreate(int(year), int(month), int(day), int(hour), int(minute), int(second), fraction, kind);
    if (!made) return std::nullopt;
    if (dayOfWeek >= 0 && int(made->GetDayOfWeek()) != dayOfWeek) return std::nullopt;
    // 'Z' overrides the `kind` argument and leaves the ticks alone.
    if (utc) return made->SpecifyKind(DateTimeKind::Utc);
    if (offset) {
        // The text gives local time at that offset, so subtracting it yields UTC: 12:00 with
        // "+02:00" is 10:00. A result outside the calendar is refused here, not clamped.
        const int64_t t = made->Ticks() - *offset;
        if (t < 0 || t > DateTime::MaxTicks) return std::nullopt;
        return FromTicks(t, DateTimeKind::Utc).ToLocalTime();
    }
    return made;
}

// Reads the fields directly, without a format, because month, day and hour may have one digit or
// two. The digit reads do not check ranges; TryCreate refuses an hour of 25 or a February 30. The
// kind stays Unspecified.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    ParseState s{Trim(text)};
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    bool hasDate = false;
    // A date starts with a four-digit year and a '-'; otherwise the text must be a time alone.
    if (s.text.size() >= 5 && s.text[4] == '-') {
        if (!s.Digits(4, 4, year) || !s.Match('-') || !s.Digits(1, 2, month) || !s.Match('-') ||
            !s.Digits(1, 2, day))
            return std::nullopt;
        hasDate = true;
        if (s.AtEnd()) {
            auto made = TryCreate(int(year), int(month), int(day));
            return made;
        }
        // Once a 'T' is read a time must follow, so "2024-03-01T" is refused.
        if (!s.Match(' ') && !s.Match('T')) return std::nullopt;
    }
    // Minutes are required and take two digits: "9:05" is read, "9" and "9:5" are not.
    if (!s.Digits(1, 2, hour) || !s.Match(':') || !s.Digits(2, 2, minute)) return std::nullopt;
    if (s.Match(':')) {
        if (!s.Digits(2, 2, second)) return std::nullopt;
        // A fraction is looked for only after seconds, so "10:20.5" fails the end test below.
        if (s.Match('.')) {
            const size_t start = s.pos;
            if (!s.Digits(1, 7, fraction)) return std::nullopt;
            // Fills up to seven places, so ".5" becomes 5,000,000 ticks.
            for (size_t k = s.pos - start; k < 7; ++k) fraction *= 10;
        }
    }
    if (!s.AtEnd()) return std::nullopt;
    if (!hasDate) {
        // The clock is read once, so year, month and day belong to the same instant even around
        // midnight.
        const DateTime today = Now();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    }
    return TryCreate(int(year), int(month), int(day), int(hour), int(minute), int(second), fraction);
}

}  // namespace eng
