#pragma once
#include "platform/core/RecordJson.h"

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

ENG_RECORD(FloatRange, start, end);

}  // namespace bm
