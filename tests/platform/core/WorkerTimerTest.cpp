/*
 * Checks that WorkerTimer fires once per start, on a thread other than the test's, and that
 * DeviceClock moves and switches modes as the timers need. SteppedTimers runs on a simulated
 * clock: a test starts a timer, calls Advance, then reads what the callback left in record, which
 * works because Advance returns after the due callbacks have run. RealTimers uses the system clock
 * and has to wait on a Signal instead. The clock mode is shared by the whole process, so tests
 * that simulate end by going back to UseSystem.
 */
#include "platform/core/WorkerTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// A stepped device clock: timers fire only inside DeviceClock::Advance, so deadlines are exact.
class SteppedTimers : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceClock::Simulate(DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc), TimeSpan::Zero());
        // Read after Simulate, because the monotonic count carries on across a mode change instead
        // of starting at zero; ElapsedMs is meaningful only relative to this value.
        startMicros = DeviceClock::MonotonicMicros();
        logs = LogCapture::Start();
    }
    void TearDown() override {
        logs->Stop();
        DeviceClock::UseSystem();
    }
    static void Advance(std::chrono::milliseconds ms) { DeviceClock::Advance(TimeSpan::FromMilliseconds(double(ms.count()))); }
    int64_t ElapsedMs() const { return (DeviceClock::MonotonicMicros() - startMicros) / 1000; }

    // What callbacks saw; they run on worker threads.
    struct Record {
        std::mutex mutex;
        std::vector<int64_t> firedAtMs;
        std::vector<std::thread::id> threads;
        std::vector<std::string> names;
    };
    // The callback holds a copy of name but only a pointer to the fixture, so a timer that uses it
    // must die before the fixture does. Timers local to a test body do.
    std::function<void()> Recorder(std::string name = {}) {
        return [this, name] {
            std::lock_guard lock(record.mutex);
            record.firedAtMs.push_back(ElapsedMs());
            record.threads.push_back(std::this_thread::get_id());
            record.names.push_back(name);
        };
    }
    // Takes the lock because workers append to record. The tests index record without it only
    // after Advance has returned, when no callback is due any more.
    size_t Fired() {
        std::lock_guard lock(record.mutex);
        return record.firedAtMs.size();
    }

    int64_t startMicros = 0;
    Record record;
    std::shared_ptr<LogCapture> logs;
};

