/*
 * Starts coroutines on components, advances the engine one frame at a time with Step, and checks
 * when each one resumes, how it ends and whether its frame is destroyed. The routines report
 * through pointers to journals, counters and flags in the test body, which the test reads between
 * steps. Starting a routine runs it at once up to its first wait; later progress comes from Step.
 * FrameCount is 0 both before and during the first Step, so expected frame numbers are counted
 * from there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Sets a flag when the routine's frame is destroyed, however the routine ended.
struct FrameProbe {
    bool* gone;
    ~FrameProbe() { *gone = true; }
};

// Tags a journal entry with the current frame, for example "c2@0", so one comparison checks order
// and timing together.
std::string At(const char* what) { return std::string(what) + "@" + std::to_string(eng::Time::FrameCount()); }

enum class Kind { NextFrame, Seconds, Realtime, Until, EndOfFrame, Fixed };

// What a routine saw right after its wait. A frame of -1 means it has not resumed, and the
// stepping loop in ResumePoints relies on that.
struct Seen {
    int64_t frame = -1;
    int updates = -1;
    int lateUpdates = -1;
    float delta = -1.f;
};

// Passes run so far. Compared with the frame number they tell where in a frame a routine resumed:
// frame 1 with 2 updates and 1 late update lies between Update and LateUpdate.
struct Counters {
    int updates = 0;
    int lateUpdates = 0;
};

// Performs a single wait of the given kind and then takes a snapshot. Only Seconds and Realtime
// use the seconds argument. The Until condition is true from the start, so that case measures when
// the condition is first tested.
eng::Routine AwaitOnce(Kind kind, float seconds, const Counters* counters, Seen* seen) {
    switch (kind) {
        case Kind::NextFrame: co_await eng::NextFrame{}; break;
        case Kind::Seconds: co_await eng::WaitForSeconds{seconds}; break;
        case Kind::Realtime: co_await eng::WaitForSecondsRealtime{seconds}; break;
        case Kind::Until: co_await eng::WaitUntil{[] { return true; }}; break;
        case Kind::EndOfFrame: co_await eng::WaitForEndOfFrame{}; break;
        case Kind::Fixed: co_await eng::FixedStep{}; break;
    }
    seen->frame = eng::Time::FrameCount();
    seen->updates = counters->updates;
    seen->lateUpdates = counters->lateUpdates;
    seen->delta = eng::Time::DeltaTime();
}

// Counts 1 when started and one more per resume, so the count shows how many frames it lived
// through. It never ends by itself; its probe fires only when someone else destroys the frame.
eng::Routine Forever(int* steps, bool* frameGone) {
    FrameProbe probe{frameGone};
    for (;;) {
        ++*steps;
        co_await eng::NextFrame{};
    }
}

// Its child never finishes, so parentResumed can become true only if stopping the child wrongly
// lets the parent go on.
eng::Routine ForeverParent(int* steps, bool* parentGone, bool* childGone, bool* parentResumed) {
    FrameProbe probe{parentGone};
    co_await Forever(steps, childGone);
    *parentResumed = true;
}

eng::Routine Child(Journal* j) {
    j->push_back(At("c1"));
    co_await eng::NextFrame{};
    j->push_back(At("c2"));
}

// Has no wait; the co_return is what makes it a coroutine. It covers a child that is already done
// when its parent awaits it.
eng::Routine Instant(Journal* j) {
    j->push_back(At("i1"));
    co_return;
}

eng::Routine Parent(Journal* j) {
    j->push_back(At("p1"));
    co_await Instant(j);
    j->push_back(At("p2"));
    co_await Child(j);
    j->push_back(At("p3"));
    co_await eng::NextFrame{};
    j->push_back(At("p4"));
}

// With throwNow the exception leaves before any wait, thus within StartRoutine; otherwise it is
// thrown one resume later, within Step.
eng::Routine Throws(bool throwNow, bool* after) {
    if (!throwNow) co_await eng::NextFrame{};
    throw std::runtime_error("oops");
    *after = true;
}

eng::Routine ParentOfThrower(bool* parentAfter, bool* childAfter) {
    co_await Throws(false, childAfter);
    *parentAfter = true;
}

eng::Routine AwaitHandle(eng::RoutineHandle target, eng::RoutineStatus* result, int64_t* frame) {
    *result = co_await target;
    *frame = eng::Time::FrameCount();
}

// The third increment is reached only if the routine is wrongly resumed after its component was
// disabled.
eng::Routine DisablesItself(eng::Component* self, int* progress) {
    ++*progress;
    self->SetEnabled(false);
    ++*progress;   // runs on to the next wait, like any code after a call
    co_await eng::NextFrame{};
    ++*progress;
}

eng::Routine FirstLine(bool* ran) {
    *ran = true;
    co_return;
}

// Adds no behaviour; it only gives routines a component to belong to.
class Host : public eng::Component {};

class Routines : public ::testing::Test {
protected:
    void TearDown() override { log->Stop(); }
    // Capture begins when the fixture is built, before the test body creates its engine.
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
};

// ---- resume points ----

struct ResumeCase {
    const char* name;
    Kind kind;
    float seconds;
    double dt;
    Seen expected;   // frame, Update and LateUpdate passes already run in all, delta seen (-1: not checked)
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumePoints : public Routines, public ::testing::WithParamInterface<ResumeCase> {};

// The wait begins in the Start pass of frame 0, before that frame's Update. The hooks count
// passes, and the routine copies the counts when it resumes.
TEST_P(ResumePoints, WaitStartedInTheFirstStartPassResumesWhereExpected) {
    const ResumeCase& c = GetParam();
    eng::Engine engine({.stepped = true, .stepSeconds = c.dt});
    Counters counters;
    Seen seen;
    Hooks h;
    h.start = [&](eng::Component& self) { self.StartRoutine(AwaitOnce(c.kind, c.seconds, &counters, &seen)); };
    h.update = [&](eng::Component&) { ++counters.updates; };
    h.lateUpdate = [&](eng::Component&) { ++counters.lateUpdates; };
    eng::GameObject::Create("Host")->AddComponent<Recorder>("H", nullptr, h);
    // Stops at the first resume; the limit of 40 keeps a wait that never ends from hanging the
    // test. The longest row resumes in frame 15.
    for (int i = 0; i < 40 && seen.frame < 0; ++i) engine.Step();
    EXPECT_EQ(seen.frame, c.expected.frame);
    EXPECT_EQ(seen.updates, c.expected.updates);
    EXPECT_EQ(seen.lateUpdates, c.expected.lateUpdates);
    if (c.expected.delta >= 0.f) {
        EXPECT_FLOAT_EQ(seen.delta, c.expected.delta);
    }
}

// Timed rows resume in the first frame whose elapsed time reaches the wait: 0.25 s at 0.1 s per
// frame gives frame 3, and at 60 frames per second 0.25 * 60 = frame 15. The fixed step is 0.02 s:
// a 0.1 s frame holds one before its first Update, while 1/60 s (about 0.0167) is too short, so
// the step falls in frame 1, at about 0.033 s. In the fixed rows the delta seen is the fixed step,
// not the frame's.
INSTANTIATE_TEST_SUITE_P(
    Table, ResumePoints,
    ::testing::Values(
        ResumeCase{"NextFrame", Kind::NextFrame, 0.f, 0.1, {1, 2, 1, 0.1f}},
        ResumeCase{"Seconds", Kind::Seconds, 0.25f, 0.1, {3, 4, 3, -1.f}},
        ResumeCase{"SecondsOnTheFrameBoundary", Kind::Seconds, 0.3f, 0.1, {3, 4, 3, -1.f}},
        ResumeCase{"ZeroSecondsIsNextFrame", Kind::Seconds, 0.f, 0.1, {1, 2, 1, -1.f}},
        ResumeCase{"Realtime", Kind::Realtime, 0.25f, 0.1, {3, 4, 3, -1.f}},
        ResumeCase{"UntilIsFirstTestedNextFrame", Kind::Until, 0.f, 0.1, {1, 2, 1, -1.f}},
        ResumeCase{"EndOfFrameSameFrameAfterLateUpdate", Kind::EndOfFrame, 0.f, 0.1, {0, 1, 1, -1.f}},
        ResumeCase{"FixedStepBeforeTheFirstUpdate", Kind::Fixed, 0.f, 0.1, {0, 0, 0, 0.02f}},
        ResumeCase{"NextFrame60", Kind::NextFrame, 0.f, 1.0 / 60, {1, 2, 1, -1.f}},
        ResumeCase{"Seconds60", Kind::Seconds, 0.25f, 1.0 / 60, {15, 16, 15, -1.f}},
        ResumeCase{"Realtime60", Kind::Realtime, 0.25f, 1.0 / 60, {15, 16, 15, -1.f}},
        ResumeCase{"FixedStep60WaitsForTheFirstFullStep", Kind::Fixed, 0.f, 1.0 / 60, {1, 1, 1, 0.02f}},
        ResumeCase{"EndOfFrame60", Kind::EndOfFrame, 0.f, 1.0 / 60, {0, 1, 1, -1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float scale;
        int64_t scaledFrame;     // frame index of the resume; -1: never within 100 frames
        int64_t realtimeFrame;
    };
    // One second from before frame 0 at 0.1 s per frame.
    for (const Case c : {Case{1.f, 9, 9}, Case{0.5f, 19, 9}, Case{2.f, 4, 9}, Case{0.f, -1, 9}}) {
        // A new engine per row, so that each row counts its frames from 0 again.
        eng::Engine engine({.stepped = true, .stepSeconds = 0.1});
        eng::Time::SetTimeScale(c.scale);
        Counters counters;
        Seen scaled;
        Seen real;
        auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
        // Started before the first Step, so frame 0 counts in full. One second at scale 1 takes
        // ten frames of 0.1 s and ends in frame 9; at 0.5 twenty frames of 0.05 s end in frame 19;
        // at 2 five frames of 0.2 s end in frame 4.
        host->StartRoutine(AwaitOnce(Kind::Seconds, 1.f, &counters, &scaled));
        host->StartRoutine(AwaitOnce(Kind::Realtime, 1.f, &counters, &real));
        // At scale 0 the scaled clock stands still, and 100 frames without a resume stand for
        // never.
        for (int i = 0; i < 100; ++i) engine.Step();
        EXPECT_EQ(scaled.frame, c.scaledFrame) << "scale " << c.scale;
        EXPECT_EQ(real.frame, c.realtimeFrame) << "scale " << c.scale;
    }
}

// ---- nesting ----

TEST_F(Routines, ANestedRoutineRunsInlineAndResumesItsParentInTheSameStep) {
    eng::Engine engine;
    Journal j;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    const eng::RoutineHandle h = host->StartRoutine(Parent(&j));
    EXPECT_EQ(j, (Journal{"p1@0", "i1@0", "p2@0", "c1@0"})) << "runs at once up to the first wait";
    engine.Step();
    // The child's last line and the parent's next one carry the same frame: the end of a nested
    // routine costs its parent no extra frame.
    EXPECT_EQ(j, (Journal{"p1@0", "i1@0", "p2@0", "c1@0", "c2@0", "p3@0"}));
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Running);
    engine.Step();
    EXPECT_EQ(j.back(), "p4@1");
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Finished);
}

TEST_F(Routines, AWaiterOnAnotherRoutineResumesWhenItEndsEvenWhenStopped) {
    eng::Engine engine;
    auto* waiter = eng::GameObject::Create("Waiter")->AddComponent<Host>();
    auto* worker = eng::GameObject::Create("Worker")->AddComponent<Host>();
    int steps = 0;
    bool gone = false;
    const eng::RoutineHandle work = worker->StartRoutine(Forever(&steps, &gone));
    eng::RoutineStatus result = eng::RoutineStatus::Running;
    int64_t frame = -1;
    waiter->StartRoutine(AwaitHandle(work, &result, &frame));
    engine.Step();
    // The worker is still running, so the waiter has not gone past its wait.
    EXPECT_EQ(frame, -1);
    // Disabling the component stops its routine; the waiter sits on another object and is not
    // stopped with it, but receives Stopped as the result.
    worker->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(result, eng::RoutineStatus::Stopped);
    EXPECT_EQ(frame, 1);

    // An already finished routine continues the waiter at once.
    Journal j;
    // The worker is still disabled here. That does not keep a new routine from running, whereas an
    // inactive object does, as a later test shows.
    const eng::RoutineHandle done = worker->StartRoutine(Instant(&j));
    waiter->StartRoutine(AwaitHandle(done, &result, &frame));
    // No Step has run since the start, so the waiter must have passed its wait inside
    // StartRoutine.
    EXPECT_EQ(result, eng::RoutineStatus::Finished);
}

// ---- stopping ----

struct StopCase {
    const char* name;
    void (*stop)(eng::GameObject& parent, eng::GameObject& go, Host& host, const eng::RoutineHandle& h);
    int extraSteps;   // steps the routine still makes in the next frame (a destroy waits for the destroy pass)
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTriggers : public Routines, public ::testing::WithParamInterface<StopCase> {};

// A nested pair is used so that one stop has to tear down both frames, the child's and that of the
// parent waiting on it.
TEST_P(StopTriggers, StopTheRoutineDestroyItsFramesAndNeverResumeIt) {
    eng::Engine engine;
    auto* parent = eng::GameObject::Create("Parent");
    auto* go = eng::GameObject::Create("Go", parent);
    auto* host = go->AddComponent<Host>();
    int steps = 0;
    bool parentGone = false;
    bool childGone = false;
    bool parentResumed = false;
    const eng::RoutineHandle h = host->StartRoutine(ForeverParent(&steps, &parentGone, &childGone, &parentResumed));
    engine.Step();
    // One count from the start and one from the first Step.
    ASSERT_EQ(steps, 2);

    GetParam().stop(*parent, *go, *host, h);
    for (int i = 0; i < 5; ++i) engine.Step();
    // For a destroy this is 3: the object lives on until the destroy pass, so the routine is
    // resumed once more in the next frame. The other triggers act at once and leave it at 2,
    // however many steps follow.
    EXPECT_EQ(steps, 2 + GetParam().extraSteps);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(parentGone);
    EXPECT_FALSE(parentResumed) << "a stopped child does not resume its own parent";
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Stopped);
}

// Destroying takes effect late, disabling and stopping at once, which is why only the first three
// rows allow an extra step. The parent rows show that both effects reach routines on child
// objects.
INSTANTIATE_TEST_SUITE_P(
    Table, StopTriggers,
    ::testing::Values(
        StopCase{"ObjectDestroyed", [](auto&, auto& go, auto&, const auto&) { eng::Destroy(&go); }, 1},
        StopCase{"ComponentDestroyed", [](auto&, auto&, auto& host, const auto&) { eng::Destroy(&host); }, 1},
        StopCase{"ParentDestroyed", [](auto& parent, auto&, auto&, const auto&) { eng::Destroy(&parent); }, 1},
        StopCase{"ComponentDisabled", [](auto&, auto&, auto& host, const auto&) { host.SetEnabled(false); }, 0},
        StopCase{"ObjectDeactivated", [](auto&, auto& go, auto&, const auto&) { go.SetActive(false); }, 0},
        StopCase{"ParentDeactivated", [](auto& parent, auto&, auto&, const auto&) { parent.SetActive(false); }, 0},
        StopCase{"StopRoutine", [](auto&, auto&, auto& host, const auto& h) { host.StopRoutine(h); }, 0},
        StopCase{"StopAllRoutines", [](auto&, auto&, auto& host, const auto&) { host.StopAllRoutines(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ReenablingDoesNotRestartAStoppedRoutine) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    int steps = 0;
    bool gone = false;
    host->StartRoutine(Forever(&steps, &gone));
    host->SetEnabled(false);
    host->SetEnabled(true);
    engine.Step();
    // The single count dates from StartRoutine; enabling again neither resumes the old frame nor
    // starts a new one.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(gone);
}

TEST_F(Routines, ARoutineThatDisablesItsComponentRunsToItsNextWaitAndNoFurther) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    int progress = 0;
    const eng::RoutineHandle h = host->StartRoutine(DisablesItself(host, &progress));
    engine.Step();
    engine.Step();
    // Both increments happen inside StartRoutine: disabling does not cut off code that is already
    // running, it only prevents the resume after the wait.
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Stopped);
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAnErrorAndNeverRuns) {
    eng::Engine engine;
    auto* go = eng::GameObject::Create("Sleeping");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    bool ran = false;
    const eng::RoutineHandle h = host->StartRoutine(FirstLine(&ran));
    engine.Step();
    EXPECT_FALSE(ran);
    // The caller still gets a usable handle, which reports Stopped although no line of the routine
    // ran.
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Stopped);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "'Sleeping' is inactive"), 1);
}

// ---- failures ----

TEST_F(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    int steps = 0;
    bool gone = false;
    host->StartRoutine(Forever(&steps, &gone));
    bool after = false;
    const eng::RoutineHandle now = host->StartRoutine(Throws(true, &after));
    // The exception does not reach the caller of StartRoutine; it is turned into a Failed status
    // and a log line.
    EXPECT_EQ(now.Status(), eng::RoutineStatus::Failed);
    bool parentAfter = false;
    const eng::RoutineHandle nested = host->StartRoutine(ParentOfThrower(&parentAfter, &after));
    engine.Step();
    engine.Step();
    EXPECT_EQ(nested.Status(), eng::RoutineStatus::Failed);
    EXPECT_FALSE(after);
    EXPECT_FALSE(parentAfter) << "a failed child breaks off its parent";
    // One count from the start plus one for each of the two steps: the routine beside the failing
    // ones lost no frame.
    EXPECT_EQ(steps, 3);
    // One line for the immediate failure and one for the nested one. The nested failure passes
    // through two routines but is logged once.
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "Routine of Host failed: oops"), 2);
}

eng::Routine UntilThrows() {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which cannot serve as a condition.
    co_await eng::WaitUntil{[]() -> bool { throw std::runtime_error("bad predicate"); }};
}

TEST_F(Routines, AThrowingWaitConditionFailsTheRoutine) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    const eng::RoutineHandle h = host->StartRoutine(UntilThrows());
    // The condition is first tested during a step, not at the co_await, so the failure needs this
    // call to show.
    engine.Step();
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Failed);
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "bad predicate"), 1);
}

TEST_F(Routines, EngineTeardownDestroysSuspendedFrames) {
    // These stand outside the block below because the probes write to them while the engine is
    // being destroyed.
    int steps = 0;
    bool parentGone = false;
    bool childGone = false;
    bool resumed = false;
    {
        eng::Engine engine;
        eng::GameObject::Create("Host")->AddComponent<Host>()->StartRoutine(
            ForeverParent(&steps, &parentGone, &childGone, &resumed));
        engine.Step();
    }
    // Both routines were still waiting when the engine went, so only its teardown can have
    // destroyed their frames.
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

}  // namespace
