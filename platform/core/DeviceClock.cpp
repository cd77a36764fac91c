/*
 * Serves wall time, UTC offset and monotonic time from one shared state, taken either from the
 * system's clocks or from simulated tick counts. Advance drives the simulation: it asks for the
 * next due timer, steps both clocks to that deadline, fires the timer on its worker and repeats
 * until the target is reached. The state mutex is held only for short reads and writes, so a
 * firing callback can read the clock. Advance takes its own mutex before the state mutex, and mode
 * switches notify the timers after unlocking.
 */
#include "platform/core/DeviceClock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/WorkerTimer.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::DeviceClock", [] { eng::DeviceClock::UseSystem(); });

}  // namespace

namespace eng {
namespace {

// 0001-01-01 to 1970-01-01 in ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

struct ClockState {
    std::mutex mutex;
    bool simulated = false;
    std::atomic<bool> simulatedSeen{false};   // `simulated`, readable without the lock (each frame asks)
    int64_t simUtcTicks = 0;
    int64_t simMonoTicks = 0;
    // Added to the steady clock to give the real-mode monotonic time. It only grows, and only when
    // simulation has run ahead of real time.
    int64_t steadyToMono = 0;
    // Empty means the system time zone is asked at each read.
    std::optional<int64_t> offsetTicks;
    std::mutex advanceMutex;   // one Advance at a time
};

// Never destroyed: timers owned by statics may still read the clock while the process exits.
ClockState& State() {
    static ClockState* state = new ClockState;
    return *state;
}

int64_t SteadyTicks() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    return kUnixEpochTicks + duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

// Ticks to add to UTC for local time at this moment: two hours east gives 7200 seconds, or
// 72'000'000'000 ticks. A failed conversion counts as UTC.
int64_t SystemOffsetTicks() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

int64_t ClampTicks(int64_t t) { return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t); }

// Moves the simulated clocks forward to monoTicks (never back).
void StepTo(int64_t monoTicks) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // UseSystem may run between two steps of an Advance; the remaining steps then change nothing.
    if (!s.simulated || monoTicks <= s.simMonoTicks) return;
    const int64_t delta = monoTicks - s.simMonoTicks;
    s.simMonoTicks = monoTicks;
    // The room left is compared before adding, because a huge delta would overflow the sum. At the
    // upper limit the wall clock stops while the monotonic time goes on.
    s.simUtcTicks = ClampTicks(s.simUtcTicks > DateTime::MaxTicks - delta ? DateTime::MaxTicks : s.simUtcTicks + delta);
}

}  // namespace

namespace detail {

// Mode, offset and time are read under one lock, so they belong to the same moment even if another
// thread switches modes.
ClockView ReadClock() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    ClockView view;
    view.simulated = s.simulated;
    view.steadyToMonoTicks = s.steadyToMono;
    view.monoTicks = s.simulated ? s.simMonoTicks : SteadyTicks() + s.steadyToMono;
    return view;
}

int64_t MonotonicTicks() { return ReadClock().monoTicks; }

}  // namespace detail

DateTime DeviceClock::UtcNow() {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    const int64_t t = s.simulated ? s.simUtcTicks : SystemUtcTicks();
    lock.unlock();
    return DateTime::FromTicks(ClampTicks(t), DateTimeKind::Utc);
}

DateTime DeviceClock::Now() {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    const int64_t utc = s.simulated ? s.simUtcTicks : SystemUtcTicks();
    // Copied under the same lock as the time, so a simulated time is not paired with an offset
    // from another mode.
    const std::optional<int64_t> set = s.offsetTicks;
    lock.unlock();
    const int64_t offset = set ? *set : SystemOffsetTicks();
    return DateTime::FromTicks(ClampTicks(utc + offset), DateTimeKind::Local);
}

TimeSpan DeviceClock::UtcOffset() {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    const std::optional<int64_t> set = s.offsetTicks;
    lock.unlock();
    return TimeSpan(set ? *set : SystemOffsetTicks());
}

