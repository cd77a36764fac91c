#pragma once

namespace bm {

// The age gates' entry rule: a negative value erases the last digit; a digit is appended to the
// last digit typed, so the age never has more than two digits (1, 2, 3 gives 1, 12, 23).
inline int ApplyAgeEntry(int ageInt, int value) {
    if (value < 0) return ageInt / 10;
    return (ageInt % 10) * 10 + value;
}

}  // namespace bm
