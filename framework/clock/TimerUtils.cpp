/*
 * Turns numbers and time spans into display text and measures dates against the game time from
 * NTimeManager. GetRaminingTimeForSpan picks the two units to show, takes its words from
 * LocalizedTextSource and, given a pattern, formats the numbers through FormatNumber, which works
 * on the tokens that Tokenize splits off. The date helpers keep no state; HoldStoredWait takes its
 * "now" from the caller.
 */
#include "framework/clock/TimerUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/clock/LocalizedTextSource.h"
#include "framework/clock/NTimeManager.h"

namespace bm {

namespace {

// One piece of a pattern: a digit placeholder with its kind, or literal text with kind 0.
struct Token {
    bool placeholder = false;
    char kind = 0;        // '0' or '#'
    std::string literal;
};

// Splits the pattern into the integer part's tokens and the count of zero decimals.
void Tokenize(std::string_view pattern, std::vector<Token>& integerPart, int& zeroDecimals, std::vector<Token>& tail) {
    bool inFraction = false;
    auto add = [&](Token token) {
        if (!inFraction) {
            integerPart.push_back(std::move(token));
        } else if (token.placeholder) {
            // A "#" among the decimals is dropped, since the value is whole and has no decimal
            // digit to show.
            if (token.kind == '0') ++zeroDecimals;
        } else {
            tail.push_back(std::move(token));
        }
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '0' || c == '#') {
            add(Token{true, c, {}});
        } else if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            add(Token{false, 0, std::string(pattern.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            add(Token{false, 0, std::string(1, pattern[++i])});
        } else if (c == '.' && !inFraction) {
            // Only the first point starts the decimals; a later one is kept as literal text in the
            // tail.
            inFraction = true;
        } else {
            add(Token{false, 0, std::string(1, c)});
        }
    }
}

}  // namespace

std::string TimerUtils::FormatNumber(int value, std::string_view pattern) {
    std::vector<Token> integerPart;
    std::vector<Token> tail;
    int zeroDecimals = 0;
    Tokenize(pattern, integerPart, zeroDecimals, tail);

    // Minimum digits: the placeholders from the first "0" on.
    int placeholders = 0;
    int minDigits = 0;
    bool zeroSeen = false;
    for (const Token& t : integerPart) {
        if (!t.placeholder) continue;
        ++placeholders;
        if (t.kind == '0') zeroSeen = true;
        // In "#0#" the count starts at the second placeholder, giving a minimum of 2 digits.
        if (zeroSeen) ++minDigits;
    }

    // Widened first, because the magnitude of the smallest int does not fit in an int.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    // Zero starts with no digits, so "#" prints nothing for it, while "0" pads it to "0".
    std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');

    std::string out;
    if (value < 0) out.push_back('-');
    const int surplus = static_cast<int>(digits.size()) - placeholders;
    int slot = 0;
    for (const Token& t : integerPart) {
        if (!t.placeholder) {
            out += t.literal;
            continue;
        }
        // Digits beyond the placeholders go in front of the first one: 1234 in "0:00" has one
        // surplus digit and gives "12:34".
        if (slot == 0 && surplus > 0) out += digits.substr(0, static_cast<size_t>(surplus));
        const int at = static_cast<int>(digits.size()) - placeholders + slot;
        // A negative position is a "#" with no digit to fill it: 5 in "#00" is padded to "05",
        // skips the first slot and prints "05".
        if (at >= 0) out.push_back(digits[static_cast<size_t>(at)]);
        ++slot;
    }
    if (placeholders == 0) out += digits;
    // The value is whole, so its decimals are plain zeros: 5 in "0.00" gives "5.00".
    if (zeroDecimals > 0) out += "." + std::string(static_cast<size_t>(zeroDecimals), '0');
    for (const Token& t : tail) out += t.literal;
    return out;
}

std::string TimerUtils::GetRaminingTimeForSpan(eng::TimeSpan spanLeft, std::string_view format) {
    if (spanLeft < eng::TimeSpan::Zero()) return {};
    // The format is a text key, not a pattern; when its text is empty, numbers are printed
    // plainly.
    const std::string numberPattern = format.empty() ? std::string() : LocalizedTextSource::Text(format);
    auto number = [&](int n) { return numberPattern.empty() ? std::to_string(n) : FormatNumber(n, numberPattern); };
    auto text = [](std::string_view key) { return LocalizedTextSource::Text(key); };

    // These are the parts of the span, not totals, and the smaller ones are cut off: 1 day 2 hours
    // 30 minutes shows 1 and 2, and 45 seconds shows 0 minutes and 45. Anything under a second
    // gives an empty text.
    const int days = spanLeft.Days();
    const int hours = spanLeft.Hours();
    const int minutes = spanLeft.Minutes();
    const int seconds = spanLeft.Seconds();
    if (days >= 1)
        return text("General_TimerPrefix") + number(days) + text("General_ShortDays") + text("General_SeparatorJapan") +
               number(hours) + text("General_ShortHours") + text("General_SeparatorBlank");
    if (hours >= 1)
        return text("General_TimerPrefix") + number(hours) + text("General_ShortHours") + text("General_Separator") +
               number(minutes) + text("General_ShortMinutes");
    if (minutes > 0 || seconds > 0)
        return text("General_TimerPrefix") + number(minutes) + text("General_ShortMinutes") + text("General_Separator") +
               number(seconds) + text("General_ShortSeconds");
    return {};
}

// A target equal to the current time counts as passed.
bool TimerUtils::TimeHasPassed(eng::DateTime targetTime) { return targetTime <= NTimeManager::CurrentTime(); }

// Negative once the target has passed, which GetRaminingTimeForSpan turns into an empty text.
eng::TimeSpan TimerUtils::TimeUntil(eng::DateTime targetTime) { return targetTime - NTimeManager::CurrentTime(); }

// Caps a stored end at one interval from now and returns true when it changed it. At 12:00 with a
// one-hour interval, an end of 15:00 becomes 13:00, while 12:40 stays. A negative interval counts
// as zero.
bool TimerUtils::HoldStoredWait(eng::DateTime& end, eng::DateTime now, eng::TimeSpan interval) {
    const eng::DateTime latest = now + std::max(interval, eng::TimeSpan::Zero());
    if (end <= latest) return false;
    end = latest;
    return true;
}

// Gives the share of the interval already passed: 10:00 to 12:00 read at 10:30 is 25. It is not
// clamped, so it is negative before the start and above 100 after the end. The two dates must
// differ, as the interval is the divisor.
double TimerUtils::GetPercentageRemainingTime(eng::DateTime startDate, eng::DateTime endDate) {
    const double passed = (NTimeManager::CurrentTime() - startDate).TotalMilliseconds();
    const double interval = (endDate - startDate).TotalMilliseconds();
    return passed / interval * 100.0;
}

}  // namespace bm
