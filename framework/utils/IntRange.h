#pragma once
#include "platform/core/RecordJson.h"

namespace bm {

// Integer range; membership includes both ends, the random pick excludes the end.
struct IntRange {
    int start = 0;
    int end = 0;

    IntRange() = default;
    IntRange(int start, int end) : start(start), end(end) {}

    int Lenght() const { return end - start; }
    bool InRange(int value) const;
    // From start inclusive to end exclusive; start itself when both are equal.
    int GetRandomValue() const;
};

ENG_RECORD(IntRange, start, end);

}  // namespace bm
