#pragma once
#include <cstdint>
#include <random>

namespace eng {

// A seeded generator: the same seed gives the same draws on every machine (std::mt19937 and our own
// mapping to ranges).
class Rng {
public:
    explicit Rng(uint32_t seed);
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]: both ends can come out.
    float Range(float minInclusive, float maxInclusive);
    float Value();        // [0, 1], both ends included
    int Next();           // [0, 2^31 - 1)
    double NextDouble();  // [0, 1)
    // Draws made since construction, one per call above whatever the call takes from the engine,
    // so a sequence is replayed by counting calls, not engine words.
    uint64_t Steps() const { return steps; }

private:
    std::mt19937 engine;
    uint64_t steps = 0;
};

// The engine's shared generator, one for the process (thread-safe). Seeded from the system's entropy
// until InitState.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
};

}  // namespace eng
