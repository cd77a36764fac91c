#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"

namespace clocktest {

// How far the device's clock was ahead while a wait was stored, before the player put it right.
struct ClockAheadCase {
    const char* name;
    eng::TimeSpan ahead;
};
inline void PrintTo(const ClockAheadCase& c, std::ostream* out) { *out << c.name; }
inline std::string ClockAheadName(const ::testing::TestParamInfo<ClockAheadCase>& info) { return info.param.name; }

inline auto ClockAheadCases() {
    return ::testing::Values(ClockAheadCase{"OneHourAhead", eng::TimeSpan::FromHours(1)},
                             ClockAheadCase{"ThreeDaysAhead", eng::TimeSpan::FromDays(3)},
                             ClockAheadCase{"AMonthAhead", eng::TimeSpan::FromDays(30)});
}

// Sets the simulated device clock forward (or back, for a negative span) without moving the
// monotonic time or the timers, as a player changing the device's date does.
inline void MoveDeviceClock(eng::TimeSpan by) { eng::DeviceClock::SetUtcNow(eng::DeviceClock::UtcNow() + by); }

}  // namespace clocktest
