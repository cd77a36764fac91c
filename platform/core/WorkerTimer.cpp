/*
 * Runs a callback once per arming on a thread the timer owns, with the state in a TimerCore shared
 * by the timer, the registry and the worker. Start sets a deadline and wakes WorkerLoop. On the
 * real clock the loop sleeps until that deadline and fires by itself; on the simulated clock it
 * sleeps until NextDueTimer has picked the timer and FireOnWorker has asked for the callback. The
 * loop holds the core's mutex except while it waits or runs the callback, and rechecks all state
 * after each wake.
 */
#include "platform/core/WorkerTimer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"

namespace eng {
namespace detail {

// Shared by the timer, its worker thread and a DeviceClock::Advance in progress, so none of them
// outlives what it touches. Lock order: registry, then a core, then the clock.
struct TimerCore {
    std::mutex mutex;
    // Shared by the worker and a thread waiting in FireOnWorker, so wakes use notify_all:
    // notify_one could wake the wrong one.
    std::condition_variable cv;
    std::function<void()> onElapsed;
    int64_t intervalTicks = 0;
    bool running = false;
    int64_t deadlineTicks = 0;
    // Also changes on expiry and destruction, so a DueTimer taken earlier no longer matches.
    uint64_t generation = 0;   // changes at every Start and Stop
    uint64_t startOrder = 0;   // breaks ties between equal deadlines
    bool quit = false;
    bool fireRequested = false;   // simulated clock: Advance asks the worker to fire
    bool fireDone = false;
    std::thread::id workerId;
};

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<TimerCore>> timers;
};

// Never destroyed: a static timer may be destroyed after other statics at exit.
Registry& Timers() {
    static Registry* registry = new Registry;
    return *registry;
}

std::atomic<uint64_t> nextStartOrder{0};
thread_local bool inCallback = false;

// Clamps before multiplying, so the product cannot overflow: -5 ms gives 0, and a count above the
// limit gives the largest whole millisecond that fits.
int64_t ToTicks(std::chrono::milliseconds ms) {
    const int64_t count = ms.count() < 0 ? 0 : ms.count();
    constexpr int64_t limit = INT64_MAX / TimeSpan::TicksPerMillisecond;
    return (count > limit ? limit : count) * TimeSpan::TicksPerMillisecond;
}

// Called with core.mutex held; returns with it held.
void RunCallback(TimerCore& core, std::unique_lock<std::mutex>& lock) {
    // The callback may call Start, Stop or the destructor, which lock this same non-recursive
    // mutex.
    lock.unlock();
    inCallback = true;
    try {
        if (core.onElapsed) core.onElapsed();
    } catch (const std::exception& e) {
        Log::Exception(std::string("WorkerTimer callback threw: ") + e.what());
    } catch (...) {
        Log::Exception("WorkerTimer callback threw");
    }
    inCallback = false;
    lock.lock();
}

void WorkerLoop(const std::shared_ptr<TimerCore>& corePtr) {
    TimerCore& core = *corePtr;
    std::unique_lock lock(core.mutex);
    for (;;) {
        if (core.quit) {
            // A thread in FireOnWorker may still be waiting for this request; it is released
            // without running the callback.
            if (core.fireRequested) {
                core.fireRequested = false;
                core.fireDone = true;
                core.cv.notify_all();
            }
            return;
        }
        if (core.fireRequested) {
            core.fireRequested = false;
            RunCallback(core, lock);
            core.fireDone = true;
            core.cv.notify_all();
            continue;
        }
        const ClockView clock = ReadClock();
        // Simulated time does not pass by itself, so a timed wait would mean nothing here; a
        // request, a new Start or TimersClockChanged ends this wait.
        if (clock.simulated || !core.running) {
            core.cv.wait(lock);
            continue;
        }
        if (clock.monoTicks >= core.deadlineTicks) {
            // Cleared before the callback, so that a Start made inside it stays in force
            // afterwards.
            core.running = false;
            ++core.generation;
            RunCallback(core, lock);
            continue;
        }
        // The deadline is in monotonic ticks, while wait_until needs steady-clock time. A tick is
        // 100 ns, so the check below keeps the multiplication by 100 from overflowing.
        const int64_t steadyTicks = core.deadlineTicks - clock.steadyToMonoTicks;
        if (steadyTicks > INT64_MAX / 100) {
            core.cv.wait(lock);   // thousands of years away
            continue;
        }
        using namespace std::chrono;
        core.cv.wait_until(lock, steady_clock::time_point(duration_cast<steady_clock::duration>(nanoseconds(steadyTicks * 100))));
    }
}

// With core.mutex held.
void Arm(TimerCore& core) {
    core.running = true;
    ++core.generation;
    core.startOrder = ++nextStartOrder;
    const int64_t now = MonotonicTicks();
    // Saturates instead of wrapping; intervalTicks is not negative, so the subtraction cannot
    // overflow either.
    core.deadlineTicks = now > INT64_MAX - core.intervalTicks ? INT64_MAX : now + core.intervalTicks;
    core.cv.notify_all();
}

}  // namespace

