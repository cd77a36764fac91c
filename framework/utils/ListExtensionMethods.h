#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/core/Random.h"

namespace bm {

// In-place shuffle and swap of any indexable list.
class ListExtensionMethods {
public:
    template <class List>
    static void Shuffle(List& list) {
        Shuffle(list, 0);
    }

    // The first `keep` items stay where they are.
    template <class List>
    static void Shuffle(List& list, int keep) {
        if (keep < 0) keep = 0;
        eng::Rng rng(ClockSeed());
        int n = static_cast<int>(list.size());
        while (n > keep + 1) {
            const int k = rng.Range(keep, n);
            --n;
            Swap(list, k, n);
        }
    }

    template <class List>
    static void Swap(List& list, int itemA, int itemB) {
        using std::swap;
        swap(list[static_cast<std::size_t>(itemA)], list[static_cast<std::size_t>(itemB)]);
    }

private:
    // A fresh generator per call, seeded from the clock.
    static uint32_t ClockSeed() {
        return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
};

}  // namespace bm
