#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A number word: "," is read as the decimal point too.
std::optional<float> ParseNumber(std::string_view word);
// The words of a line, cut at single blanks (so two blanks give an empty word).
std::vector<std::string> Words(std::string_view line);
// A Field line's text: the words after the keyword joined by single blanks, "\n" turned back into
// line feeds.
std::string FieldText(std::string_view line);

// One checked line of a macro.
struct Action {
    enum class Kind { Resolution, Wait, Tap, Swipe, Pinch, Field, While, End };
    Kind kind = Kind::Wait;
    int line = 0;                 // its index in the macro's lines
    std::vector<float> numbers;   // Resolution: width, height; Wait: seconds; While: the count; positions
    std::string text;             // Field only
};

// A macro read whole before anything is played: every line up to the first empty one (the end) must
// be a known keyword with its arguments, the first one a Resolution line with a size above zero, and
// every While must have its End. An error names the first line at fault.
struct Checked {
    std::vector<Action> actions;
    std::string error;   // empty when the macro can be played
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
