/*
 * Holds a version as four ints, filled from given numbers or from the digit runs found in a text,
 * and prints them back joined by dots. Both constructors go through SetVersion, so building and
 * resetting a version follow the same rules.
 */
#include "framework/clock/QuarnVersion.h"

#include <cstdint>
#include <limits>

namespace bm {

QuarnVersion::QuarnVersion(int major, int minor, int build, int revision) { SetVersion(major, minor, build, revision); }

QuarnVersion::QuarnVersion(std::string_view value) { SetVersion(value); }

void QuarnVersion::SetVersion(int major, int minor, int build, int revision) { codeVersion = {major, minor, build, revision}; }

void QuarnVersion::SetVersion(std::string_view value) {
    // Cleared first, since a text with fewer than four runs leaves the later parts untouched.
    codeVersion = {0, 0, 0, 0};
    size_t part = 0;
    size_t i = 0;
    while (part < codeVersion.size() && i < value.size()) {
        // A sign is skipped like other separators, so "-2" reads as 2.
        if (value[i] < '0' || value[i] > '9') {
            ++i;
            continue;
        }
        // A run too long for an int stands at the largest int, so the order still holds.
        int64_t number = 0;
        while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
            // Growth stops once the number passes the int range, which keeps the int64_t far from
            // overflowing.
            if (number <= std::numeric_limits<int>::max()) number = number * 10 + (value[i] - '0');
            ++i;
        }
        codeVersion[part++] =
            number > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(number);
    }
}

std::string QuarnVersion::ToString() const {
    return std::to_string(codeVersion[0]) + "." + std::to_string(codeVersion[1]) + "." + std::to_string(codeVersion[2]) +
           "." + std::to_string(codeVersion[3]);
}

QuarnVersion& QuarnVersion::operator++() {
    ++codeVersion[3];
    return *this;
}

}  // namespace bm
