/*
 * Checks what happens to a waiting routine whose condition stops that very routine, and how long
 * the condition object itself lives. The conditions and a sentinel in the routine's frame write
 * into the shared `watch`, which is reset before each use and compared once `Engine::Step`
 * returns. The later tests count live copies of a capture to show that a predicate is released
 * both on resuming and when the engine goes away mid-wait. The assertions at the end fix at
 * compile time which callables `WaitUntil` accepts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace {

// What a wait condition saw of itself and of its routine's frame. Kept outside both, because a
// condition that stops its own routine must not read anything the stop may have freed.
struct Watch {
    int checks = 0;
    bool conditionGone = false;
    bool frameGone = false;
    bool conditionAliveAfterStop = false;
    bool frameAliveAfterStop = false;
    bool resumed = false;
};
Watch watch;

// Lives as a local in a coroutine frame, so its destructor marks the moment that frame is
// destroyed or its body ends.
struct FrameSentinel {
    ~FrameSentinel() { watch.frameGone = true; }
};

class Host : public eng::Component {};

using StopAction = void (*)(Host& host);

// The condition stops the routine it belongs to, then carries on and says yes.
eng::Routine StoppedByItsOwnCondition(Host* host, StopAction stop) {
    FrameSentinel sentinel;
    // The last copy of the condition going sets the flag; a capture only it holds tracks its life.
    std::shared_ptr<void> conditionLife(nullptr, [](void*) { watch.conditionGone = true; });
    // The shared pointer holds null but still has a control block, so its deleter runs when the
    // last copy goes. The captures are read before and during the stop; after it the lambda
    // touches nothing but the global `watch`.
    auto condition = [host, stop, conditionLife] {
        ++watch.checks;
        stop(*host);
        watch.conditionAliveAfterStop = !watch.conditionGone;
        watch.frameAliveAfterStop = !watch.frameGone;
        return true;
    };
    conditionLife.reset();   // the condition's copies hold it now
    // Passed by name, so the wait holds its own copy beside the local one. `conditionGone`
    // therefore needs both the wait and the frame to let go.
    co_await eng::WaitUntil{condition};
    watch.resumed = true;
}

struct StopCase {
    const char* name;
    StopAction stop;
};
// gtest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class WaitConditionStopsItsRoutine : public ::testing::TestWithParam<StopCase> {
protected:
    // `watch` is global and would otherwise carry one case's flags into the next.
    void SetUp() override { watch = Watch{}; }
    void TearDown() override { log->Stop(); }
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
};

TEST_P(WaitConditionStopsItsRoutine, KeepsTheConditionAndFrameUntilItReturnsAndNeverResumes) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    const eng::RoutineHandle h = host->StartRoutine(StoppedByItsOwnCondition(host, GetParam().stop));
    ASSERT_EQ(h.Status(), eng::RoutineStatus::Running);

    // Starting ran the body up to the wait without testing the condition, so `checks` goes from 0
    // to 1 in this step.
    engine.Step();   // the condition is first tested here
    EXPECT_EQ(watch.checks, 1);
    EXPECT_TRUE(watch.conditionAliveAfterStop) << "the running condition was destroyed under itself";
    EXPECT_TRUE(watch.frameAliveAfterStop) << "the routine's frame was destroyed while its condition ran";
    EXPECT_FALSE(watch.resumed) << "a stopped routine is never resumed, even when its condition says yes";
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Stopped);
    EXPECT_TRUE(watch.conditionGone) << "released once the condition returned";
    EXPECT_TRUE(watch.frameGone);

    // A further frame shows that the stopped routine is no longer polled: the count stays at 1.
    engine.Step();
    EXPECT_EQ(watch.checks, 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Exception), 0);
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// `StopCase`. Each name becomes part of a test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitConditionStopsItsRoutine,
    ::testing::Values(StopCase{"ObjectDeactivated", [](Host& h) { h.gameObject()->SetActive(false); }},
                      StopCase{"ComponentDisabled", [](Host& h) { h.SetEnabled(false); }},
                      StopCase{"StopAllRoutines", [](Host& h) { h.StopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

eng::Routine StoppedThenThrows(Host* host) {
    FrameSentinel sentinel;
    // The return type is spelled out because the body has no return statement and would otherwise
    // deduce void. Capturing just a raw pointer lets the lambda be given in place.
    co_await eng::WaitUntil{[host]() -> bool {
        host->StopAllRoutines();
        watch.frameAliveAfterStop = !watch.frameGone;
        throw std::runtime_error("condition failed after the stop");
    }};
    watch.resumed = true;
}

TEST(WaitConditionFailure, AConditionThatStopsAndThenThrowsIsLoggedAndLeavesTheRoutineStopped) {
    watch = Watch{};
    // Declared outside the engine's block, so the capture outlives the engine and also covers its
    // teardown.
    auto log = eng::LogCapture::Start();
    {
        eng::Engine engine;
        auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
        const eng::RoutineHandle h = host->StartRoutine(StoppedThenThrows(host));
        engine.Step();
        EXPECT_TRUE(watch.frameAliveAfterStop);
        EXPECT_TRUE(watch.frameGone);
        EXPECT_FALSE(watch.resumed);
        EXPECT_EQ(h.Status(), eng::RoutineStatus::Stopped) << "stopped first; the failure comes after";
        EXPECT_EQ(log->Count(eng::LogLevel::Exception, "condition failed after the stop"), 1);
    }
    log->Stop();
}

// ---- the predicate's own life ----

// Three references: too big for std::function's inline buffer, so the predicate lives on the heap.
eng::Routine WaitsOnThreeCounters(const int* a, const int* b, const int* c, int* resumedAt) {
    // The captures refer to the coroutine's own parameters, which live in its frame and stay valid
    // across the suspension.
    co_await eng::WaitUntil{[&a, &b, &c] { return *a + *b + *c >= 3; }};
    *resumedAt = *a + *b + *c;
}

TEST(WaitUntilPredicate, ALargePredicateGivenInPlaceIsOwnedOnceAndResumesTheRoutine) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    int a = 0, b = 0, c = 0, resumedAt = -1;
    const eng::RoutineHandle h = host->StartRoutine(WaitsOnThreeCounters(&a, &b, &c, &resumedAt));
    // Each pass tests the sum before raising it, so the steps see 0, 1 and 2 and the routine keeps
    // waiting. The step after the loop sees 3 and resumes it.
    for (int* counter : {&a, &b, &c}) {
        engine.Step();
        EXPECT_EQ(resumedAt, -1);
        ++*counter;
    }
    engine.Step();
    EXPECT_EQ(resumedAt, 3);
    EXPECT_EQ(h.Status(), eng::RoutineStatus::Finished);
}

int ownedCopies = 0;
// Counts live instances. A move adds one as well, because the moved-from object still runs its
// destructor; that way the count returns to zero when all are gone.
struct Counted {
    Counted() { ++ownedCopies; }
    Counted(const Counted&) { ++ownedCopies; }
    Counted(Counted&&) noexcept { ++ownedCopies; }
    ~Counted() { --ownedCopies; }
};

eng::Routine WaitsWithAnOwningPredicate(const bool* go, bool* resumed) {
    auto ready = [go, token = Counted{}] { return *go; };
    co_await eng::WaitUntil{ready};
    *resumed = true;
}

TEST(WaitUntilPredicate, AnOwningPredicatePassedByNameIsCopiedAndReleasedWithTheRoutine) {
    // The namespace-level `owning` below holds a `Counted` made at program start, so the count is
    // not zero until it is reset here.
    ownedCopies = 0;
    bool go = false;
    bool resumed = false;
    {
        eng::Engine engine;
        auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
        host->StartRoutine(WaitsWithAnOwningPredicate(&go, &resumed));
        EXPECT_EQ(ownedCopies, 2) << "the named lambda and the waiting copy";
        engine.Step();
        go = true;
        engine.Step();
        EXPECT_TRUE(resumed);
        EXPECT_EQ(ownedCopies, 0);

        // The second routine is still waiting when the block ends, so it is the engine's
        // destruction that must free both copies.
        resumed = false;
        go = false;
        host->StartRoutine(WaitsWithAnOwningPredicate(&go, &resumed));
        engine.Step();
    }
    EXPECT_FALSE(resumed);
    EXPECT_EQ(ownedCopies, 0) << "a routine torn down while waiting releases its predicate";
}

// The compiler mishandles temporaries that own something in a co_await operand, so such a predicate
// is refused at compile time; by name, or owning nothing, it is taken.
auto owning = [token = Counted{}] { return true; };
auto plain = [p = &ownedCopies] { return *p == 0; };
// A bare type stands for an rvalue in `is_constructible`, a reference type for a named object. The
// same lambda is thus refused as a temporary and taken by name.
static_assert(!std::is_constructible_v<eng::WaitUntil, decltype(owning)>);
static_assert(std::is_constructible_v<eng::WaitUntil, decltype(owning)&>);
static_assert(std::is_constructible_v<eng::WaitUntil, const decltype(owning)&>);
static_assert(std::is_constructible_v<eng::WaitUntil, decltype(plain)>);
static_assert(std::is_constructible_v<eng::WaitUntil, bool (*)()>);
static_assert(std::is_constructible_v<eng::WaitUntil, std::function<bool()>&>);
static_assert(!std::is_constructible_v<eng::WaitUntil, int>);

}  // namespace
