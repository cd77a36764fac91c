#pragma once
#include <nlohmann/json.hpp>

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IntRange, start, end)

}  // namespace bm
