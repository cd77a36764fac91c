/*
 * Steps an engine in quarter-second frames and counts how often the callbacks registered with
 * TimersManager fire. A timer is found again through its callback, so the tests register with one
 * TimerCallback and query, pause or clear with another equal one. A timer fires on the first frame
 * whose time is past its interval, not on the frame that just reaches it, and the frame counts in
 * the tests depend on that. Two further groups need no running frames: one advances a Timer by
 * hand, the other turns time spans into countdown text through a registered text source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/clock/LocalizedTextSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shell/timers/TimersManager.h"

namespace {

using bm::Timer;
using bm::TimerCallback;
using bm::TimersManager;

// Counts its firings; its member functions are the callbacks the tests register.
class Counter : public eng::Component {
public:
    int fired = 0;
    // A second count lets a test tell two callbacks of the same owner apart.
    int other = 0;
    void Fire() { ++fired; }
    void Other() { ++other; }
};

class TimersWorld : public ::testing::Test {
protected:
    void SetUp() override {
        manager = eng::GameObject::Create("Timers")->AddComponent<TimersManager>();
        counter = eng::GameObject::Create("Owner")->AddComponent<Counter>();
    }
    // Each call builds a new callback. Queries still find the timer because the target and the
    // method identify it, not the object passed in.
    TimerCallback Fire() const { return TimerCallback::Method(counter, &Counter::Fire); }
    TimerCallback Other() const { return TimerCallback::Method(counter, &Counter::Other); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    // A quarter of a second is exact in binary floating point, so four frames add up to exactly 1
    // s and the boundary tests do not depend on rounding.
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.25}};
    TimersManager* manager = nullptr;
    Counter* counter = nullptr;
};

TEST_F(TimersWorld, OneShotFiresOnceOnTheFirstFramePastItsIntervalAndIsGone) {
    manager->SetTimer(counter, 1.f, Fire());
    Frames(4);   // exactly 1 s: not past it yet
    EXPECT_EQ(counter->fired, 0);
    EXPECT_TRUE(manager->IsTimerActive(Fire()));
    // The fifth frame brings the time to 1.25 s, the first value greater than the interval.
    Frames(1);
    EXPECT_EQ(counter->fired, 1);
    EXPECT_FALSE(manager->IsTimerActive(Fire()));
    Frames(8);
    EXPECT_EQ(counter->fired, 1);
}

TEST_F(TimersWorld, RegisteringTheSameCallbackReplacesItsTimer) {
    manager->SetLoopableTimer(counter, 0.5f, Fire());
    manager->SetLoopableTimer(counter, 0.5f, Fire());
    manager->SetLoopableTimer(counter, 0.5f, Other());
    EXPECT_EQ(manager->TimerCount(), 2u);
    // The firings fall at 0.75, 1.25, 1.75 and 2.25 s, the first frames past each multiple of 0.5
    // s. Eight frames would end at exactly 2 s and give only three.
    Frames(9);   // 2.25 s: four intervals passed
    EXPECT_EQ(counter->fired, 4);
    EXPECT_EQ(counter->other, 4);
    EXPECT_TRUE(manager->IsTimerActive(Fire()));
    EXPECT_EQ(manager->Duration(Fire()), Timer::EndlessDuration);
}

TEST_F(TimersWorld, BadRegistrationsAreIgnored) {
    // Each registration breaks one precondition: a zero or negative interval, no owner, an empty
    // callback, no loops, and a Timer value with an empty callback.
    manager->SetTimer(counter, 0.f, Fire());
    manager->SetTimer(counter, -1.f, Fire());
    manager->SetTimer(nullptr, 1.f, Fire());
    manager->SetTimer(counter, 1.f, TimerCallback());
    Timer noLoops(1.f, 1, Fire());
    // The count is zeroed on the field, so the case does not depend on what the constructor does
    // with a zero.
    noLoops.m_LoopsCount = 0;
    manager->SetTimer(counter, noLoops);
    manager->SetTimer(counter, Timer(1.f, 1, TimerCallback()));
    EXPECT_EQ(manager->TimerCount(), 0u);
}

TEST_F(TimersWorld, CountedTimerGivenNoFiringsFiresOnce) {
    // Unlike a Timer value with a zero count, which is refused, this overload raises 0 to 1. Six
    // frames leave time for further firings, so a second one would show.
    manager->SetTimer(counter, 0.25f, 0u, Fire());
    EXPECT_EQ(manager->LoopsCount(Fire()), 1u);
    Frames(6);
    EXPECT_EQ(counter->fired, 1);
}

TEST_F(TimersWorld, DestroyedOwnerStopsItsTimerWithoutAnotherFiring) {
    auto* owner = eng::GameObject::Create("Short-lived");
    // The owner is not the callback's target: the counter lives on, so only the loss of the owner
    // can stop this timer.
    manager->SetLoopableTimer(owner, 0.25f, Fire());
    Frames(3);
    EXPECT_GT(counter->fired, 0);
    eng::Destroy(owner);
    Frames(1);   // the destroy takes effect at this frame's end
    // The count is taken after the frame of the destroy, since the timer may still fire in that
    // frame.
    const int atDestroy = counter->fired;
    Frames(1);
    EXPECT_FALSE(manager->IsTimerActive(Fire()));
    Frames(4);
    EXPECT_EQ(counter->fired, atDestroy);
}

TEST_F(TimersWorld, ApplicationPauseFreezesTimersUntilResume) {
    manager->SetTimer(counter, 1.f, Fire());
    Frames(2);
    engine.Pause(true);
    Frames(10);
    EXPECT_EQ(counter->fired, 0);
    EXPECT_FLOAT_EQ(manager->ElapsedTime(Fire()), 0.5f);
    engine.Pause(false);
    // The ten paused frames added nothing, so the time goes on from 0.5 s and reaches 1.25 s here.
    Frames(3);
    EXPECT_EQ(counter->fired, 1);
}

TEST_F(TimersWorld, PausedTimerDoesNotAdvance) {
    manager->SetTimer(counter, 1.f, Fire());
    manager->SetPaused(Fire(), true);
    Frames(8);
    EXPECT_TRUE(manager->IsTimerPaused(Fire()));
    EXPECT_FLOAT_EQ(manager->ElapsedTime(Fire()), 0.f);
    EXPECT_EQ(counter->fired, 0);
}

TEST_F(TimersWorld, CallbackThatClearsTimersDuringTheTickIsSafe) {
    Counter* c = counter;
    TimersManager* m = manager;
    manager->SetLoopableTimer(counter, 0.25f, TimerCallback::Named(counter, "clear", [c, m] {
        ++c->fired;
        // The key is rebuilt with an empty function, because the target and the name are what
        // match. The callback thus removes its own timer and adds another while the manager is in
        // the middle of its tick.
        m->ClearTimer(TimerCallback::Named(c, "clear", [] {}));
        m->SetTimer(c, 0.25f, TimerCallback::Method(c, &Counter::Other));
    }));
    Frames(4);
    EXPECT_EQ(counter->fired, 1);
    EXPECT_GE(counter->other, 1);
}

TEST_F(TimersWorld, QueriesWithoutATimerGiveTheirNeutralValues) {
    EXPECT_EQ(manager->Interval(Fire()), 0.f);
    EXPECT_EQ(manager->LoopsCount(Fire()), 0u);
    EXPECT_EQ(manager->CurrentLoopsCount(Fire()), 0u);
    EXPECT_EQ(manager->RemainingLoopsCount(Fire()), 0u);
    EXPECT_EQ(manager->Duration(Fire()), 0.f);
    // Times give -1 rather than 0, because 0 is a real answer for a timer that has not advanced
    // yet.
    EXPECT_EQ(manager->RemainingTime(Fire()), -1.f);
    EXPECT_EQ(manager->ElapsedTime(Fire()), -1.f);
    EXPECT_EQ(manager->CurrentCycleElapsedTime(Fire()), -1.f);
    EXPECT_EQ(manager->CurrentCycleRemainingTime(Fire()), -1.f);
    EXPECT_FALSE(manager->IsTimerPaused(Fire()));
    EXPECT_EQ(manager->GetTimerByName(Fire()), nullptr);
}

TEST_F(TimersWorld, DataTimersFireTheirEventAndMayRunWithoutEnd) {
    Timer described;
    described.m_Interval = 0.25f;
    described.m_InfiniteLoops = true;
    // This timer has no callback; its event alone makes it worth keeping.
    described.m_Event = std::make_shared<eng::Event<>>();
    int heard = 0;
    described.m_Event->Add([&] { ++heard; });
    Timer skipped;
    skipped.m_Interval = 0.f;
    manager->AddTimers(counter, {described, skipped});
    EXPECT_EQ(manager->TimerCount(), 1u);
    Frames(9);
    // The interval equals the frame, so the first frame only reaches 0.25 s and the other eight
    // each fire once.
    EXPECT_EQ(heard, 8);
}

TEST_F(TimersWorld, LongFrameCatchesUpOneFiringPerFrame) {
    manager->SetTimer(counter, 0.1f, 3u, Fire());
    Frames(1);   // 0.25 s spans two intervals
    EXPECT_EQ(counter->fired, 1);
    // By 0.5 s all three firings are due, yet only the second comes now. The third waits for the
    // next frame, and the timer stays alive until then.
    Frames(1);
    EXPECT_EQ(counter->fired, 2);
    Frames(1);
    EXPECT_EQ(counter->fired, 3);
    EXPECT_FALSE(manager->IsTimerActive(Fire()));
}

TEST(TimerValues, RemainingTimeAndClearingFollowTheLoops) {
    Timer counted(2.f, 3, TimerCallback::Named(nullptr, "x", [] {}));
    EXPECT_FLOAT_EQ(counted.Duration(), 6.f);
    // After 2.5 s one loop of 2 s is complete and 0.5 s of the second has run. That leaves 6 - 2.5
    // = 3.5 s in all and 2 - 0.5 = 1.5 s in this cycle.
    counted.UpdateTimer(2.5f);
    EXPECT_EQ(counted.CurrentLoopsCount(), 1u);
    EXPECT_FLOAT_EQ(counted.RemainingTime(), 3.5f);
    EXPECT_FLOAT_EQ(counted.CurrentCycleRemainingTime(), 1.5f);
    EXPECT_FALSE(counted.ShouldClear());
    Timer noCallback(1.f, 1, TimerCallback());
    EXPECT_TRUE(noCallback.ShouldClear());
}

// Keys read back as "<key>" so the joined pieces show their order.
class AngleTexts : public bm::LocalizedTextSource {
public:
    std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
};

struct SpanCase {
    const char* name;
    eng::TimeSpan span;
    const char* expected;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class CountdownText : public ::testing::TestWithParam<SpanCase> {
protected:
    void SetUp() override { bm::LocalizedTextSource::Register(std::make_shared<AngleTexts>()); }
    // The registration is static, so it is removed to keep the angle-bracket texts out of other
    // tests.
    void TearDown() override { bm::LocalizedTextSource::Register(nullptr); }
};

TEST_P(CountdownText, JoinsTheLocalisedPiecesOfTheSpan) {
    EXPECT_EQ(TimersManager::GetRemainingTimeForSpan(GetParam().span), GetParam().expected);
}

// The text holds two neighbouring units, starting with the largest that is not zero. 127 minutes
// give 02 hours and 07 minutes, padded to two digits; 27 hours give 1 day and 3 hours, unpadded,
// with another separator and a closing blank piece. Negative spans and those under a second give
// an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownText,
    ::testing::Values(
        SpanCase{"Negative", eng::TimeSpan::FromSeconds(-5), ""},
        SpanCase{"UnderOneSecond", eng::TimeSpan::FromSeconds(0.5), ""},
        SpanCase{"FiveMinutes", eng::TimeSpan::FromMinutes(5),
                 "<General_TimerPrefix>05<General_ShortMinutes><General_Separator>00<General_ShortSeconds>"},
        SpanCase{"TwoHoursSevenMinutes", eng::TimeSpan::FromMinutes(127),
                 "<General_TimerPrefix>02<General_ShortHours><General_Separator>07<General_ShortMinutes>"},
        SpanCase{"OneDayThreeHours", eng::TimeSpan::FromHours(27),
                 "<General_TimerPrefix>1<General_ShortDays><General_SeparatorJapan>3<General_ShortHours>"
                 "<General_SeparatorBlank>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
