#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace eng {

namespace detail {
struct TimerCore;
}

// A one-shot timer whose expiry runs on a worker thread of its own. It fires at most once per Start,
// Interval after the last Start/Restart/SetInterval. On the real clock the worker waits on the steady
// clock; on the simulated clock (DeviceClock::Simulate) the deadline counts DeviceClock's monotonic
// time and DeviceClock::Advance runs the callback on the worker thread and waits for it.
// The callback may Start, Stop or destroy its own timer. Exceptions from it are logged.
class WorkerTimer {
public:
    WorkerTimer(std::chrono::milliseconds interval, std::function<void()> onElapsed);   // stopped
    ~WorkerTimer();   // stops; waits for a running callback to end (unless called from it)
    WorkerTimer(const WorkerTimer&) = delete;
    WorkerTimer& operator=(const WorkerTimer&) = delete;

    void Start();     // while running: restarts the interval from now
    void Stop();      // cancels a pending expiry; a callback already running goes on
    void Restart();   // Stop + Start
    bool Enabled() const;   // started and not yet expired or stopped
    std::chrono::milliseconds Interval() const;
    // A negative interval counts as zero. While running, the countdown restarts with the new interval.
    void SetInterval(std::chrono::milliseconds interval);

private:
    void EnsureWorker();

    std::shared_ptr<detail::TimerCore> core;
    std::thread worker;
};

namespace detail {
// Between DeviceClock and the timers; not for game code.
void TimersClockChanged();   // the clock's mode or monotonic base changed: re-read it
struct DueTimer {
    std::shared_ptr<TimerCore> core;
    uint64_t generation = 0;
    int64_t deadlineTicks = 0;
};
// The running timer with the earliest deadline at or before limitTicks (ties: earliest started); no
// core when none. Timers in `firedAtInstant` are left out while their deadline is not after instantTicks.
DueTimer NextDueTimer(int64_t limitTicks, int64_t instantTicks,
                      const std::vector<std::shared_ptr<TimerCore>>& firedAtInstant);
// Fires `due` on its worker and waits for the callback; false when it was restarted or stopped meanwhile.
bool FireOnWorker(const DueTimer& due);
bool InTimerCallback();   // the calling thread is running a timer's callback
}  // namespace detail

}  // namespace eng
