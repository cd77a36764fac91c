/*
 * Checks that ProcessState::ResetAll runs the registered resets in reverse order and brings the
 * device clock and the shared random generator back to an unseeded, unsimulated start. Each test
 * changes some process-wide state, calls ResetAll and looks at what is left.
 */
#include "platform/core/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Random.h"

namespace {

// The registered resets outlive the test that adds them, so the list they write to is static and
// not a local of the test.
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}

TEST(ProcessState, ResetsRunLastRegisteredFirstAndANameAddedAgainKeepsItsFirstReset) {
    eng::ProcessState::AddReset("test.lower", [] { Order().push_back("lower"); });
    eng::ProcessState::AddReset("test.upper", [] { Order().push_back("upper"); });
    eng::ProcessState::AddReset("test.lower", [] { Order().push_back("second lower"); });
    Order().clear();
    eng::ProcessState::ResetAll();
    // "lower" was registered first and so runs last. Its second function is never called, as the
    // name was already taken.
    EXPECT_EQ(Order(), (std::vector<std::string>{"upper", "lower"}));
    const std::vector<std::string> names = eng::ProcessState::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.lower"), 1);
}

TEST(ProcessState, TheDeviceClockGoesBackToTheSystemClock) {
    eng::DeviceClock::Simulate(eng::DateTime(2020, 1, 1), eng::TimeSpan::FromHours(5));
    eng::ProcessState::ResetAll();
    EXPECT_FALSE(eng::DeviceClock::IsSimulated());
    EXPECT_GT(eng::DeviceClock::UtcNow(), eng::DateTime(2024, 1, 1)) << "the system's clock, not the simulated one";
}

// A seed set by one test must not make the next test's draws the ones that seed gives.
TEST(ProcessState, TheSharedRandomSequenceStartsAfreshFromAnUnknownSeed) {
    const auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(eng::Random::Range(0, 1 << 30));
        return out;
    };
    eng::Random::InitState(5);
    const std::vector<int> seeded = draws();
    // Seeding again puts the generator back at the start of the sequence just recorded. Without
    // the reset, the next four draws would equal it.
    eng::Random::InitState(5);
    eng::ProcessState::ResetAll();
    // Four draws from 2^30 values each make an accidental match practically impossible.
    EXPECT_NE(draws(), seeded);
}

}  // namespace
