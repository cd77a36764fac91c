/*
 * Compares two ways of reaching the same easing curves: by a dense code in EasingCurves, and by a
 * mode and type bit pair in Easings. One table lists each curve with its code, two reference
 * values and its flag value, and parameterised tests run both lookups against it. Other tests
 * cover the combinations that name no curve, unknown codes, and how single curves behave at their
 * ends. Everything is a plain function of its input, so no engine or setup is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/utils/EasingCurves.h"
#include "framework/utils/Easings.h"

namespace {

using bm::EasingCurves;
using bm::Easings;
using List = EasingCurves::List;

struct CurveCase {
    const char* name;
    // Rows stand in the order of the codes, and a test below checks that row i has code i, so a
    // new curve has to go in at its own position.
    List code;
    float at03;       // value at t = 0.3
    float at08;       // value at t = 0.8
    // The value is a type bit plus a mode bit: EaseInQuad is 16384 + 4 = 16388, its Out form adds
    // 8 and its InOut form 16. Curves without such forms use 2, as in Linear, 1024 + 2 = 1026.
    int32_t allValue; // member of Easings::All, 0 where the curve has none
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

// Reference values worked out in double precision from the curve formulas.
const CurveCase kCurves[] = {
    {"Linear", List::Linear, 0.3000000f, 0.8000000f, 1026},
    {"Quadratic", List::Quadratic, 0.8400000f, 0.6400000f, 2050},
    {"Clerp", List::Clerp, 0.3000000f, 0.8000000f, 0},
    {"Spring", List::Spring, 0.7614199f, 0.9723576f, 8194},
    {"EaseInQuad", List::EaseInQuad, 0.0900000f, 0.6400000f, 16388},
    {"EaseOutQuad", List::EaseOutQuad, 0.5100000f, 0.9600000f, 16392},
    {"EaseInOutQuad", List::EaseInOutQuad, 0.1800000f, 0.9200000f, 16400},
    {"EaseInCubic", List::EaseInCubic, 0.0270000f, 0.5120000f, 32772},
    {"EaseOutCubic", List::EaseOutCubic, 0.6570000f, 0.9920000f, 32776},
    {"EaseInOutCubic", List::EaseInOutCubic, 0.1080000f, 0.9680000f, 32784},
    {"EaseInQuart", List::EaseInQuart, 0.0081000f, 0.4096000f, 65540},
    {"EaseOutQuart", List::EaseOutQuart, 0.7599000f, 0.9984000f, 65544},
    {"EaseInOutQuart", List::EaseInOutQuart, 0.0648000f, 0.9872000f, 65552},
    {"EaseInQuint", List::EaseInQuint, 0.0024300f, 0.3276800f, 131076},
    {"EaseOutQuint", List::EaseOutQuint, 0.8319300f, 0.9996800f, 131080},
    {"EaseInOutQuint", List::EaseInOutQuint, 0.0388800f, 0.9948800f, 131088},
    {"EaseInSine", List::EaseInSine, 0.1089935f, 0.6909830f, 262148},
    {"EaseOutSine", List::EaseOutSine, 0.4539905f, 0.9510565f, 262152},
    {"EaseInOutSine", List::EaseInOutSine, 0.2061074f, 0.9045085f, 262160},
    {"EaseInExpo", List::EaseInExpo, 0.0078125f, 0.2500000f, 524292},
    {"EaseOutExpo", List::EaseOutExpo, 0.8750000f, 0.9960938f, 524296},
    {"EaseInOutExpo", List::EaseInOutExpo, 0.0312500f, 0.9921875f, 524304},
    {"EaseInCirc", List::EaseInCirc, 0.0460608f, 0.4000000f, 1048580},
    {"EaseOutCirc", List::EaseOutCirc, 0.7141428f, 0.9797959f, 1048584},
    {"EaseInOutCirc", List::EaseInOutCirc, 0.1000000f, 0.9582576f, 1048592},
    {"EaseInBounce", List::EaseInBounce, 0.0693750f, 0.6975000f, 2097156},
    {"EaseOutBounce", List::EaseOutBounce, 0.6806250f, 0.9400000f, 2097160},
    {"EaseInOutBounce", List::EaseInOutBounce, 0.0450000f, 0.8862500f, 2097168},
    {"EaseInBack", List::EaseInBack, -0.0801995f, 0.2941978f, 4194308},
    {"EaseOutBack", List::EaseOutBack, 0.9071323f, 1.0464506f, 4194312},
    {"EaseInOutBack", List::EaseInOutBack, -0.0788335f, 1.0925557f, 4194320},
    {"EaseInElastic", List::EaseInElastic, -0.0039062f, -0.1250000f, 8388612},
    {"EaseOutElastic", List::EaseOutElastic, 0.8750000f, 1.0019531f, 8388616},
    {"EaseInOutElastic", List::EaseInOutElastic, -0.0156250f, 0.9921875f, 8388624},
};

class EasingCurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurveTable, ValueByCodeMatchesFormula) {
    const CurveCase& c = GetParam();
    // The reference values are rounded to seven decimals and the curves are computed in float,
    // hence a tolerance instead of equality.
    EXPECT_NEAR(EasingCurves::GetEaseValue(c.code, 0.3f), c.at03, 2e-5f);
    EXPECT_NEAR(EasingCurves::GetEaseValue(c.code, 0.8f), c.at08, 2e-5f);
}

TEST_P(EasingCurveTable, FunctionByCodeIsTheSameCurve) {
    const CurveCase& c = GetParam();
    const EasingCurves::Function f = EasingCurves::GetEaseFunc(c.code);
    // The pointer is called in the next line, so a null has to end the test here.
    ASSERT_NE(f, nullptr);
    // Equality is exact, because both lookups must end in the same computation and not merely in a
    // similar one.
    for (float t : {0.f, 0.1f, 0.3f, 0.5f, 0.8f, 1.f}) EXPECT_EQ(f(t), EasingCurves::GetEaseValue(c.code, t)) << t;
}

class FlagTableCurve : public ::testing::TestWithParam<CurveCase> {};

// The curves that also have a member of Easings::All (all but Clerp).
std::vector<CurveCase> FlaggedCurves() {
    // A flag value of 0 marks a curve without a flag member; such rows would fail the lookup, so
    // they are left out.
    std::vector<CurveCase> out;
    for (const CurveCase& c : kCurves)
        if (c.allValue != 0) out.push_back(c);
    return out;
}

TEST_P(FlagTableCurve, HoldsTheSameCurveAsTheCode) {
    const CurveCase& c = GetParam();
    const auto ease = static_cast<Easings::All>(c.allValue);
    // A missing entry would answer -1 further down; checking the table first tells a gap apart
    // from a wrong curve.
    ASSERT_EQ(Easings::Functions.count(ease), 1u);
    for (float t : {0.f, 0.1f, 0.3f, 0.5f, 0.8f, 1.f})
        EXPECT_EQ(Easings::GetValue(ease, t), EasingCurves::GetEaseValue(c.code, t)) << t;
    // The mode and type split of the value finds the same curve.
    const auto mode = static_cast<Easings::Mode>(c.allValue & 30);
    // The mask 30 is 2 + 4 + 8 + 16, the mode bits. For 16388 it leaves mode 4, and the inverted
    // mask leaves type 16384.
    const auto type = static_cast<Easings::Type>(c.allValue & ~30);
    EXPECT_EQ(Easings::GetValue(mode, type, 0.3f), EasingCurves::GetEaseValue(c.code, 0.3f));
}

// The curve name becomes part of the test name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurveTable, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });
// The list is built during static initialisation. That works because kCurves stands earlier in the
// same file and is ready by then.
INSTANTIATE_TEST_SUITE_P(FlaggedCurves, FlagTableCurve, ::testing::ValuesIn(FlaggedCurves()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EasingTables, CodesAreDenseAndFlagTableHasThirtyThreeMembers) {
    EXPECT_EQ(std::size(kCurves), 34u);
    for (size_t i = 0; i < std::size(kCurves); ++i) EXPECT_EQ(static_cast<size_t>(kCurves[i].code), i);
    // One fewer than the codes, since Clerp has no flag member.
    EXPECT_EQ(Easings::Functions.size(), 33u);
    // The sum of all type bits from 1024 to 8388608, with 4096 left out because no type uses it.
    EXPECT_EQ(static_cast<int32_t>(Easings::Type::Everything), 16772096);
    EXPECT_EQ(static_cast<int32_t>(Easings::Mode::Everything), 30);
}

struct FlagCase {
    Easings::Mode mode;
    Easings::Type type;
    float time;
    float expected;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode) << " type " << static_cast<int>(c.type) << " at " << c.time; }

class EasingFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(EasingFlags, ModeAndTypeCombineOrGiveMinusOne) {
    const FlagCase& c = GetParam();
    // A pair that names no curve gives -1, for example Basic with Quad or In with Linear.
    EXPECT_FLOAT_EQ(Easings::GetValue(c.mode, c.type, c.time), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EasingFlags,
    ::testing::Values(FlagCase{Easings::Mode::In, Easings::Type::Quad, 0.5f, 0.25f},
                      FlagCase{Easings::Mode::Out, Easings::Type::Quad, 0.5f, 0.75f},
                      FlagCase{Easings::Mode::Basic, Easings::Type::Linear, 0.4f, 0.4f},
                      FlagCase{Easings::Mode::Basic, Easings::Type::Quad, 0.5f, -1.f},
                      FlagCase{Easings::Mode::In, Easings::Type::Linear, 0.5f, -1.f},
                      FlagCase{Easings::Mode::Basic, Easings::Type::Nothing, 0.5f, -1.f},
                      FlagCase{Easings::Mode::Nothing, Easings::Type::Nothing, 0.5f, -1.f},
                      FlagCase{Easings::Mode::Everything, Easings::Type::Everything, 0.5f, -1.f},
                      FlagCase{Easings::Mode::InOut, Easings::Type::Elastic, 1.f, 1.f}));

TEST(EasingTables, UnknownCodesGiveNeutralAnswers) {
    // The codes end at 33, so 34 is the first one past the end. By code the answer is 0 or a null
    // function, while the flag lookup answers -1, so callers must not mix up the two signals.
    EXPECT_EQ(EasingCurves::GetEaseValue(static_cast<List>(34), 0.5f), 0.f);
    EXPECT_EQ(EasingCurves::GetEaseValue(static_cast<List>(-1), 0.5f), 0.f);
    EXPECT_EQ(EasingCurves::GetEaseFunc(static_cast<List>(34)), nullptr);
    // 4096 is no type bit: Spring is 8192.
    EXPECT_EQ(Easings::GetValue(static_cast<Easings::All>(4096 + 4), 0.5f), -1.f);
    EXPECT_EQ(Easings::GetValue(static_cast<Easings::All>(0), 0.5f), -1.f);
}

TEST(EasingCurveEnds, ExpoNeverReachesItsEnds) {
    // The exponent runs from -10 to 0, so the In curve starts at 2^-10, about 0.001, and the Out
    // curve stops the same distance short of 1. Code that needs exact ends cannot rely on these
    // two.
    EXPECT_FLOAT_EQ(Easings::ComputeEaseInExpo(0.f), std::pow(2.f, -10.f));
    EXPECT_FLOAT_EQ(Easings::ComputeEaseOutExpo(1.f), 1.f - std::pow(2.f, -10.f));
}

TEST(EasingCurveEnds, ElasticCurvesHitTheirEndsExactly) {
    for (List code : {List::EaseInElastic, List::EaseOutElastic, List::EaseInOutElastic}) {
        // Unlike the exponential curves, these must give exactly 0 and 1, so the comparison allows
        // no rounding.
        EXPECT_EQ(EasingCurves::GetEaseValue(code, 0.f), 0.f);
        EXPECT_EQ(EasingCurves::GetEaseValue(code, 1.f), 1.f);
    }
}

TEST(EasingCurveEnds, ClampedAndOpenCurves) {
    // Linear holds its input between 0 and 1, whereas Clerp below passes 1.7 and -0.25 through
    // unchanged.
    EXPECT_EQ(Easings::ComputeLinear(1.5f), 1.f);
    EXPECT_EQ(Easings::ComputeLinear(-0.5f), 0.f);
    // This curve is a hump and not a ramp: 4t(1 - t) reaches 1 in the middle and is back at 0 when
    // t is 1, so an animation using it ends where it began.
    EXPECT_FLOAT_EQ(Easings::ComputeQuadratic(0.5f), 1.f);
    EXPECT_FLOAT_EQ(Easings::ComputeQuadratic(1.f), 0.f);
    EXPECT_FLOAT_EQ(Easings::ComputeSpring(1.f), 1.f);
    EXPECT_FLOAT_EQ(Easings::ComputeSpring(0.f), 0.f);
    EXPECT_EQ(EasingCurves::GetEaseValue(List::Clerp, 1.7f), 1.7f);
    EXPECT_EQ(Easings::ComputeClerp(-0.25f), -0.25f);
}

TEST(EasingCurveEnds, BounceRunsFromZeroToOne) {
    EXPECT_FLOAT_EQ(Easings::ComputeEaseOutBounce(0.f), 0.f);
    EXPECT_NEAR(Easings::ComputeEaseOutBounce(1.f), 1.f, 1e-6f);
    EXPECT_NEAR(Easings::ComputeEaseInBounce(0.f), 0.f, 1e-6f);
    // The two halves meet here, the In part ending at 0.5 and the Out part starting from it.
    EXPECT_FLOAT_EQ(Easings::ComputeEaseInOutBounce(0.5f), 0.5f);
    // Each bounce lands on 1 at its limit.
    EXPECT_NEAR(Easings::ComputeEaseOutBounce(1.f / 2.75f), 1.f, 1e-5f);
}

TEST(EasingCurveEnds, PunchIsZeroAtBothEnds) {
    // A punch swings out and returns, so the amplitude must not show at either end.
    EXPECT_EQ(Easings::ComputePunch(2.f, 0.f), 0.f);
    EXPECT_EQ(Easings::ComputePunch(2.f, 1.f), 0.f);
    // Amplitude 2 is damped by 2^(-10 × 0.1) = 0.5 and multiplied by the sine of a third of a
    // turn, 0.866, because one swing lasts 0.3. The result is about 0.866.
    const float expected = 2.f * std::pow(2.f, -1.f) * std::sin(0.1f * 2.f * 3.14159265f / 0.3f);
    EXPECT_NEAR(Easings::ComputePunch(2.f, 0.1f), expected, 1e-6f);
    // Both classes offer the punch and must agree to the last bit.
    EXPECT_EQ(EasingCurves::ComputePunch(2.f, 0.1f), Easings::ComputePunch(2.f, 0.1f));
}

}  // namespace
