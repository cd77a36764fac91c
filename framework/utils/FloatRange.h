#pragma once
#include <nlohmann/json.hpp>

namespace bm {

// Float range; membership and the random pick both include the two ends.
struct FloatRange {
    float start = 0.f;
    float end = 0.f;

    FloatRange() = default;
    FloatRange(float start, float end) : start(start), end(end) {}

    float Lenght() const { return end - start; }
    bool InRange(float value) const;
    float GetRandomValue() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FloatRange, start, end)

}  // namespace bm