TEST_F(SteppedTimers, FiresOnceAtTheDeadlineOnAWorkerThread) {
    WorkerTimer timer(3000ms, Recorder());
    EXPECT_FALSE(timer.Enabled());
    timer.Start();
    EXPECT_TRUE(timer.Enabled());
    // One millisecond short of the deadline, then exactly on it, so both an early and a late
    // firing would show.
    Advance(2999ms);
    EXPECT_EQ(Fired(), 0u);
    Advance(1ms);
    ASSERT_EQ(Fired(), 1u);
    EXPECT_EQ(record.firedAtMs[0], 3000);
    EXPECT_NE(record.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(timer.Enabled());
    // Twenty more intervals pass without a second call: the timer does not repeat by itself.
    Advance(60000ms);
    EXPECT_EQ(Fired(), 1u);
}

TEST_F(SteppedTimers, ACallbackSeesTheClockAtItsDeadlineWithinALongStep) {
    std::string wallAtFire;
    auto recorder = Recorder();
    WorkerTimer timer(3000ms, [&] {
        recorder();
        wallAtFire = DeviceClock::UtcNow().ToString();
    });
    timer.Start();
    // One step crosses the deadline. The clock stops at 3000 ms for the callback, which reads
    // 08:00:03, and then goes on to the full 10000 ms, 08:00:10.
    Advance(10000ms);
    ASSERT_EQ(Fired(), 1u);
    EXPECT_EQ(record.firedAtMs[0], 3000);
    EXPECT_EQ(wallAtFire, "2024-05-01 08:00:03.0000000");
    EXPECT_EQ(ElapsedMs(), 10000);
    EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2024-05-01 08:00:10.0000000");
}

TEST_F(SteppedTimers, RestartPostponesTheExpiry) {
    WorkerTimer timer(3000ms, Recorder());
    timer.Start();
    Advance(2000ms);
    timer.Start();   // a write 2 s in: the 3 s count starts again
    Advance(2999ms);
    EXPECT_EQ(Fired(), 0u);
    timer.Restart();
    Advance(2999ms);
    EXPECT_EQ(Fired(), 0u);
    Advance(1ms);
    ASSERT_EQ(Fired(), 1u);
    // Starts at 0, 2000 and 4999 ms each replace the deadline before, so only the last one counts:
    // 4999 + 3000 = 7999.
    EXPECT_EQ(record.firedAtMs[0], 2000 + 2999 + 3000);
}

TEST_F(SteppedTimers, StopCancels) {
    WorkerTimer timer(3000ms, Recorder());
    timer.Start();
    Advance(1000ms);
    timer.Stop();
    EXPECT_FALSE(timer.Enabled());
    Advance(10000ms);
    EXPECT_EQ(Fired(), 0u);
    timer.Start();   // a stopped timer can run again
    Advance(3000ms);
    EXPECT_EQ(Fired(), 1u);
}

TEST_F(SteppedTimers, SetIntervalWhileRunningRestartsWithTheNewInterval) {
    WorkerTimer timer(3000ms, Recorder());
    EXPECT_EQ(timer.Interval(), 3000ms);
    timer.Start();
    Advance(1000ms);
    // The new interval counts from this call and not from the first Start, so the deadline moves
    // from 3000 to 1000 + 500 = 1500 ms.
    timer.SetInterval(500ms);
    EXPECT_EQ(timer.Interval(), 500ms);
    Advance(499ms);
    EXPECT_EQ(Fired(), 0u);
    Advance(1ms);
    ASSERT_EQ(Fired(), 1u);
    EXPECT_EQ(record.firedAtMs[0], 1500);
}

TEST_F(SteppedTimers, DueTimersFireInDeadlineOrder) {
    // Declared and started out of deadline order, so the expected order can only come from sorting
    // by deadline. The two timers due at 200 ms fire in the order they were started.
    WorkerTimer slow(300ms, Recorder("slow"));
    WorkerTimer fast(100ms, Recorder("fast"));
    WorkerTimer middle(200ms, Recorder("middle"));
    WorkerTimer tieFirst(200ms, Recorder("tie"));
    slow.Start();
    fast.Start();
    middle.Start();
    tieFirst.Start();   // same deadline as middle, started later
    Advance(1000ms);
    ASSERT_EQ(Fired(), 4u);
    EXPECT_EQ(record.names, (std::vector<std::string>{"fast", "middle", "tie", "slow"}));
    EXPECT_EQ(record.firedAtMs, (std::vector<int64_t>{100, 200, 200, 300}));
}

TEST_F(SteppedTimers, CallbackMayRestartItsOwnTimer) {
    // Declared empty first because the callback refers to the pointer itself; it must be filled
    // before Start, or the callback would use a null timer.
    std::unique_ptr<WorkerTimer> timer;
    auto recorder = Recorder();
    timer = std::make_unique<WorkerTimer>(3000ms, [&] {
        recorder();
        timer->Start();
    });
    timer->Start();
    Advance(10000ms);
    // Each restart counts from the deadline being served, not from the end of the step. The fourth
    // deadline, 12000, lies beyond the 10000 ms step, so the timer is still enabled afterwards.
    EXPECT_EQ(record.firedAtMs, (std::vector<int64_t>{3000, 6000, 9000}));
    EXPECT_TRUE(timer->Enabled());
}

TEST_F(SteppedTimers, ZeroIntervalSelfRestartWaitsForTheNextStep) {
    std::unique_ptr<WorkerTimer> timer;
    auto recorder = Recorder();
    timer = std::make_unique<WorkerTimer>(0ms, [&] {
        recorder();
        timer->Start();
    });
    timer->Start();
    // A step of zero length still fires what is already due. The restart inside the callback is
    // due at the same instant again, and running it in the same step would never end, so each
    // Advance serves it once.
    Advance(0ms);
    EXPECT_EQ(Fired(), 1u);
    Advance(5ms);
    EXPECT_EQ(Fired(), 2u);
}

TEST_F(SteppedTimers, CallbackStoppingAnotherTimerCancelsIt) {
    // Declared before first, whose callback refers to it, so that it is destroyed after it.
    WorkerTimer later(200ms, Recorder("later"));
    WorkerTimer first(100ms, [&] { later.Stop(); });
    later.Start();
    first.Start();
    // Both deadlines lie in this one step. The stop made at 100 ms must still count for the one at
    // 200 ms, so due timers cannot be collected once at the start of the step.
    Advance(1000ms);
    EXPECT_EQ(Fired(), 0u);
}

TEST_F(SteppedTimers, CallbackMayDestroyItsOwnTimer) {
    std::unique_ptr<WorkerTimer> timer;
    std::atomic<int> calls{0};
    timer = std::make_unique<WorkerTimer>(100ms, [&] {
        ++calls;
        // Destroys the timer from inside its own callback, so the destructor must not wait for
        // that callback to finish. It is the last statement because the lambda and its captures
        // may be gone afterwards.
        timer.reset();
    });
    timer->Start();
    Advance(1000ms);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(timer, nullptr);
    Advance(1000ms);
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(SteppedTimers, DestroyedTimerNeverFires) {
    {
        // The scope ends with the deadline still pending, and destruction has to cancel it.
        WorkerTimer timer(100ms, Recorder());
        timer.Start();
    }
    Advance(1000ms);
    EXPECT_EQ(Fired(), 0u);
}

TEST_F(SteppedTimers, ThrowingCallbackIsLoggedAndTheTimerStaysUsable) {
    int calls = 0;
    WorkerTimer timer(100ms, [&] {
        ++calls;
        // An exception leaving a thread function would end the process, so it has to be caught
        // around the callback; its text reaches the log at Exception level.
        throw std::runtime_error("boom");
    });
    timer.Start();
    Advance(100ms);
    EXPECT_EQ(logs->Count(LogLevel::Exception, "boom"), 1);
    timer.Start();
    Advance(100ms);
    EXPECT_EQ(calls, 2);
}

TEST_F(SteppedTimers, AdvanceFromACallbackIsRefused) {
    WorkerTimer timer(100ms, [] { DeviceClock::Advance(TimeSpan::FromSeconds(5)); });
    timer.Start();
    Advance(100ms);
    EXPECT_EQ(logs->Count(LogLevel::Error, "Advance"), 1);
    // The nested five seconds are dropped, not queued: the clock stands at 100 ms and not at 5100.
    EXPECT_EQ(ElapsedMs(), 100);
}

TEST_F(SteppedTimers, TimerStartedOnTheRealClockKeepsItsDeadlineWhenSimulated) {
    // Undoes the simulation from SetUp, so that the one-hour deadline is set against the real
    // monotonic time.
    DeviceClock::UseSystem();
    WorkerTimer timer(3'600'000ms, Recorder());
    timer.Start();
    DeviceClock::Simulate(DateTime(2024, 5, 1, DateTimeKind::Utc), TimeSpan::Zero());
    // Taken again because the value from SetUp belongs to the earlier simulation.
    startMicros = DeviceClock::MonotonicMicros();
    Advance(3'599'000ms);   // the few real microseconds between Start and Simulate stay within a second
    EXPECT_EQ(Fired(), 0u);
    Advance(1000ms);
    EXPECT_EQ(Fired(), 1u);
}

// The real clock: short waits bounded by a generous timeout.
class RealTimers : public ::testing::Test {
protected:
    void SetUp() override { DeviceClock::UseSystem(); }

    struct Signal {
        std::mutex mutex;
        std::condition_variable cv;
        int count = 0;
        std::thread::id thread;
        void Fire() {
            std::lock_guard lock(mutex);
            ++count;
            thread = std::this_thread::get_id();
            cv.notify_all();
        }
        // Returns true once at least n calls were made, or false after ten seconds. The count is
        // tested before waiting, so a Fire that came first is not missed.
        bool WaitFor(int n) {
            std::unique_lock lock(mutex);
            return cv.wait_for(lock, 10s, [&] { return count >= n; });
        }
        int Count() {
            std::lock_guard lock(mutex);
            return count;
        }
    };
};

TEST_F(RealTimers, FiresOnItsWorkerThread) {
    Signal signal;
    WorkerTimer timer(20ms, [&] { signal.Fire(); });
    const int64_t started = DeviceClock::MonotonicMicros();
    timer.Start();
    ASSERT_TRUE(signal.WaitFor(1));
    // Only the lower bound is checked, since a busy machine may delay the worker by any amount.
    EXPECT_GE(DeviceClock::MonotonicMicros() - started, 20'000);
    EXPECT_NE(signal.thread, std::this_thread::get_id());
    // WaitFor can return while the callback is still finishing, so the timer must already count as
    // disabled when the callback begins.
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(RealTimers, StoppedTimerStaysSilentWhileALaterOneFires) {
    Signal stopped, witness;
    WorkerTimer cancelled(30ms, [&] { stopped.Fire(); });
    WorkerTimer later(150ms, [&] { witness.Fire(); });
    cancelled.Start();
    later.Start();
    cancelled.Stop();
    // The witness is due 120 ms after the cancelled timer would have been, so its firing shows
    // that the cancelled deadline has gone by without waiting for a fixed time.
    ASSERT_TRUE(witness.WaitFor(1));
    EXPECT_EQ(stopped.Count(), 0);
}

TEST_F(RealTimers, ReturningToTheRealClockFiresSimulatedTimers) {
    Signal signal;
    DeviceClock::Simulate(DateTime(2024, 5, 1, DateTimeKind::Utc), TimeSpan::Zero());
    WorkerTimer timer(50ms, [&] { signal.Fire(); });
    timer.Start();
    DeviceClock::Advance(TimeSpan::FromMilliseconds(10));
    EXPECT_EQ(signal.Count(), 0);
    // The timer has used 10 of its 50 ms. The switch must set its worker waiting on real time, or
    // it would wait for an Advance that never comes.
    DeviceClock::UseSystem();
    EXPECT_TRUE(signal.WaitFor(1));
}

TEST_F(RealTimers, ConcurrentStartsAndSelfRestartsAreSafe) {
    Signal signal;
    std::unique_ptr<WorkerTimer> timer;
    timer = std::make_unique<WorkerTimer>(1ms, [&] {
        signal.Fire();
        // The 200 outside starts may merge into a single firing, as each one postpones the last.
        // Restarting until the count is five makes the wait below succeed even then.
        if (signal.Count() < 5) timer->Start();
    });
    std::vector<std::thread> starters;
    for (int i = 0; i < 4; ++i)
        starters.emplace_back([&] {
            for (int k = 0; k < 50; ++k) timer->Start();
        });
    // The starters use the timer through the shared pointer, so they must end before it is reset.
    for (auto& t : starters) t.join();
    EXPECT_TRUE(signal.WaitFor(5));
    timer.reset();   // joins the worker
    EXPECT_GE(signal.Count(), 5);
}

TEST(DeviceClockModes, SimulatedClockStandsStillAndMovesOnAdvance) {
    DeviceClock::Simulate(DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc), TimeSpan(-5, 0, 0));
    EXPECT_TRUE(DeviceClock::IsSimulated());
    const int64_t mono = DeviceClock::MonotonicMicros();
    EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2024-05-01 08:00:00.0000000");
    // The local reading is UTC plus the offset: 08:00 - 5 h = 03:00.
    EXPECT_EQ(DeviceClock::Now().ToString(), "2024-05-01 03:00:00.0000000");
    EXPECT_EQ(DeviceClock::UtcOffset(), TimeSpan(-5, 0, 0));
    EXPECT_EQ(DeviceClock::MonotonicMicros(), mono);

    DeviceClock::Advance(TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2024-05-01 08:00:01.5000000");
    EXPECT_EQ(DeviceClock::MonotonicMicros(), mono + 1'500'000);

    // A wall-clock jump leaves the monotonic time alone.
    DeviceClock::SetUtcNow(DateTime(2030, 1, 1, DateTimeKind::Utc));
    EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2030-01-01 00:00:00.0000000");
    EXPECT_EQ(DeviceClock::MonotonicMicros(), mono + 1'500'000);
    DeviceClock::SetUtcNow(DateTime(2030, 1, 1, 1, 0, 0, DateTimeKind::Local));   // local, at -05:00
    EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2030-01-01 06:00:00.0000000");

    // Changing the offset moves only the local reading: 06:00 UTC is now shown as 06:00 + 9:30 =
    // 15:30.
    DeviceClock::SetUtcOffset(TimeSpan(9, 30, 0));
    EXPECT_EQ(DeviceClock::Now().ToString(), "2030-01-01 15:30:00.0000000");
    EXPECT_EQ(DeviceClock::Now().Kind(), DateTimeKind::Local);

    DeviceClock::Advance(TimeSpan(-1, 0, 0));   // a negative step moves nothing
    EXPECT_EQ(DeviceClock::MonotonicMicros(), mono + 1'500'000);
    DeviceClock::UseSystem();
}

TEST(DeviceClockModes, RealClockAndMonotonicContinuity) {
    DeviceClock::Simulate(DateTime(2024, 5, 1, DateTimeKind::Utc), TimeSpan::Zero());
    DeviceClock::Advance(TimeSpan(10, 0, 0));   // ten simulated hours ahead of the real steady clock
    const int64_t simulated = DeviceClock::MonotonicMicros();
    DeviceClock::UseSystem();
    EXPECT_FALSE(DeviceClock::IsSimulated());
    // The simulated count ran ten hours ahead, so the real one has to continue from there; a step
    // back would leave running timers waiting ten hours too long.
    EXPECT_GE(DeviceClock::MonotonicMicros(), simulated);

    const auto logs = LogCapture::Start();
    DeviceClock::Advance(TimeSpan::FromSeconds(1));
    DeviceClock::SetUtcNow(DateTime(2000, 1, 1, DateTimeKind::Utc));
    // Both calls work only on a simulated clock. Here they log two warnings between them, and the
    // comparison with the system clock below would fail if the jump to 2000 had taken effect.
    EXPECT_EQ(logs->Count(LogLevel::Warning), 2);
    logs->Stop();

    // The real wall clock: after 2020 and in step with the system clock.
    const auto system = std::chrono::system_clock::now();
    const int64_t systemSeconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
    const DateTime utc = DeviceClock::UtcNow();
    // Ticks do not count from 1970, so the epoch's own ticks are subtracted before dividing down
    // to seconds.
    const int64_t unixSeconds = (utc.Ticks() - DateTime(1970, 1, 1).Ticks()) / TimeSpan::TicksPerSecond;
    EXPECT_NEAR(double(unixSeconds), double(systemSeconds), 60.0);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // Now and UtcNow are read at different moments, hence the tolerance of a few seconds.
    EXPECT_NEAR((DeviceClock::Now() - utc - DeviceClock::UtcOffset()).TotalSeconds(), 0.0, 5.0);
}

TEST(DeviceClockModes, ReadersOnOtherThreadsWhileTheClockMoves) {
    DeviceClock::Simulate(DateTime(2024, 5, 1, DateTimeKind::Utc), TimeSpan::Zero());
    std::atomic<bool> done{false};
    std::thread reader([&] {
        int64_t last = 0;
        while (!done) {
            const int64_t now = DeviceClock::MonotonicMicros();
            // A reader may see the same value twice but not a smaller one, even while another
            // thread is in Advance.
            EXPECT_GE(now, last);
            last = now;
            (void)DeviceClock::Now();
        }
    });
    for (int i = 0; i < 1000; ++i) DeviceClock::Advance(TimeSpan::FromMilliseconds(1));
    done = true;
    // Joined before the mode changes, so the reader sees the simulated clock only.
    reader.join();
    DeviceClock::UseSystem();
}

}  // namespace
