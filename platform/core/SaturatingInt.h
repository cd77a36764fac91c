#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace eng {

// a + b held to the int32 range: a balance or count at the top stays there instead of wrapping
// round to a negative number (which the clamped stores would then read as zero).
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace eng
