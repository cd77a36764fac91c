/*
 * Writes input macros as text, one action per line, and reads them back. The line functions
 * produce what Check accepts: a keyword followed by words parted by single blanks. Check walks the
 * text once, turns each line into an Action and stops at the first bad line with a numbered
 * message. How a Field line is unescaped depends on the last Format line before it, so a writer
 * that uses the escaped format must put its FormatLine ahead of those fields. Rescale and
 * SameAspect help to carry recorded points over to another screen size.
 */
#include "devtools/replay/InputMacro.h"

#include <cmath>
#include <numeric>

#include "platform/core/Guid.h"
#include "platform/core/NumberText.h"

namespace bm::InputMacro {
namespace {

std::string Number(float value) { return eng::NumberText::FormatFloat(value); }
std::string Pair(eng::Vector2 p) { return Number(p.x) + " " + Number(p.y); }

// The match is exact and case-sensitive, so "tap" or a line that begins with a blank has no kind.
std::optional<Action::Kind> KindOf(std::string_view keyword) {
    using K = Action::Kind;
    static constexpr std::pair<std::string_view, K> kinds[] = {
        {"Resolution", K::Resolution}, {"Wait", K::Wait}, {"Tap", K::Tap},     {"Swipe", K::Swipe},
        {"Pinch", K::Pinch},           {"Field", K::Field}, {"While", K::While}, {"End", K::End},
        {"Format", K::Format},         {"Device", K::Device}};
    for (const auto& [name, kind] : kinds)
        if (name == keyword) return kind;
    return std::nullopt;
}

// How many number words a keyword takes after it, or -1 for the Resolution line's own form.
int NumbersOf(Action::Kind kind) {
    switch (kind) {
        case Action::Kind::Wait: return 1;
        case Action::Kind::Tap: return 2;
        case Action::Kind::Swipe: return 4;
        case Action::Kind::Pinch: return 8;
        case Action::Kind::While: return 1;
        // Resolution, Field, End, Format and Device all get 0, but Check handles them in branches
        // of their own before it asks for a count.
        default: return 0;
    }
}

// Writing and parsing share this pattern, so a start time survives the round trip down to seven
// decimals of a second. It holds no blank, which keeps the time a single word for Words.
constexpr std::string_view ClockFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'";

std::optional<RecordedDevice> ParseDevice(const std::vector<std::string>& words) {
    if (words.size() != 4) return std::nullopt;
    const auto start = eng::DateTime::ParseExact(words[1], ClockFormat, eng::DateTimeKind::Utc);
    const auto offset = eng::TimeSpan::Parse(words[2]);
    const auto id = eng::Guid::Parse(words[3]);
    // A phone's offset lies within a day either way.
    if (!start || !offset || !id || id->IsEmpty() || *offset <= eng::TimeSpan::FromHours(-24) || *offset >= eng::TimeSpan::FromHours(24))
        return std::nullopt;
    // The identifier is stored as the parsed Guid writes itself, not as the line spelled it.
    return RecordedDevice{*start, *offset, id->ToString()};
}

}  // namespace

// Check reads only the width, the x and the height back; the refresh rate is not looked at there.
std::string ResolutionLine(int width, int height, int refreshRate) {
    return "Resolution " + std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
}
std::string WaitLine(float seconds) { return "Wait " + Number(seconds); }
std::string TapLine(eng::Vector2 at) { return "Tap " + Pair(at); }
std::string SwipeLine(eng::Vector2 from, eng::Vector2 to) { return "Swipe " + Pair(from) + " " + Pair(to); }
std::string PinchLine(eng::Vector2 zeroStart, eng::Vector2 zeroEnd, eng::Vector2 oneStart, eng::Vector2 oneEnd) {
    return "Pinch " + Pair(zeroStart) + " " + Pair(zeroEnd) + " " + Pair(oneStart) + " " + Pair(oneEnd);
}

std::string FieldLine(std::string_view text) { return FieldLine(text, 1); }

std::string FormatLine(int format) { return "Format " + std::to_string(format); }

// Format 1 cannot carry these two: a typed backslash followed by n would come back as a line
// break, and a carriage return at the end would be cut off by Check. Line breaks need no test,
// since both formats escape them.
bool NeedsEscapedFormat(std::string_view text) { return text.find_first_of("\\\r") != std::string_view::npos; }

// A line break is escaped in either format, because a raw one would end the macro line. For a
// typed backslash and n, format 1 writes the two characters unchanged, while format 2 doubles the
// backslash.
std::string FieldLine(std::string_view text, int format) {
    const bool escaped = format >= EscapedFormat;
    std::string line = "Field ";
    for (const char c : text) {
        if (c == '\n') line += "\\n";
        else if (escaped && c == '\\') line += "\\\\";
        else if (escaped && c == '\r') line += "\\r";
        else line += c;
    }
    return line;
}

std::string DeviceLine(const RecordedDevice& device) {
    return "Device " + device.clockStart.ToString(ClockFormat) + " " + device.utcOffset.ToString() + " " + device.identifier;
}

std::optional<float> ParseNumber(std::string_view word) {
    std::string text(word);
    // A decimal comma is read as a point, so "1,5" gives 1.5; a comma is not a thousands mark, and
    // "1,234" gives 1.234.
    for (char& c : text)
        if (c == ',') c = '.';
    // Only plain numbers: a blank or sign-only word is not one, and neither is an infinity.
    if (text.empty() || text.find_first_of(" \t") != std::string::npos) return std::nullopt;
    const auto value = eng::NumberText::ParseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Every blank splits, so two in a row yield an empty word, which ParseNumber then refuses. The
// result has at least one word even for an empty line, which lets Check read words[0].
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t blank = line.find(' ', start);
        words.emplace_back(line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return words;
}

std::string FieldText(std::string_view line) { return FieldText(line, 1); }

// Takes the whole line with its keyword and keeps all that follows the first blank, further blanks
// included. A line without a blank gives an empty text.
std::string FieldText(std::string_view line, int format) {
    const bool escaped = format >= EscapedFormat;
    const size_t blank = line.find(' ');
    const std::string_view joined = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    std::string text;
    for (size_t i = 0; i < joined.size(); ++i) {
        const char next = i + 1 < joined.size() ? joined[i + 1] : '\0';
        if (joined[i] != '\\') {
            text += joined[i];
        } else if (next == 'n') {
            text += '\n';
            // The escaped character is skipped so that it is not read again: in format 2, two
            // backslashes and an n give one backslash and a plain n, not a line break.
            ++i;
        } else if (escaped && (next == '\\' || next == 'r')) {
            text += next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            text += '\\';   // a backslash before anything else is itself
        }
    }
    return text;
}

Checked Check(std::string_view macro) {
    Checked out;
    // Lines are counted from 0 inside and from 1 in the message. Actions read so far are dropped,
    // so a failed check offers no partial macro.
    auto fail = [&out](int line, const std::string& why) {
        out.actions.clear();
        out.error = "Line " + std::to_string(line + 1) + ": " + why;
        return out;
    };
    int line = 0;
    int openLoops = 0;
    int format = 1;
    size_t start = 0;
    // Start may equal the size, after a final line break or for an empty macro; the text is then
    // empty and the loop ends below.
    while (start <= macro.size()) {
        const size_t feed = macro.find('\n', start);
        std::string_view text = macro.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        // Accepts macros whose lines end in a carriage return and a line feed.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) break;   // the end of the macro
        const std::vector<std::string> words = Words(text);
        const auto kind = KindOf(words[0]);
        if (!kind) return fail(line, "unknown keyword \"" + words[0] + "\"");
        // Each accepted line adds an action, so an empty list means this is the first line.
        // Further Resolution lines may follow later.
        if (out.actions.empty() && *kind != Action::Kind::Resolution) return fail(line, "the macro does not start with its Resolution line");
        Action action{*kind, line, {}, {}};
        if (*kind == Action::Kind::Resolution) {
            // "Resolution W x H @ RHz"
            const auto width = words.size() > 3 ? eng::NumberText::ParseInt(words[1]) : std::nullopt;
            const auto height = words.size() > 3 ? eng::NumberText::ParseInt(words[3]) : std::nullopt;
            // The order matters: with fewer than four words width is empty, and the test stops
            // before it reaches words[2].
            if (!width || !height || *width < 1 || *height < 1 || words[2] != "x")
                return fail(line, "a Resolution line needs a width and a height above zero");
            action.numbers = {static_cast<float>(*width), static_cast<float>(*height)};
        } else if (*kind == Action::Kind::Field) {
            action.text = FieldText(text, format);
        } else if (*kind == Action::Kind::Format) {
            const auto number = words.size() == 2 ? eng::NumberText::ParseInt(words[1]) : std::nullopt;
            if (!number || *number < 1 || *number > EscapedFormat) return fail(line, "a Format line names format 1 or 2");
            // Holds from the next line until another Format line; fields already read keep their
            // text.
            format = *number;
            action.numbers = {static_cast<float>(format)};
        } else if (*kind == Action::Kind::Device) {
            const std::optional<RecordedDevice> device = ParseDevice(words);
            if (!device) return fail(line, "a Device line holds the clock's UTC start, its offset and the phone's identifier");
            // The first Device line wins, though later ones must still parse.
            if (!out.device) out.device = device;
        } else if (*kind == Action::Kind::End) {
            // Without this test an End ahead of its While would bring the count back to zero and
            // pass as balanced.
            if (openLoops == 0) return fail(line, "End without While");
            --openLoops;
        } else {
            const int count = NumbersOf(*kind);
            // Only missing words are an error; in "Tap 1 2 3" the 3 is ignored.
            if (static_cast<int>(words.size()) - 1 < count) return fail(line, words[0] + " needs " + std::to_string(count) + " numbers");
            for (int i = 1; i <= count; ++i) {
                const auto value = ParseNumber(words[i]);
                if (!value) return fail(line, "\"" + words[i] + "\" is not a number");
                action.numbers.push_back(*value);
            }
            if (*kind == Action::Kind::While) {
                const float n = action.numbers[0];
                // Both limits are allowed, and 0 is a valid count; 2.5 fails because it differs
                // from its floor.
                if (n < 0 || n != std::floor(n) || n > 10000) return fail(line, "a While count is a whole number from 0 to 10000");
                ++openLoops;
            }
            if (*kind == Action::Kind::Wait && (action.numbers[0] < 0 || action.numbers[0] > 3600))
                return fail(line, "a Wait lasts 0 to 3600 seconds");
        }
        out.actions.push_back(std::move(action));
        ++line;
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    if (out.actions.empty()) return fail(0, EmptyMacroError);
    // By now line has moved past the last action, so the message points at the place after it.
    if (openLoops > 0) return fail(line, "While without End");
    return out;
}

// Each axis scales by itself: (540, 960) on 1080 x 1920 becomes (360, 640) on 720 x 1280. The
// recorded size must not be zero; Check guarantees that for sizes from a Resolution line.
eng::Vector2 Rescale(eng::Vector2 recorded, int recordedWidth, int recordedHeight, int width, int height) {
    return {recorded.x / static_cast<float>(recordedWidth) * static_cast<float>(width),
            recorded.y / static_cast<float>(recordedHeight) * static_cast<float>(height)};
}

// Compares the reduced ratios in whole numbers, free of rounding: 1080 x 1920 and 720 x 1280 both
// reduce to 9 x 16, while 1920 x 1080 gives 16 x 9 and differs.
bool SameAspect(int widthA, int heightA, int widthB, int heightB) {
    const int a = std::gcd(widthA, heightA), b = std::gcd(widthB, heightB);
    // The divisor is zero only for a size of 0 x 0, which cannot be reduced and is compared
    // directly.
    if (a == 0 || b == 0) return widthA == widthB && heightA == heightB;
    return widthA / a == widthB / b && heightA / a == heightB / b;
}

}  // namespace bm::InputMacro
