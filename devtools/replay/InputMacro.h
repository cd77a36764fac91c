#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Math.h"

namespace bm {

// The input macro: one action per line, each ended by a line feed; a keyword and its arguments,
// each after one blank. Positions are screen pixels of the recording display, origin bottom left.
namespace InputMacro {

inline constexpr const char* EmptyMacroError = "Macro is Empty";

// The lines as the recorder writes them (without their line feed).
std::string ResolutionLine(int width, int height, int refreshRate);   // "Resolution 1080 x 1920 @ 60Hz"
std::string WaitLine(float seconds);
std::string TapLine(eng::Vector2 at);
std::string SwipeLine(eng::Vector2 from, eng::Vector2 to);
// First finger start and end, then second finger start and end.
std::string PinchLine(eng::Vector2 zeroStart, eng::Vector2 zeroEnd, eng::Vector2 oneStart, eng::Vector2 oneEnd);
// Line feeds in the text become backslash and "n".
std::string FieldLine(std::string_view text);
// From a "Format 2" line on, a Field line also writes a backslash as two and a carriage return as
// backslash and "r", so every text comes back as it was typed. A macro without one reads its Field
// lines as ever (backslash and "n" is a line feed, every other backslash is itself); the recorder
// writes it only before the first text that holds a backslash or a carriage return.
inline constexpr int EscapedFormat = 2;
std::string FormatLine(int format);
// The text holds what only the escaped form brings back.
bool NeedsEscapedFormat(std::string_view text);
std::string FieldLine(std::string_view text, int format);

// The phone a device run was recorded on: where its clock stood at the launch and its identifier,
// so that a replay starts from the same moment on the same phone.
struct RecordedDevice {
    eng::DateTime clockStart;   // UTC
    eng::TimeSpan utcOffset;
    std::string identifier;
    bool operator==(const RecordedDevice&) const = default;
};
// "Device 2026-12-31T16:18:08.1572785Z 01:00:00 197112b2-26c4-4bda-8f7f-4f9fd0f85d6e"
std::string DeviceLine(const RecordedDevice& device);

// A number word: "," is read as the decimal point too.
std::optional<float> ParseNumber(std::string_view word);
// The words of a line, cut at single blanks (so two blanks give an empty word).
std::vector<std::string> Words(std::string_view line);
// A Field line's text: the words after the keyword joined by single blanks, "\n" turned back into
// line feeds (and in the escaped format "\\" and "\r" into a backslash and a carriage return).
std::string FieldText(std::string_view line);
std::string FieldText(std::string_view line, int format);

// One checked line of a macro.
struct Action {
    enum class Kind { Resolution, Wait, Tap, Swipe, Pinch, Field, While, End, Format, Device };
    Kind kind = Kind::Wait;
    int line = 0;                 // its index in the macro's lines
    std::vector<float> numbers;   // Resolution: width, height; Wait: seconds; While: the count; positions
    std::string text;             // Field only
};

// A macro read whole before anything is played: every line up to the first empty one (the end) must
// be a known keyword with its arguments, the first one a Resolution line with a size above zero, and
// every While must have its End. Format and Device lines play as nothing. An error names the first
// line at fault.
struct Checked {
    std::vector<Action> actions;
    std::string error;   // empty when the macro can be played
    std::optional<RecordedDevice> device;   // from its first Device line
    bool Ok() const { return error.empty(); }
};
Checked Check(std::string_view macro);

// The recorded size is kept as a position's frame of reference: a point of that display mapped to
// the current one.
eng::Vector2 Rescale(eng::Vector2 recorded, int recordedWidth, int recordedHeight, int width, int height);
// Width and height reduced by their greatest common divisor, compared.
bool SameAspect(int widthA, int heightA, int widthB, int heightB);

}  // namespace InputMacro
}  // namespace bm
