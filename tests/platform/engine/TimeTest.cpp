/*
 * Checks the engine's clocks, its frame stepping and the posts to its main thread. A stepped
 * engine advances by a fixed amount per Step, which makes the expected times exact, while Tick
 * feeds in any elapsed time. Time's static readings come from the current engine, so each test
 * makes its own, and reads taken inside Update differ from those taken after Step because the
 * frame count moves on in between. The later tests cover the simulated device clock, the order of
 * posts and which engine counts as current.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerTimer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

using enginetest::Hooks;
using enginetest::Recorder;

namespace {

// One frame's readings as seen from Update.
struct FrameTimes {
    float delta;
    float unscaled;
    double time;
    double unscaledTime;
    int64_t frame;
};

// Reads the frame's times from inside Update.
void AttachTimeReader(std::vector<FrameTimes>& out) {
    Hooks h;
    // Keeps a reference to out, so the caller's vector must be alive for each step.
    h.update = [&out](eng::Component&) {
        // TimeSinceStartup goes into time because it is the scaled clock: it slows and stops with
        // the time scale, while UnscaledTime does not.
        out.push_back({eng::Time::DeltaTime(), eng::Time::UnscaledDeltaTime(), eng::Time::TimeSinceStartup(),
                       eng::Time::UnscaledTime(), eng::Time::FrameCount()});
    };
    eng::GameObject::Create("Clock")->AddComponent<Recorder>("Clock", nullptr, h);
}

TEST(Time, EachStepAdvancesDeltaTimeAndTheFrameCount) {
    eng::Engine engine({.stepped = true, .stepSeconds = 0.1});
    std::vector<FrameTimes> seen;
    AttachTimeReader(seen);
    for (int i = 0; i < 3; ++i) engine.Step();
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(seen[i].delta, 0.1f);
        EXPECT_FLOAT_EQ(seen[i].unscaled, 0.1f);
        // The step is added before Update runs, so frame 0 already reads 0.1, yet the frame count
        // still reads 0 there and goes up only afterwards.
        EXPECT_NEAR(seen[i].time, 0.1 * (i + 1), 1e-9);
        EXPECT_EQ(seen[i].frame, i);
    }
    EXPECT_EQ(eng::Time::FrameCount(), 3);
}

TEST(Time, TheTimeScaleScalesOnlyScaledTime) {
    eng::Engine engine({.stepped = true, .stepSeconds = 0.1});
    std::vector<FrameTimes> seen;
    AttachTimeReader(seen);
    eng::Time::SetTimeScale(0.5f);
    engine.Step();
    engine.Step();
    // At scale 0.5 two steps of 0.1 s give 0.05 each: 0.1 s of scaled time against 0.2 s unscaled.
    EXPECT_FLOAT_EQ(seen[1].delta, 0.05f);
    EXPECT_FLOAT_EQ(seen[1].unscaled, 0.1f);
    EXPECT_NEAR(seen[1].time, 0.1, 1e-9);
    EXPECT_NEAR(seen[1].unscaledTime, 0.2, 1e-9);
    // A negative scale is held at 0: frames go on, but scaled time stands at 0.1.
    eng::Time::SetTimeScale(-3.f);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.f);
    engine.Step();
    EXPECT_FLOAT_EQ(seen[2].delta, 0.f);
    EXPECT_NEAR(seen[2].time, 0.1, 1e-9);
}

TEST(Time, ALongFrameIsCappedForTheGameButNotForRealTime) {
    eng::Engine engine;
    // Of these 2 s the game sees at most 1/3 s, in the unscaled delta too; only
    // RealtimeSinceStartup takes the whole.
    engine.Tick(2.0);
    EXPECT_FLOAT_EQ(eng::Time::DeltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(eng::Time::UnscaledDeltaTime(), 1.f / 3.f);
    EXPECT_NEAR(eng::Time::TimeSinceStartup(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(eng::Time::RealtimeSinceStartup(), 2.0, 1e-9);
    engine.Tick(-1.0);   // a clock going back counts as no time
    EXPECT_FLOAT_EQ(eng::Time::DeltaTime(), 0.f);
}

struct FixedCase {
    double dt;
    float scale;
    int frames;
    int fixedSteps;
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.frames << " frames of " << c.dt << " s at scale " << c.scale; }

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FollowScaledTimeInStepsOfTwentyMilliseconds) {
    const FixedCase c = GetParam();
    eng::Engine engine({.stepped = true, .stepSeconds = c.dt});
    eng::Time::SetTimeScale(c.scale);
    // An impossible delta, so a fixed update that never ran cannot pass for one that did.
    float deltaInside = -1.f;
    Hooks h;
    // Inside a fixed update DeltaTime reads the fixed step, not the frame's own delta.
    h.fixedUpdate = [&](eng::Component&) { deltaInside = eng::Time::DeltaTime(); };
    auto* rec = eng::GameObject::Create("Physics")->AddComponent<Recorder>("P", nullptr, h);
    for (int i = 0; i < c.frames; ++i) engine.Step();
    EXPECT_EQ(rec->fixedUpdates, c.fixedSteps);
    if (c.fixedSteps > 0) {
        EXPECT_FLOAT_EQ(deltaInside, eng::Time::FixedDeltaTime);
    }
}

// Steps are scaled time divided by 0.02 s: ten frames of 0.1 s make 1 s and 50 steps, or 25 at
// half scale. What a frame leaves over carries on: 1/60 s is shorter than a step, yet 60 such
// frames still give 50. Three frames of 0.01 s reach one step with 0.01 s left, and scale 0 gives
// none.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(FixedCase{0.1, 1.f, 10, 50}, FixedCase{0.1, 0.5f, 10, 25},
                                           FixedCase{1.0 / 30, 1.f, 30, 50}, FixedCase{1.0 / 60, 1.f, 60, 50},
                                           FixedCase{0.01, 1.f, 3, 1}, FixedCase{0.1, 0.f, 10, 0}));

TEST(Time, TimeSinceLevelLoadRestartsOnASingleLoadOnly) {
    eng::Engine engine({.stepped = true, .stepSeconds = 0.1});
    eng::SceneManager::RegisterScene("A", 0, {});
    eng::SceneManager::RegisterScene("B", 1, {});
    engine.StepFor(1.0);
    EXPECT_NEAR(eng::Time::TimeSinceLevelLoad(), 1.0, 1e-5);

    auto additive = eng::SceneManager::LoadSceneAsync("B", eng::LoadSceneMode::Additive);
    engine.StepUntil([&] { return additive->isDone(); }, 10);
    // The additive load takes three frames of 0.1 s and does not restart the count: 1.0 + 0.3.
    EXPECT_NEAR(eng::Time::TimeSinceLevelLoad(), 1.3, 1e-5);

    auto single = eng::SceneManager::LoadSceneAsync("A", eng::LoadSceneMode::Single);
    engine.StepUntil([&] { return single->isDone(); }, 10);
    // Zero as soon as the single load is done; the next step brings it to 0.1.
    EXPECT_FLOAT_EQ(eng::Time::TimeSinceLevelLoad(), 0.f);
    engine.Step();
    EXPECT_NEAR(eng::Time::TimeSinceLevelLoad(), 0.1, 1e-5);
}

// The device clock is shared by the whole process, so TearDown hands it back to the system for the
// tests that follow.
class SimulatedDevice : public ::testing::Test {
protected:
    void SetUp() override { eng::DeviceClock::Simulate(start, eng::TimeSpan(0)); }
    void TearDown() override { eng::DeviceClock::UseSystem(); }
    const eng::DateTime start{2024, 3, 1, 12, 0, 0, eng::DateTimeKind::Utc};
};

TEST_F(SimulatedDevice, TheDeviceClockAndItsTimersFollowSteppedTime) {
    eng::Engine engine;   // 1/30 s per frame
    std::atomic<int> fired{0};
    eng::WorkerTimer timer(std::chrono::milliseconds(3000), [&] { ++fired; });
    timer.Start();
    // 89 frames of 1/30 s come to about 2.97 s, just short of the timer's 3 s; the 90th reaches
    // it.
    for (int i = 0; i < 89; ++i) engine.Step();
    EXPECT_EQ(fired.load(), 0);
    engine.Step();
    EXPECT_EQ(fired.load(), 1) << "3000 ms after the start, in the 90th frame";
    // An exact comparison: ninety steps of 1/30 s must not leave a rounding error in the clock.
    EXPECT_EQ(eng::DeviceClock::UtcNow(), start.AddSeconds(3.0));

    engine.Tick(10.0);   // a stall: the game sees 1/3 s, the wall clock all of it
    EXPECT_EQ(eng::DeviceClock::UtcNow(), start.AddSeconds(13.0));
}

TEST(MainThreadPosts, RunNextFrameInOrderAndAPostFromAPostWaitsAFrame) {
    eng::Engine engine;
    std::vector<std::string> ran;
    engine.PostToMainThread([&] {
        ran.push_back("a@" + std::to_string(eng::Time::FrameCount()));
        // Posted while the queue is being run, so it waits for the next frame, after b, instead of
        // joining this one.
        eng::Engine::Current()->PostToMainThread([&] { ran.push_back("c@" + std::to_string(eng::Time::FrameCount())); });
    });
    engine.PostToMainThread([&] { ran.push_back("b@" + std::to_string(eng::Time::FrameCount())); });
    EXPECT_TRUE(ran.empty());
    engine.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a@0", "b@0"}));
    engine.Step();
    EXPECT_EQ(ran.back(), "c@1");
}

TEST(MainThreadPosts, PostsFromOtherThreadsRunOnTheMainThread) {
    eng::Engine engine;
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                engine.PostToMainThread([&] { onMain += std::this_thread::get_id() == mainId ? 1 : 0; });
        });
    }
    // Joining first means all 4 x 50 posts are queued before the single Step.
    for (auto& t : threads) t.join();
    engine.Step();
    // A post adds 1 only when it runs on the main thread, so 200 shows both that none was lost and
    // that none ran elsewhere.
    EXPECT_EQ(onMain.load(), 200);
}

TEST(MainThreadPosts, AThrowingPostIsLoggedAndTheOthersRun) {
    auto log = eng::LogCapture::Start();
    eng::Engine engine;
    bool second = false;
    engine.PostToMainThread([] { throw std::runtime_error("post failed"); });
    // Queued behind the throwing post, so it runs only if the exception is caught for each post
    // separately.
    engine.PostToMainThread([&] { second = true; });
    engine.Step();
    EXPECT_TRUE(second);
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "post failed"), 1);
    log->Stop();
}

TEST(Stepping, StepForAndStepUntilCountFrames) {
    eng::Engine engine;
    // A default step is 1/30 s, so one second is 30 frames.
    engine.StepFor(1.0);
    EXPECT_EQ(eng::Time::FrameCount(), 30);
    int calls = 0;
    // The condition would need more than 100 calls, so StepUntil gives up after its 5 frames and
    // returns false: 30 + 5 = 35.
    EXPECT_FALSE(engine.StepUntil([&] { return ++calls > 100; }, 5));
    EXPECT_EQ(eng::Time::FrameCount(), 35);
    // Stops as soon as the condition holds, after 2 of the 5 frames allowed.
    EXPECT_TRUE(engine.StepUntil([] { return eng::Time::FrameCount() >= 37; }, 5));
    EXPECT_EQ(eng::Time::FrameCount(), 37);
}

TEST(Stepping, TheRealClockGivesPositiveDeltas) {
    eng::Engine engine({.stepped = false, .stepSeconds = 0.002});
    engine.Step();
    engine.Step();
    EXPECT_GT(eng::Time::UnscaledDeltaTime(), 0.f);
    EXPECT_GT(eng::Time::RealtimeSinceStartup(), 0.0);
}

TEST(Stepping, TimeReadsNeutralWithoutAnEngine) {
    // An engine left alive by an earlier test would fail here.
    EXPECT_EQ(eng::Engine::Current(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::DeltaTime(), 0.f);
    // The neutral scale is 1, not 0 like the other readings.
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.f);
    EXPECT_EQ(eng::Time::FrameCount(), 0);
}

}  // namespace

namespace {

TEST(Stepping, CurrentIsTheLiveEngineMadeLast) {
    auto first = std::make_unique<eng::Engine>();
    auto second = std::make_unique<eng::Engine>();
    EXPECT_EQ(eng::Engine::Current(), second.get());
    // Ending the older engine must leave Current on the newer one; only the end of that one makes
    // it null.
    first.reset();
    EXPECT_EQ(eng::Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(eng::Engine::Current(), nullptr);
}

}  // namespace
