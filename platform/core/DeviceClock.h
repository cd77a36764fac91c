#pragma once
#include <cstdint>

#include "platform/core/DateTime.h"

namespace eng {

// The device's wall clock, its UTC offset and a monotonic time. The system clock by default; tests
// and the stepped executable switch to a simulated clock that moves only through Advance.
// Thread-safe.
class DeviceClock {
public:
    static DateTime UtcNow();       // Kind Utc
    static DateTime Now();          // UtcNow + UtcOffset, Kind Local
    static TimeSpan UtcOffset();    // the set offset, else the system time zone's current offset

    static void UseSystem();        // back to the real clock and the system time zone
    // Freezes the wall clock at utcStart (a Local start is taken at the given offset) and the
    // monotonic time where it stands; both move only through Advance.
    static void Simulate(DateTime utcStart, TimeSpan utcOffset);
    static bool IsSimulated();
    // Jumps the simulated wall clock; the monotonic time and the timers are not affected.
    // Ignored, with a warning, on the real clock.
    static void SetUtcNow(DateTime utc);
    static void SetUtcOffset(TimeSpan offset);   // either mode; UseSystem drops it
    // Simulated: moves the wall clock and the monotonic time by dt (a negative dt counts as zero). Every
    // WorkerTimer whose deadline falls within the step fires in deadline order, with the clock standing
    // at its deadline, on the timer's own worker thread; Advance waits for each callback to end.
    static void Advance(TimeSpan dt);
    static int64_t MonotonicMicros();            // never goes back, also across mode changes
};

namespace detail {
// What a timer's worker needs to know of the clock; not for game code.
struct ClockView {
    bool simulated = false;
    int64_t monoTicks = 0;            // monotonic time in 100 ns ticks
    int64_t steadyToMonoTicks = 0;    // real clock: monotonic = steady + this
};
ClockView ReadClock();
int64_t MonotonicTicks();
}  // namespace detail

}  // namespace eng
