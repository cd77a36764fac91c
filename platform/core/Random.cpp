/*
 * Maps raw mt19937 words to ranges by its own arithmetic, and offers one generator shared by the
 * process. Calls on the shared generator hold its mutex for the whole draw, and create it from a
 * random seed if InitState has not set one.
 */
#include "platform/core/Random.h"

#include <memory>
#include <mutex>

#include "platform/core/ProcessState.h"

namespace eng {
namespace {

// Uniform in [0, bound) by rejection, so no draw is favoured.
uint32_t Below(std::mt19937& engine, uint32_t bound) {
    if (bound <= 1) return 0;
    // For bound 10 the remainder is 6 and limit is 4294967290, so the six words from there up are
    // drawn again. When bound divides 2^32, as 8 does, limit wraps to 0 and every word is
    // accepted.
    const uint32_t limit = uint32_t(0) - (uint32_t(0) - bound) % bound;   // largest multiple of bound, mod 2^32
    for (;;) {
        const uint32_t x = uint32_t(engine());
        if (limit == 0 || x < limit) return x % bound;
    }
}

constexpr uint32_t kValueSteps = 1u << 24;   // a float holds every step exactly

struct Shared {
    std::mutex mutex;
    std::unique_ptr<Rng> rng;
};

Shared& SharedState() {
    static Shared shared;
    return shared;
}

// Tests start from the state a new process has: a generator seeded afresh at its first draw.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::Random", [] {
    Shared& s = SharedState();
    std::lock_guard lock(s.mutex);
    s.rng.reset();
});

Rng& SharedRng(Shared& s) {
    // The caller must hold the mutex of `s`, since two threads could otherwise both create the
    // generator.
    if (!s.rng) s.rng = std::make_unique<Rng>(std::random_device{}());
    return *s.rng;
}

}  // namespace

Rng::Rng(uint32_t seed) : engine(seed) {}

int Rng::Range(int minInclusive, int maxExclusive) {
    // Counted before the early return, so a call with an empty range is a step even though it
    // takes no engine word.
    ++steps;
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the difference may not fit an int: the full int range gives
    // 4294967295, which still fits uint32_t.
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(Below(engine, span)));
}

float Rng::Range(float minInclusive, float maxInclusive) {
    const float t = Value();   // counts the step
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding must not step outside the range.
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    // The ends are sorted for the clamp, as they may be given in descending order.
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Rng::Value() {
    ++steps;
    // The extra step lets the draw reach 2^24 itself, which divides to exactly 1.
    return float(Below(engine, kValueSteps + 1)) / float(kValueSteps);
}

int Rng::Next() {
    ++steps;
    return int(Below(engine, 0x7FFFFFFFu));
}

double Rng::NextDouble() {
    ++steps;
    // Two separate statements fix which engine word becomes the high part; within one expression
    // the order would be unspecified. Together they give 53 bits, so the result stays below 1.
    const uint64_t high = uint64_t(engine()) >> 5;   // 27 bits
    const uint64_t low = uint64_t(engine()) >> 6;    // 26 bits
    return double((high << 26) | low) / 9007199254740992.0;   // 2^53
}

void Random::InitState(uint32_t seed) {
    Shared& s = SharedState();
    std::lock_guard lock(s.mutex);
    s.rng = std::make_unique<Rng>(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    Shared& s = SharedState();
    std::lock_guard lock(s.mutex);
    return SharedRng(s).Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    Shared& s = SharedState();
    std::lock_guard lock(s.mutex);
    return SharedRng(s).Range(minInclusive, maxInclusive);
}

float Random::Value() {
    Shared& s = SharedState();
    std::lock_guard lock(s.mutex);
    return SharedRng(s).Value();
}

}  // namespace eng
