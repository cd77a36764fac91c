#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The game's invariant number texts: "." as decimal point, no grouping on output, "-" for negatives.
namespace NumberText {

std::string FormatInt(int64_t value);
// General form with at most 7 significant digits: fixed notation without trailing zeros, or
// mantissa "E" sign and at least two exponent digits when the decimal exponent is <= -5 or >= 7
// ("0.3333333", "1E-05", "1.234568E+07"); "Infinity", "-Infinity", "NaN"; negative zero is "-0".
std::string FormatFloat(float value);
// The same with at most 15 significant digits; exponent notation when the exponent is <= -5 or >= 15.
std::string FormatDouble(double value);
std::string FormatBool(bool value);   // "True" / "False"

// Integers: optional white space around, an optional leading "+" or "-", decimal digits only;
// nothing when out of range.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
// Floats: optional white space around, an optional sign, digits with "," group separators in the
// integer part, an optional "." fraction and an optional exponent ("1E-05", "2.5e3"); or "Infinity",
// "-Infinity", "NaN". The nearest value is taken; a text beyond the largest value fails, except one
// no larger than the largest value's own text ("1.79769313486232E+308"), which reads as that value.
// A text below the smallest value reads as zero of its sign.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "True" / "False" in any letter case, white space around allowed.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace NumberText
}  // namespace eng