void DeviceClock::UseSystem() {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.simulated) {
            // Keep the monotonic time from going back to the real clock's reading.
            const int64_t needed = s.simMonoTicks - SteadyTicks();
            // With simulated time 900 and steady time 600, needed is 300. An offset already at 500
            // stays, since the real reading of 1100 is ahead.
            if (needed > s.steadyToMono) s.steadyToMono = needed;
        }
        s.simulated = false;
        s.simulatedSeen = false;
        s.offsetTicks.reset();
    }
    // Called after unlocking, because the mutex is not recursive and reading the clock takes it.
    detail::TimersClockChanged();
}

void DeviceClock::Simulate(DateTime utcStart, TimeSpan utcOffset) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Only entering simulation samples the real clock. A repeated call keeps the simulated
        // monotonic time, which may already be ahead of it.
        if (!s.simulated) s.simMonoTicks = SteadyTicks() + s.steadyToMono;
        s.simulated = true;
        s.simulatedSeen = true;
        // A Local 12:00 at an offset of two hours starts the clock at 10:00 UTC.
        const int64_t start =
            utcStart.Kind() == DateTimeKind::Local ? utcStart.Ticks() - utcOffset.ticks : utcStart.Ticks();
        s.simUtcTicks = ClampTicks(start);
        s.offsetTicks = utcOffset.ticks;
    }
    detail::TimersClockChanged();
}

bool DeviceClock::IsSimulated() { return State().simulatedSeen.load(); }

void DeviceClock::SetUtcNow(DateTime utc) {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.simulated) {
        lock.unlock();
        Log::Warning("DeviceClock::SetUtcNow needs the simulated clock; ignored");
        return;
    }
    const int64_t offset = s.offsetTicks.value_or(0);
    s.simUtcTicks = ClampTicks(utc.Kind() == DateTimeKind::Local ? utc.Ticks() - offset : utc.Ticks());
}

void DeviceClock::SetUtcOffset(TimeSpan offset) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.offsetTicks = offset.ticks;
}

void DeviceClock::Advance(TimeSpan dt) {
    // Checked before locking: Advance waits for the callback, so a nested call would wait for a
    // mutex that cannot be released until it returns.
    if (detail::InTimerCallback()) {
        Log::Error("DeviceClock::Advance called from a timer callback; ignored");
        return;
    }
    ClockState& s = State();
    std::lock_guard advancing(s.advanceMutex);
    int64_t now = 0;
    {
        std::lock_guard lock(s.mutex);
        if (!s.simulated) {
            Log::Warning("DeviceClock::Advance needs the simulated clock; ignored");
            return;
        }
        now = s.simMonoTicks;
    }
    const int64_t step = dt.ticks > 0 ? dt.ticks : 0;
    // Saturates instead of overflowing for a very large step.
    const int64_t target = now > INT64_MAX - step ? INT64_MAX : now + step;
    // Timers fired at the current instant; one that restarts itself with a zero interval waits for the
    // next Advance instead of firing for ever.
    std::vector<std::shared_ptr<detail::TimerCore>> firedHere;
    int64_t instant = now;
    for (;;) {
        const detail::DueTimer due = detail::NextDueTimer(target, instant, firedHere);
        if (!due.core) break;
        // An overdue timer fires at the current instant, as the clock cannot step back to its
        // deadline.
        const int64_t at = due.deadlineTicks > instant ? due.deadlineTicks : instant;
        if (at != instant) {
            // Timers that fired earlier may fire again at a later instant: one restarting itself
            // every 10 ticks fires at 10, 20 and 30 in a step of 35.
            firedHere.clear();
            instant = at;
        }
        StepTo(instant);
        if (detail::FireOnWorker(due)) firedHere.push_back(due.core);
    }
    // Covers the stretch after the last deadline, or the whole step when no timer was due.
    StepTo(target);
}

int64_t DeviceClock::MonotonicMicros() { return detail::MonotonicTicks() / 10; }

}  // namespace eng
