/*
 * Supplies the operation names used in log lines and the cut from a double result to a 32-bit
 * integer.
 */
#include "framework/save/VarOperations.h"

#include <cmath>

namespace bm {

std::string ToString(VarOperations operation) {
    switch (operation) {
        case VarOperations::Reset: return "Reset";
        case VarOperations::Assign: return "Assign";
        case VarOperations::Negation: return "Negation";
        case VarOperations::Addition: return "Addition";
        case VarOperations::Subtraction: return "Subtraction";
        case VarOperations::Multiplication: return "Multiplication";
        case VarOperations::Division: return "Division";
        case VarOperations::Modulus: return "Modulus";
        case VarOperations::Exponentiation: return "Exponentiation";
        case VarOperations::Floor: return "Floor";
    }
    return std::to_string(static_cast<int32_t>(operation));
}

int32_t SaturateToInt(double value) {
    // Not-a-number has to go first: it would pass both range tests below and reach a cast that is
    // undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    // The minimum is spelled as a subtraction because 2147483648 does not fit a 32-bit int
    // literal. In range, -3.9 becomes -3.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace bm
