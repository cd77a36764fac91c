/*
 * Checks easing curves as a table, then runs tweens and sequences frame by frame and compares
 * positions with values worked out by hand. Tweens are registered with a static player that the
 * engine's ticks advance, so nothing moves between calls to Step. Most expected numbers come from
 * frames times 0.05 s, less any delay, as a share of the duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

struct EaseCase {
    eng::Ease ease;
    float t;
    float expected;
};
// GoogleTest uses this to name a failing row; the ease prints as its enum number.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease) << " at " << c.t; }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, GivesTheCurveValue) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(eng::EaseValue(c.ease, c.t), c.expected, 1e-4f);
}

// Sine of 45 degrees, about 0.7071. It serves both sine curves at the midpoint, because the cosine
// there has the same value.
const float kSinQuarter = std::sin(std::numbers::pi_v<float> / 4.f);
// At 0.5, OutExpo is 1 - 2^-5 = 0.96875, InBack is about -0.088 and OutBack about 1.088. The rows
// at 0 and 1 check that the curves meet their ends exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseTable,
    ::testing::Values(EaseCase{eng::Ease::Linear, 0.3f, 0.3f}, EaseCase{eng::Ease::OutSine, 0.5f, kSinQuarter},
                      EaseCase{eng::Ease::InSine, 0.5f, 1.f - kSinQuarter}, EaseCase{eng::Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{eng::Ease::OutQuad, 0.5f, 0.75f}, EaseCase{eng::Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{eng::Ease::OutExpo, 0.5f, 1.f - 1.f / 32.f},
                      // Back dips below 0 on the way in and overshoots 1 on the way out.
                      EaseCase{eng::Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
                      EaseCase{eng::Ease::OutBack, 0.5f, 1.f + 0.25f * (2.70158f * -0.5f + 1.70158f)},
                      EaseCase{eng::Ease::OutBack, 1.f, 1.f}, EaseCase{eng::Ease::InExpo, 0.f, 0.f}));

// A stepped engine of 0.05 s frames and one interface element to move.
class TweenFixture : public ::testing::Test {
protected:
    void Step(int frames) {
        // The frame time is passed in, so results do not depend on the speed of the machine.
        for (int i = 0; i < frames; ++i) engine.Tick(0.05);
    }

    eng::Engine engine;
    eng::GameObject* go = eng::GameObject::Create("Panel");
    eng::RectTransform* rect = go->AddComponent<eng::RectTransform>();
};

TEST_F(TweenFixture, TweenReachesItsEaseValuesOnTime) {
    rect->anchoredPosition = {0, -200};
    eng::Tweens::AnchorPos(*rect, {0, 0}, 0.5f).SetEase(eng::Ease::Linear);
    // 5 frames are 0.25 s, half of the 0.5 s: -200 + 200 * 0.5 = -100.
    Step(5);
    EXPECT_NEAR(rect->anchoredPosition.y, -100.f, 1e-3f);
    Step(5);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.f, 1e-3f);
    EXPECT_EQ(eng::Tweens::PlayingCount(), 0);
}

TEST_F(TweenFixture, SequenceChainsFromEachStepsEndAndJoinsRunTogether) {
    auto* group = go->AddComponent<eng::CanvasGroup>();
    group->alpha = 0.f;
    rect->anchoredPosition = {0, -200};
    std::vector<double> calls;
    auto seq = eng::Tweens::NewSequence();
    // The timeline: first move and fade from 0 to 0.25 s, second move to 0.5 s, a pause to 1 s,
    // then the callback. Join starts with the step before it, so it adds nothing to the total of 1
    // s.
    seq.Append(eng::Tweens::AnchorPos(*rect, {0, 20}, 0.25f).SetEase(eng::Ease::Linear))
        .Join(eng::Tweens::Fade(*group, 1.f, 0.25f).SetEase(eng::Ease::Linear))
        .Append(eng::Tweens::AnchorPos(*rect, {0, 0}, 0.25f).SetEase(eng::Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back(eng::Time::TimeSinceStartup()); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Step(5);   // 0.25 s: the first step and the joined fade end together
    EXPECT_NEAR(rect->anchoredPosition.y, 20.f, 1e-3f);
    EXPECT_NEAR(group->alpha, 1.f, 1e-4f);
    Step(2);   // halfway through the second step, which starts from the first one's end
    // 0.35 s have passed, 0.1 s of them in the second step: 20 - 20 * (0.1 / 0.25) = 12.
    EXPECT_NEAR(rect->anchoredPosition.y, 12.f, 1e-3f);
    Step(3);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.f, 1e-3f);
    EXPECT_TRUE(calls.empty());
    // Frames 11 to 20 cover the pause, and the callback falls on the frame that reaches 1 s.
    Step(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.0, 1e-6);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, DelayHoldsTheStartAndCallbacksComeOnce) {
    int completes = 0;
    int steps = 0;
    rect->anchoredPosition = {0, 0};
    // The delay takes 4 frames and each loop 2, so the three loops end at 0.2 + 3 * 0.1 = 0.5 s,
    // on frame 10.
    eng::Tweens::AnchorPos(*rect, {100, 0}, 0.1f)
        .SetEase(eng::Ease::Linear)
        .SetDelay(0.2f)
        .SetLoops(3, eng::LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Exactly the length of the delay, so the element has not moved yet.
    Step(4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.f);
    Step(1);   // 0.05 s into the first loop
    EXPECT_NEAR(rect->anchoredPosition.x, 50.f, 1e-3f);
    Step(2);   // 0.05 s into the second loop, restarted from the captured start
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.f, 1e-3f);
    Step(10);
    // Step callbacks come once per loop, the last loop included, while the complete callback comes
    // once for the whole tween.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100.f);
}

TEST_F(TweenFixture, YoyoComesBackAndEndlessLoopsKeepGoing) {
    float value = 0.f;
    eng::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(2, eng::LoopType::Yoyo);
    // 16 frames are 0.8 s: 0.5 s out to 10, then 0.3 s of the 0.5 s back, which leaves 10 * (1 -
    // 0.6) = 4.
    Step(16);   // 0.3 s into the way back
    EXPECT_NEAR(value, 4.f, 1e-3f);
    Step(9);
    EXPECT_NEAR(value, 0.f, 1e-3f);

    float spin = 0.f;
    auto endless = eng::Tweens::To([&] { return spin; }, [&](float v) { spin = v; }, 1.f, 0.1f).SetLoops(-1);
    // 5 s is 50 times the loop length; with -1 loops the tween must still be active.
    Step(100);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenFixture, KillByIdStopsWithoutCallbacksAndCompleteJumpsToTheEnd) {
    int completes = 0;
    int kills = 0;
    rect->anchoredPosition = {0, 0};
    auto a = eng::Tweens::AnchorPos(*rect, {100, 0}, 1.f).SetId("move").OnComplete([&] { ++completes; });
    a.OnKill([&] { ++kills; });
    Step(2);
    // The position at the moment of the kill; five more frames must not change it.
    const float held = rect->anchoredPosition.x;
    EXPECT_EQ(eng::Tweens::Kill(eng::TweenId(std::string("move"))), 1);
    Step(5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, held);
    EXPECT_EQ(completes, 0);
    // A kill does run OnKill, once, but not OnComplete.
    EXPECT_EQ(kills, 1);

    eng::Tweens::AnchorPos(*rect, {-50, 0}, 1.f).OnComplete([&] { ++completes; });
    // The target object's id finds tweens made on it.
    EXPECT_EQ(eng::Tweens::KillTarget(*go, true), 1);
    // No frame has run since this tween was made, so the jump to -50 comes from the true passed to
    // KillTarget, which also runs OnComplete.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -50.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, SequenceIdKillsTheWholeSequence) {
    rect->anchoredPosition = {0, 0};
    auto seq = eng::Tweens::NewSequence().SetId(eng::IdOf(*go));
    // The id sits on the sequence and not on these two moves, so killing by it must stop the
    // running move and keep the waiting one from starting.
    seq.Append(eng::Tweens::AnchorPos(*rect, {10, 0}, 0.5f)).Append(eng::Tweens::AnchorPos(*rect, {20, 0}, 0.5f));
    EXPECT_EQ(eng::Tweens::PlayingCount(eng::IdOf(*go)), 1);   // the sequence plays its children
    Step(2);
    eng::Tweens::Kill(eng::IdOf(*go));
    const float held = rect->anchoredPosition.x;
    // 20 frames are 1 s, the full length of the sequence, enough for a surviving move to show
    // itself.
    Step(20);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, held);
    EXPECT_EQ(eng::Tweens::PlayingCount(), 0);
}

TEST_F(TweenFixture, DestroyingTheTargetEndsItsTweensSilently) {
    int completes = 0;
    eng::Tweens::AnchorPos(*rect, {100, 0}, 0.5f).OnComplete([&] { ++completes; });
    // One frame puts the tween under way, so the target is destroyed in the middle of the move.
    Step(1);
    eng::Destroy(go);
    Step(20);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(eng::Tweens::PlayingCount(), 0);
}

TEST_F(TweenFixture, TimeScaleHoldsScaledTweensOnly) {
    float scaled = 0.f;
    float unscaled = 0.f;
    eng::Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.5f).SetEase(eng::Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time; the one above it follows the time scale.
    eng::Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.5f)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true);
    eng::Time::SetTimeScale(0.f);
    // 0.25 s of real frame time is half of 0.5 s, so the unscaled value reaches 0.5 while the
    // scaled one stays at 0.
    Step(5);
    eng::Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, ZeroLengthTweenEndsAtItsFirstAdvance) {
    int completes = 0;
    rect->anchoredPosition = {0, 0};
    // With a duration of 0 there is no share of time to work out: a single frame must set the end
    // value and run the callback.
    eng::Tweens::AnchorPos(*rect, {7, 0}, 0.f).OnComplete([&] { ++completes; });
    Step(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 7.f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
