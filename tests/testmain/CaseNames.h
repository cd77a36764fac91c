#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace eng::test {

// A test name made of the words of a case's description, for a table's name generator:
// "float -1.5 to Int" gives "FloatMinus1_5ToInt". Letters, digits and underscores only, so gtest takes it.
inline std::string CaseName(std::string_view what) {
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < what.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(what[i]);
        if (std::isalnum(c)) {
            out.push_back(wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c));
            wordStart = false;
        } else {
            const bool signed_ = (c == '-' || c == '+') && i + 1 < what.size() &&
                                 std::isdigit(static_cast<unsigned char>(what[i + 1])) &&
                                 (i == 0 || !std::isalnum(static_cast<unsigned char>(what[i - 1])));
            if (signed_) out += c == '-' ? "Minus" : "Plus";
            const bool betweenDigits = i > 0 && i + 1 < what.size() && std::isdigit(static_cast<unsigned char>(what[i - 1])) &&
                                       std::isdigit(static_cast<unsigned char>(what[i + 1]));
            if (betweenDigits) out.push_back('_');
            wordStart = true;
        }
    }
    return out.empty() ? std::string("Unnamed") : out;
}

}  // namespace eng::test
