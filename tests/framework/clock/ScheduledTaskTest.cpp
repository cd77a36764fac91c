/*
 * Drives NTimeManager's task scheduling with hand-stepped frames, so minutes of waiting cost no
 * real time. A test hands a probe's action to ScheduleNewTask, moves the clock with StepSeconds
 * and then reads how often, when and on which thread the action ran. A task due in under a second
 * runs inside the scheduling call; a later one waits for a timer that fires during a frame.
 * Revoking goes by the action, not by a handle.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ClockTestSupport.h"
#include "framework/clock/NTimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using bm::NTimeManager;
using eng::DateTime;
using eng::TimeSpan;

// A stepped engine on the frozen device clock: timers fire as the frames move the clock.
class ScheduledTask : public clocktest::SteppedClockWorld {
protected:
    // Counts its runs and notes a run off the main thread or in the wrong frame.
    struct Probe {
        // Atomic, so that a run on a wrong thread is still counted properly and shows as a failed
        // check.
        std::atomic<int> runs{0};
        std::atomic<bool> offMain{false};
        DateTime lastRun;
        // Taken when the probe is built, so a probe has to be created on the thread that steps the
        // engine.
        std::thread::id main = std::this_thread::get_id();
        bm::Action action;
        Probe() {
            // The action holds a pointer to this probe, so the probe must outlive any frame in
            // which its task could still fire.
            action = [this] {
                if (std::this_thread::get_id() != main) offMain = true;
                lastRun = NTimeManager::CurrentTime();
                ++runs;
            };
        }
    };

    void StepSeconds(double seconds) {
        // Advances in half-second frames and rounds up: 0.7 seconds gives two ticks. The small
        // margin stops a value a hair above a multiple of 0.5 from adding a frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.5) engine->Tick(0.5);
    }
};

struct DueCase {
    const char* name;
    double secondsAhead;
};
void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class DueAtOnce : public ScheduledTask, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueAtOnce, RunsBeforeScheduleReturnsOnTheCallingThread) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(GetParam().secondsAhead));
    EXPECT_EQ(probe.runs, 1);
    EXPECT_FALSE(probe.offMain);
    // Steps past the due time to show that the immediate run left no timer behind to run the
    // action again.
    StepSeconds(5);
    EXPECT_EQ(probe.runs, 1);
}

// 0.999 still counts as due now, because the wait is cut to whole seconds and becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, DueAtOnce,
                         ::testing::Values(DueCase{"LongPast", -3600}, DueCase{"Now", 0}, DueCase{"PointFourAhead", 0.4},
                                           DueCase{"JustUnderASecond", 0.999}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledTask, LaterTaskRunsOnTheMainThreadOnceItsTimerFires) {
    Probe probe;
    const DateTime due = NTimeManager::CurrentTime().AddSeconds(90);
    clock->ScheduleNewTask(probe.action, due);
    EXPECT_EQ(probe.runs, 0);
    // Stops half a second short of the due time; the next two ticks carry the clock to 90.5.
    StepSeconds(89.5);
    EXPECT_EQ(probe.runs, 0);
    StepSeconds(1);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_FALSE(probe.offMain);
    EXPECT_GE(probe.lastRun, due);
    StepSeconds(120);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(ScheduledTask, WaitCountsWholeSecondsWithTheFractionDropped) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(1.9));
    // 1.9 is cut to a wait of 1 second, so the task has already run at 1.5, before its stated due
    // time.
    StepSeconds(1.5);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(ScheduledTask, TimerCountsRealTimeNotLaterOffsets) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(60));
    // Puts the game's time a day ahead, well past the due date. The timer must still need its 60
    // seconds: nothing at 30, one run by 61.
    NTimeManager::OverwriteCurrentTime(TimeSpan::FromDays(1));
    StepSeconds(30);
    EXPECT_EQ(probe.runs, 0);
    StepSeconds(31);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(ScheduledTask, RevokedTaskNeverRuns) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(10));
    clock->RemoveActiveTask(probe.action);
    StepSeconds(20);
    EXPECT_EQ(probe.runs, 0);
}

TEST_F(ScheduledTask, RevokingARescheduledActionCancelsTheLiveTask) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(5));
    StepSeconds(6);
    ASSERT_EQ(probe.runs, 1);

    // The first run is over, so the same action now has a finished task and a live one. Revoking
    // must reach the live one, which leaves the count at 1.
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(10));
    clock->RemoveActiveTask(probe.action);
    StepSeconds(20);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(ScheduledTask, RevokingAnActionScheduledTwiceCancelsBoth) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(10));
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(15));
    clock->RemoveActiveTask(probe.action);
    // Goes past both due times, 10 and 15, so a task that survived the single revoke would show.
    StepSeconds(20);
    EXPECT_EQ(probe.runs, 0);
}

TEST_F(ScheduledTask, RevokingOneActionLeavesAnotherAlone) {
    Probe kept;
    Probe revoked;
    clock->ScheduleNewTask(kept.action, NTimeManager::CurrentTime().AddSeconds(10));
    clock->ScheduleNewTask(revoked.action, NTimeManager::CurrentTime().AddSeconds(10));
    clock->RemoveActiveTask(revoked.action);
    clock->RemoveActiveTask(bm::Action([] {}));   // never scheduled: nothing happens
    StepSeconds(11);
    EXPECT_EQ(kept.runs, 1);
    EXPECT_EQ(revoked.runs, 0);
}

TEST_F(ScheduledTask, ActionScheduledTwiceRunsTwice) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(3));
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(6));
    // At 4 seconds only the first task is due; the next step reaches 7 and passes the second.
    StepSeconds(4);
    EXPECT_EQ(probe.runs, 1);
    StepSeconds(3);
    EXPECT_EQ(probe.runs, 2);
}

TEST_F(ScheduledTask, DestroyedClockDropsItsPendingTasks) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddSeconds(5));
    eng::Destroy(clock->gameObject());
    engine->Step();
    StepSeconds(10);
    // A new manager must not pick up what the destroyed one had pending.
    eng::GameObject::Create("Quarn")->AddComponent<NTimeManager>();
    StepSeconds(1);
    EXPECT_EQ(probe.runs, 0);
}

TEST_F(ScheduledTask, FarDateBeyondThe32BitTimerRangeStillWaits) {
    Probe probe;
    clock->ScheduleNewTask(probe.action, NTimeManager::CurrentTime().AddDays(30));
    StepSeconds(60);
    EXPECT_EQ(probe.runs, 0);
    // 30 days are 2,592,000,000 ms, more than a signed 32-bit count can hold (2,147,483,647); an
    // overflowed wait could fire early, which the 60 seconds above would show. Jumping the clock
    // then spares stepping through the month.
    eng::DeviceClock::Advance(TimeSpan::FromDays(30));
    engine->Step();
    EXPECT_EQ(probe.runs, 1);
}

}  // namespace
