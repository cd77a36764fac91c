#pragma once
#include <cstdint>
#include <string>

namespace bm {

// What a variable operation does to a saved variable.
enum class VarOperations : int32_t {
    Reset = -1,
    Assign = 0,
    Negation = 1,
    Addition = 2,
    Subtraction = 3,
    Multiplication = 4,
    Division = 5,
    Modulus = 6,
    Exponentiation = 7,
    Floor = 8,   // the operand-th root, as the cheat bundles use it
};

// The operation's name, or its number for a code without one.
std::string ToString(VarOperations operation);

// An operation's result in the text form of an Int variable: truncated toward zero and saturated
// (infinities too), not-a-number as 0.
int32_t SaturateToInt(double value);

}  // namespace bm
