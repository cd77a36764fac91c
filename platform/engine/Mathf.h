#pragma once
#include <cmath>

namespace eng {

struct Mathf {
    // The nearest integer, halves going to the even one: 0.5 -> 0, 1.5 -> 2, 880.5 -> 880, -2.5 -> -2.
    static int RoundToInt(float value) {
        const double v = value;
        const double down = std::floor(v);
        const double rest = v - down;
        double r = down;
        if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) r = down + 1.0;
        return static_cast<int>(r);
    }
};

}  // namespace eng
