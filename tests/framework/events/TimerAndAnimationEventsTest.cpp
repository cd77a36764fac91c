/*
 * Drives a timer component through real engine frames and compares the times at which its event is
 * raised with the time of the frame that called Play. The fixture's listener appends the engine
 * time to a list, and a second component on the same object runs test code from inside Update.
 * Frames last a quarter of a second, so the waits are whole numbers of frames and their times are
 * exact in binary. A table test at the end covers the index check of an event array.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "framework/events/AnimationEvents.h"
#include "framework/events/TimerTriggerEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// Runs a test's action in its Update, so that calls happen inside a frame as the game makes them.
class FrameHook : public eng::Component {
public:
    // Empty means that the frame does nothing; RunInFrame fills it for a single Update.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class TimerTriggerEventTest : public ::testing::Test {
protected:
    // The object is made inactive so that a test can set duration, loop and playOnStart before the
    // component goes live. A test that forgets SetActive(true) gets no frames from the hook
    // either.
    TimerTriggerEventTest() {
        go = eng::GameObject::Create("Timer");
        go->SetActive(false);
        timer = go->AddComponent<bm::TimerTriggerEvent>();
        hook = go->AddComponent<FrameHook>();
        timer->onTimerDone.Add([this] { raisedAt.push_back(eng::Time::TimeSinceStartup()); });
    }

    // Time of the frame in which `action` ran from an Update.
    double RunInFrame(std::function<void()> action) {
        // Stays -1 if the hook's Update never ran, for instance on an inactive object.
        double at = -1;
        hook->onUpdate = [&, action] {
            at = eng::Time::TimeSinceStartup();
            action();
            // Cleared last, because `action` lives in the closure that this assignment replaces.
            // Without it the action would run again in the following frames and restart the timer
            // each time.
            hook->onUpdate = nullptr;
        };
        engine.Step();
        return at;
    }

    // Declared first, so the engine exists before the constructor body creates objects and is
    // destroyed after the other members.
    eng::Engine engine{eng::Engine::Options{true, 0.25}};
    eng::GameObject* go = nullptr;
    bm::TimerTriggerEvent* timer = nullptr;
    FrameHook* hook = nullptr;
    std::vector<double> raisedAt;
};

// The 3 seconds of stepping leave room for two more raises after the one at 1.0, so a timer that
// looped by mistake would fail the size check. The second Play shows that a finished timer can be
// used again.
TEST_F(TimerTriggerEventTest, WithoutLoopRaisesOncePerPlay) {
    timer->duration = 1.f;
    go->SetActive(true);
    const double playedAt = RunInFrame([this] { timer->Play(); });
    engine.StepFor(3.0);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(raisedAt[0] - playedAt, 1.0);
    const double againAt = RunInFrame([this] { timer->Play(); });
    engine.StepFor(3.0);
    ASSERT_EQ(raisedAt.size(), 2u);
    EXPECT_DOUBLE_EQ(raisedAt[1] - againAt, 1.0);
}

TEST_F(TimerTriggerEventTest, LoopRaisesEveryDurationUntilStopped) {
    timer->duration = 0.5f;
    timer->loop = true;
    go->SetActive(true);
    const double playedAt = RunInFrame([this] { timer->Play(); });
    // Two seconds at 0.5 give raises at 0.5, 1.0, 1.5 and 2.0 after Play, the last one in the
    // final frame stepped.
    engine.StepFor(2.0);
    ASSERT_EQ(raisedAt.size(), 4u);
    for (size_t i = 0; i < raisedAt.size(); ++i) EXPECT_DOUBLE_EQ(raisedAt[i] - playedAt, 0.5 * double(i + 1));
    timer->Stop();
    engine.StepFor(2.0);
    EXPECT_EQ(raisedAt.size(), 4u);
}

TEST_F(TimerTriggerEventTest, ResponseCanEndTheLoop) {
    timer->duration = 0.5f;
    timer->loop = true;
    // Added after the fixture's listener, so the raise is recorded as well. The timer has to read
    // `loop` after its listeners have run; reading it earlier would start one more wait.
    timer->onTimerDone.Add([this] { timer->loop = false; });
    go->SetActive(true);
    RunInFrame([this] { timer->Play(); });
    engine.StepFor(3.0);
    EXPECT_EQ(raisedAt.size(), 1u);
}

TEST_F(TimerTriggerEventTest, PlayDuringAWaitRestartsIt) {
    timer->duration = 1.f;
    go->SetActive(true);
    RunInFrame([this] { timer->Play(); });
    engine.StepFor(0.25);   // half-way into the wait, counting the frame of the first Play
    // This Play falls in the frame 0.5 s after the first one. Had the first wait survived, there
    // would be a raise 0.5 s after the restart, and the count would be 2.
    const double restartedAt = RunInFrame([this] { timer->Play(); });
    engine.StepFor(3.0);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(raisedAt[0] - restartedAt, 1.0);
}

TEST_F(TimerTriggerEventTest, PlayOnStartStartsOnTheFirstFrame) {
    timer->duration = 0.5f;
    timer->playOnStart = true;
    go->SetActive(true);
    engine.Step();   // Start runs in this frame
    const double firstFrame = eng::Time::TimeSinceStartup();
    engine.StepFor(1.0);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(raisedAt[0] - firstFrame, 0.5);
}

TEST_F(TimerTriggerEventTest, DeactivationStopsTheWait) {
    timer->duration = 0.5f;
    timer->loop = true;
    go->SetActive(true);
    RunInFrame([this] { timer->Play(); });
    // Turning the object off and on again in one go, with no frame between, must still drop the
    // wait, and reactivation must not begin a new one.
    go->SetActive(false);
    go->SetActive(true);
    engine.StepFor(2.0);
    EXPECT_TRUE(raisedAt.empty());
}

TEST_F(TimerTriggerEventTest, ZeroTimeScaleHoldsTheWait) {
    timer->duration = 0.5f;
    go->SetActive(true);
    RunInFrame([this] { timer->Play(); });
    eng::Time::SetTimeScale(0.f);
    engine.StepFor(2.0);
    EXPECT_TRUE(raisedAt.empty());
    // The held wait goes on once time runs again: 1 second is enough for the 0.5 s timer, which
    // was neither lost nor raised twice.
    eng::Time::SetTimeScale(1.f);
    engine.StepFor(1.0);
    EXPECT_EQ(raisedAt.size(), 1u);
}

struct IndexCase {
    int index;
    std::vector<int> expected;   // counts of the three events afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << "index " << c.index; }

class AnimationEventsIndex : public ::testing::TestWithParam<IndexCase> {};

// Every event increments its own slot, so the vector shows which one was raised and not merely how
// many. Indexes 0 and 2 are the ends of the array; -1 and 3 lie just outside and must be ignored.
TEST_P(AnimationEventsIndex, InvokesOnlyAnEventInsideTheArray) {
    eng::Engine engine;
    auto* events = eng::GameObject::Create("Eater")->AddComponent<bm::AnimationEvents>();
    events->events.resize(3);
    std::vector<int> counts(3, 0);
    for (size_t i = 0; i < 3; ++i) events->events[i].Add([&counts, i] { ++counts[i]; });
    events->InvokeEvent(GetParam().index);
    EXPECT_EQ(counts, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationEventsIndex,
                         ::testing::Values(IndexCase{0, {1, 0, 0}}, IndexCase{2, {0, 0, 1}}, IndexCase{-1, {0, 0, 0}},
                                           IndexCase{3, {0, 0, 0}}, IndexCase{1000, {0, 0, 0}}));

}  // namespace
