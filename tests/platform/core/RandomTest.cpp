/*
 * Checks the seeded generator Rng and the shared Random built on the same sequence. Equal seeds
 * must give equal draws, ranges must keep their bounds, and Random must follow an Rng of the same
 * seed, also when several threads draw. The step counter is tested as a way to return to a
 * position: make the same number of calls from the same seed and the rest repeats.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using namespace eng;

namespace {

TEST(SeededRandom, SameSeedSameDraws) {
    Rng a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(SeededRandom, IntRangeExcludesTheMaximum) {
    Rng rng(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    // Set equality also demands that each of the five values came up at least once in the 2000
    // draws.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    // An empty or reversed range gives its first argument instead of failing.
    EXPECT_EQ(rng.Range(4, 4), 4);
    EXPECT_EQ(rng.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(rng.Range(0, 1), 0);
    // The widest range does not overflow.
    for (int i = 0; i < 100; ++i) (void)rng.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const int neg = rng.Range(-10, -5);
    EXPECT_GE(neg, -10);
    EXPECT_LT(neg, -5);
}

TEST(SeededRandom, FloatRangeStaysWithinBothEnds) {
    Rng rng(9);
    // Both start at the opposite end, so the draws pull them apart towards 0 and 1.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = rng.Range(-2.f, 3.f);
        ASSERT_GE(v, -2.f);
        // A float range may return its upper end, unlike the integer ranges and NextDouble, which
        // stay below theirs.
        ASSERT_LE(v, 3.f);
        const float u = rng.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        const double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_GE(rng.Next(), 0);
    }
    // With 20000 draws, the values should come well within 0.001 of both ends; a generator that
    // covers part of the range would fail here.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
}

TEST(SharedRandom, InitStateRepeatsTheSequenceOfASeededGenerator) {
    Random::InitState(1234);
    Rng reference(1234);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::Range(0, 100), reference.Range(0, 100));
        // Mixing the kinds of draw shows that each takes as much from the sequence in Random as it
        // does in Rng; otherwise later draws would drift apart.
        EXPECT_EQ(Random::Range(0.f, 1.f), reference.Range(0.f, 1.f));
        EXPECT_EQ(Random::Value(), reference.Value());
    }
}

TEST(SharedRandom, ThreadsDrawFromOneGenerator) {
    Random::InitState(5);
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread appends to its own list, so the generator is
    // the one thing they share.
    std::vector<std::vector<int>> draws(4);
    for (size_t t = 0; t < draws.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) draws[t].push_back(Random::Range(0, 10));
        });
    for (auto& th : threads) th.join();
    // Together they used 2000 draws of the one sequence: the counts per value match a single-thread run.
    Rng reference(5);
    std::vector<int> expected(10, 0), actual(10, 0);
    for (int i = 0; i < 2000; ++i) ++expected[size_t(reference.Range(0, 10))];
    for (const auto& d : draws)
        for (int v : d) ++actual[size_t(v)];
    // Which thread got which draw varies from run to run, so the order cannot be compared, but the
    // counts can.
    EXPECT_EQ(actual, expected);
}

// Every kind of draw is one step, whatever it takes from the engine (a rejected word or two words
// for a double), so replaying n steps by calls lands where the earlier run stood.
TEST(Rng, StepsCountCallsAndReplayingThemRepeatsTheRest) {
    Rng first(77);
    EXPECT_EQ(first.Steps(), 0u);
    first.Range(0, 3);
    first.Range(0.f, 2.f);
    first.Value();
    first.Next();
    first.NextDouble();
    first.Range(5, 5);   // an empty range still counts
    EXPECT_EQ(first.Steps(), 6u);
    std::vector<double> rest;
    for (int i = 0; i < 20; ++i) rest.push_back(first.NextDouble() + first.Range(0, 1000));

    Rng replay(77);
    replay.Range(0, 3);
    replay.Range(0.f, 2.f);
    replay.Value();
    replay.Next();
    replay.NextDouble();
    replay.Range(5, 5);
    EXPECT_EQ(replay.Steps(), 6u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(replay.NextDouble() + replay.Range(0, 1000), rest[size_t(i)]) << i;
    // The 6 first steps plus 20 rounds of two draws each make 46.
    EXPECT_EQ(replay.Steps(), 46u);
}

}  // namespace