void TimersClockChanged() {
    std::vector<std::shared_ptr<TimerCore>> timers;
    {
        std::lock_guard lock(Timers().mutex);
        timers = Timers().timers;
    }
    for (const auto& core : timers) {
        // The worker holds this mutex from reading the clock until it waits, so taking it here
        // means the notify cannot fall between the two and be lost.
        std::lock_guard lock(core->mutex);
        core->cv.notify_all();
    }
}

DueTimer NextDueTimer(int64_t limitTicks, int64_t instantTicks,
                      const std::vector<std::shared_ptr<TimerCore>>& firedAtInstant) {
    std::vector<std::shared_ptr<TimerCore>> timers;
    {
        std::lock_guard lock(Timers().mutex);
        timers = Timers().timers;
    }
    DueTimer best;
    uint64_t bestOrder = 0;
    for (const auto& core : timers) {
        const bool firedNow = std::find(firedAtInstant.begin(), firedAtInstant.end(), core) != firedAtInstant.end();
        std::lock_guard lock(core->mutex);
        if (!core->running || core->quit || core->deadlineTicks > limitTicks) continue;
        // Keeps a callback that restarts its timer with a zero interval from firing endlessly at
        // one instant. With instantTicks 100, a fired timer due at 100 is skipped, while one due
        // at 120 can still be picked if the limit allows.
        if (firedNow && core->deadlineTicks <= instantTicks) continue;
        if (!best.core || core->deadlineTicks < best.deadlineTicks ||
            (core->deadlineTicks == best.deadlineTicks && core->startOrder < bestOrder)) {
            best.core = core;
            best.generation = core->generation;
            best.deadlineTicks = core->deadlineTicks;
            bestOrder = core->startOrder;
        }
    }
    return best;
}

// Needs a non-null due.core, and must not run on that timer's own worker, which would wait for
// itself.
bool FireOnWorker(const DueTimer& due) {
    TimerCore& core = *due.core;
    std::unique_lock lock(core.mutex);
    // No lock was held since NextDueTimer chose this timer, so it may have been restarted, stopped
    // or destroyed.
    if (!core.running || core.quit || core.generation != due.generation) return false;
    core.running = false;
    ++core.generation;
    core.fireRequested = true;
    core.fireDone = false;
    core.cv.notify_all();
    core.cv.wait(lock, [&] { return core.fireDone; });
    return true;
}

bool InTimerCallback() { return inCallback; }

}  // namespace detail

WorkerTimer::WorkerTimer(std::chrono::milliseconds interval, std::function<void()> onElapsed)
    : core(std::make_shared<detail::TimerCore>()) {
    core->onElapsed = std::move(onElapsed);
    core->intervalTicks = detail::ToTicks(interval);
    std::lock_guard lock(detail::Timers().mutex);
    detail::Timers().timers.push_back(core);
}

WorkerTimer::~WorkerTimer() {
    {
        std::lock_guard lock(detail::Timers().mutex);
        // Leaves the registry first, so later snapshots miss this timer; one already taken keeps
        // the core alive and sees quit.
        std::erase(detail::Timers().timers, core);
    }
    bool ownThread = false;
    {
        std::lock_guard lock(core->mutex);
        core->quit = true;
        core->running = false;
        ++core->generation;
        ownThread = core->workerId == std::this_thread::get_id();
        core->cv.notify_all();
    }
    // Joined after the core's mutex is released, since the worker needs it to see quit and return.
    if (!worker.joinable()) return;
    // Destroyed from its own callback: the worker ends by itself once the callback returns.
    if (ownThread) worker.detach();
    else worker.join();
}

// Called with the core's mutex held. The new thread blocks on that mutex until Start returns, so
// it finds workerId and the deadline already set. The captured shared_ptr keeps the core alive
// after a detach.
void WorkerTimer::EnsureWorker() {
    if (worker.joinable()) return;
    worker = std::thread([c = core] { detail::WorkerLoop(c); });
    core->workerId = worker.get_id();
}

void WorkerTimer::Start() {
    std::lock_guard lock(core->mutex);
    if (core->quit) return;
    EnsureWorker();
    detail::Arm(*core);
}

void WorkerTimer::Stop() {
    std::lock_guard lock(core->mutex);
    if (!core->running) return;
    core->running = false;
    ++core->generation;
    core->cv.notify_all();
}

// Arming again replaces the deadline and generation, so no separate Stop is needed.
void WorkerTimer::Restart() { Start(); }

bool WorkerTimer::Enabled() const {
    std::lock_guard lock(core->mutex);
    return core->running;
}

std::chrono::milliseconds WorkerTimer::Interval() const {
    std::lock_guard lock(core->mutex);
    return std::chrono::milliseconds(core->intervalTicks / TimeSpan::TicksPerMillisecond);
}

void WorkerTimer::SetInterval(std::chrono::milliseconds interval) {
    std::lock_guard lock(core->mutex);
    core->intervalTicks = detail::ToTicks(interval);
    if (core->running) detail::Arm(*core);
}

}  // namespace eng
