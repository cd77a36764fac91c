#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/engine/AnimationCurve.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

struct CurveCase {
    const char* what;
    float time;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const CurveCase& c) { return out << c.what << " at " << c.time; }

// Three keys with unequal tangents on both sides of the middle one, so a swap of in and out
// tangents, or a missing segment-length factor, changes the values between keys.
AnimationCurve ThreeKeys() {
    return AnimationCurve{Keyframe(0.f, 0.f, 0.f, 1.f), Keyframe(2.f, 1.f, -1.f, 0.5f), Keyframe(3.f, 4.f, 0.f, 0.f)};
}

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, FollowsHermiteSegmentsAndHoldsTheEnds) {
    const CurveCase c = GetParam();
    EXPECT_FLOAT_EQ(ThreeKeys().Evaluate(c.time), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluation,
    ::testing::Values(CurveCase{"far before the first key", -100.f, 0.f}, CurveCase{"just before the first key", -0.01f, 0.f},
                      CurveCase{"first key", 0.f, 0.f},
                      // s = 0.25 of a 2 s segment: 0.140625*2*1 + 0.15625*1 + (-0.046875)*2*(-1)
                      CurveCase{"quarter of the first segment", 0.5f, 0.53125f},
                      // s = 0.5: 0.125*2*1 + 0.5*1 + (-0.125)*2*(-1)
                      CurveCase{"middle of the first segment", 1.f, 1.f}, CurveCase{"middle key", 2.f, 1.f},
                      // s = 0.5 of a 1 s segment: 0.5*1 + 0.125*0.5 + 0.5*4
                      CurveCase{"middle of the second segment", 2.5f, 2.5625f}, CurveCase{"last key", 3.f, 4.f},
                      CurveCase{"after the last key", 3.01f, 4.f}, CurveCase{"far after the last key", 1e6f, 4.f}));

TEST(AnimationCurve, AnEmptyCurveGivesZeroAndOneKeyGivesItsValueEverywhere) {
    const AnimationCurve empty;
    const AnimationCurve single{Keyframe(2.f, 5.f, 3.f, -3.f)};
    for (const float t : {-10.f, 0.f, 2.f, 2.5f, 10.f}) {
        EXPECT_EQ(empty.Evaluate(t), 0.f) << t;
        EXPECT_EQ(single.Evaluate(t), 5.f) << t;
    }
}

TEST(AnimationCurve, HelpersGiveALineAnEaseAndAConstant) {
    const AnimationCurve line = AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 10.f, 2.f, 20.f);
    const AnimationCurve constant = AnimationCurve::Constant(0.f, 1.f, 7.f);
    const struct {
        float t, line, ease;
    } table[] = {
        {0.f, 2.f, 10.f}, {1.f, 2.f, 15.f},
        // Smoothstep between the ease's ends: 3s^2 - 2s^3 at s = 0.25 is 0.15625.
        {0.5f, 2.f, 11.5625f}, {1.5f, 3.f, 18.4375f}, {2.f, 4.f, 20.f}, {2.5f, 5.f, 20.f}, {3.f, 6.f, 20.f}, {4.f, 6.f, 20.f},
    };
    for (const auto& row : table) {
        EXPECT_FLOAT_EQ(line.Evaluate(row.t), row.line) << row.t;
        EXPECT_FLOAT_EQ(ease.Evaluate(row.t), row.ease) << row.t;
        EXPECT_EQ(constant.Evaluate(row.t), 7.f) << row.t;
    }
    // Flat at the ends: the first hundredth of the way moves far less than a hundredth.
    EXPECT_LT(ease.Evaluate(0.02f) - 10.f, 0.01f);
    // A line whose keys share one time stays finite.
    EXPECT_EQ(AnimationCurve::Linear(1.f, 2.f, 1.f, 6.f).Evaluate(1.f), 6.f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve{Keyframe(1.f, 10.f), Keyframe(0.f, 0.f)};
    EXPECT_EQ(curve.Keys().front().time, 0.f);
    EXPECT_EQ(curve.Evaluate(0.f), 0.f);
    EXPECT_EQ(curve.Evaluate(1.f), 10.f);

    EXPECT_EQ(curve.AddKey(0.5f, 20.f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 30.f), -1);   // a time already taken
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Evaluate(0.5f), 20.f);
    EXPECT_EQ(curve.AddKey(2.f, 1.f), 3);
    EXPECT_EQ(curve.Evaluate(5.f), 1.f);

    curve.RemoveKey(1);
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.f);   // flat tangents: halfway between 0 and 10
}

TEST(AnimationCurve, AnInfiniteTangentHoldsTheSegmentAsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve curve{Keyframe(0.f, 1.f, 0.f, inf), Keyframe(1.f, 5.f, 0.f, 0.f)};
    EXPECT_EQ(curve.Evaluate(0.5f), 1.f);
    EXPECT_EQ(curve.Evaluate(0.999f), 1.f);
    EXPECT_EQ(curve.Evaluate(1.f), 5.f);
}

TEST(AnimationCurve, ANaNTimeGivesTheFirstValue) {
    EXPECT_EQ(ThreeKeys().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.f);
}

}  // namespace
