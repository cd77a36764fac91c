/*
 * Drives tweens by hand, passing seconds to Update, and compares progress, value, state and
 * callback counts with worked numbers. Most tests build a shared config, wrap it in a linear tween
 * and let a recorder note what the update and finish callbacks were given. Two parameter tables
 * cover durations of zero or less and the ways to stop early. The exact float comparisons rely on
 * steps such as 0.5 of 2 seconds, whose fractions are exact in binary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/utils/Easings.h"
#include "framework/utils/Tween.h"

namespace {

using bm::Tween;

// Records what the callbacks saw.
struct Watch {
    // One entry is added per update callback, so the size doubles as the callback count.
    std::vector<float> progress;
    std::vector<float> values;
    int finishes = 0;
    // NaN equals nothing, so comparing this with an expected value fails if the finish callback
    // never ran.
    float valueAtFinish = NAN;

    // The callback captures this object's address, so the Watch must stay in place and outlive the
    // tween. The tests declare it before the tween, which makes it the later of the two to be
    // destroyed.
    Tween::Callback OnUpdate() {
        return [this](Tween& t) {
            progress.push_back(t.Progress);
            values.push_back(t.Value);
        };
    }
    Tween::Callback OnFinish() {
        return [this](Tween& t) {
            ++finishes;
            valueAtFinish = t.Value;
        };
    }
};

std::shared_ptr<Tween::Config> MakeConfig(float start, float end, float duration) {
    return std::make_shared<Tween::Config>("move", start, end, duration);
}

Tween LinearTween(const std::shared_ptr<Tween::Config>& config, Watch& watch) {
    return Tween(config, &bm::Easings::ComputeLinear, watch.OnUpdate(), watch.OnFinish());
}

// Half a second of two is progress 0.25, and 10 + 20 * 0.25 = 15. The fourth step lands exactly on
// the duration, so it gives one more update and the single finish.
TEST(Tween, TwoSecondLinearTweenInHalfSecondSteps) {
    Watch watch;
    Tween tween = LinearTween(MakeConfig(10.f, 30.f, 2.f), watch);
    for (int i = 0; i < 3; ++i) tween.Update(0.5f);
    EXPECT_EQ(watch.progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(watch.values, (std::vector<float>{15.f, 20.f, 25.f}));
    EXPECT_EQ(watch.finishes, 0);
    EXPECT_EQ(tween.CurrentState, Tween::State::Running);

    tween.Update(0.5f);
    EXPECT_EQ(watch.progress.size(), 4u);
    EXPECT_EQ(watch.progress.back(), 1.f);
    EXPECT_EQ(tween.Value, 30.f);
    EXPECT_EQ(watch.finishes, 1);
    // The finish callback must already see the end value, not the 25 of the step before.
    EXPECT_EQ(watch.valueAtFinish, 30.f);
    EXPECT_EQ(tween.CurrentState, Tween::State::Stopped);

    tween.Update(0.5f);   // a finished tween stays finished
    tween.Stop(Tween::StopAction::CompleteInterpolationAndCallFinish);
    EXPECT_EQ(watch.progress.size(), 4u);
    EXPECT_EQ(watch.finishes, 1);
}

// Deltas belong to the latest step and are not running totals: the 1 s step gives 1 / 2 = 0.5 and
// 8 * 0.5 = 4, where totals would read 0.75 and 6.
TEST(Tween, StepsReportTheirDeltas) {
    Watch watch;
    Tween tween = LinearTween(MakeConfig(0.f, 8.f, 2.f), watch);
    tween.Update(0.5f);
    EXPECT_FLOAT_EQ(tween.DeltaProgress, 0.25f);
    EXPECT_FLOAT_EQ(tween.DeltaValue, 2.f);
    tween.Update(1.f);
    EXPECT_FLOAT_EQ(tween.DeltaProgress, 0.5f);
    EXPECT_FLOAT_EQ(tween.DeltaValue, 4.f);
}

TEST(Tween, OvershootingStepEndsAtTheDuration) {
    Watch watch;
    Tween tween = LinearTween(MakeConfig(0.f, 1.f, 2.f), watch);
    tween.Update(5.f);
    // Time is cut back to the duration; the 3 seconds left over are dropped.
    EXPECT_EQ(tween.Time, 2.f);
    EXPECT_EQ(tween.Progress, 1.f);
    EXPECT_EQ(watch.finishes, 1);
}

struct ZeroCase {
    const char* label;
    float duration;
    float step;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.label; }

class ZeroDuration : public ::testing::TestWithParam<ZeroCase> {};

// Dividing time by duration would give 0 / 0 = NaN for a zero step on a zero duration. A duration
// of zero or less must instead count as complete on the first Update, whatever the step's sign,
// with one update at progress 1 and one finish.
TEST_P(ZeroDuration, CompletesAtFirstAdvanceWithProgressOne) {
    Watch watch;
    Tween tween = LinearTween(MakeConfig(2.f, 6.f, GetParam().duration), watch);
    tween.Update(GetParam().step);
    EXPECT_EQ(tween.CurrentState, Tween::State::Stopped);
    EXPECT_EQ(tween.Progress, 1.f);
    EXPECT_FALSE(std::isnan(tween.Value));
    EXPECT_EQ(tween.Value, 6.f);
    EXPECT_EQ(watch.finishes, 1);
    EXPECT_EQ(watch.progress, std::vector<float>{1.f});
    // Time stays at zero even for a duration of -1, so it is not simply set to the duration.
    EXPECT_EQ(tween.Time, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Table, ZeroDuration,
                         ::testing::Values(ZeroCase{"ZeroWithStep", 0.f, 0.1f}, ZeroCase{"ZeroWithZeroStep", 0.f, 0.f},
                                           ZeroCase{"ZeroWithNegativeStep", 0.f, -1.f},
                                           ZeroCase{"NegativeDuration", -1.f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.label); });

// 0.5 - 3 would put time at -2.5; it is held at 0, and going back to the start does not stop the
// tween.
TEST(Tween, NegativeStepNeverTakesTimeBelowZero) {
    Watch watch;
    Tween tween = LinearTween(MakeConfig(0.f, 1.f, 2.f), watch);
    tween.Update(0.5f);
    tween.Update(-3.f);
    EXPECT_EQ(tween.Time, 0.f);
    EXPECT_EQ(tween.Progress, 0.f);
    EXPECT_EQ(tween.Value, 0.f);
    EXPECT_EQ(tween.CurrentState, Tween::State::Running);
}

// What one stop action should leave behind when it cuts in after 0.5 s of a 2 s tween from 0 to
// 10, that is at value 2.5.
struct StopCase {
    const char* label;
    Tween::StopAction action;
    size_t updates;        // update callbacks, counting the one step before the stop
    int finishes;
    float valueAtFinish;   // NaN when no finish
    float valueAfter;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.label; }

class StopActions : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopActions, FinishOnceAsTheActionSays) {
    const StopCase& c = GetParam();
    Watch watch;
    Tween tween = LinearTween(MakeConfig(0.f, 10.f, 2.f), watch);
    tween.Update(0.5f);
    tween.Stop(c.action);
    // The repeated stop must change nothing: the counts below would be one higher if it called
    // back again.
    tween.Stop(c.action);
    EXPECT_EQ(tween.CurrentState, Tween::State::Stopped);
    EXPECT_EQ(watch.progress.size(), c.updates);
    EXPECT_EQ(watch.finishes, c.finishes);
    // The row without a finish holds NaN, which would fail an equality check even against itself.
    if (c.finishes > 0) {
        EXPECT_EQ(watch.valueAtFinish, c.valueAtFinish);
    }
    EXPECT_EQ(tween.Value, c.valueAfter);
    // Resume lifts a pause but must not revive a stopped tween.
    tween.Resume();
    EXPECT_EQ(tween.CurrentState, Tween::State::Stopped);
}

// Completing jumps from 2.5 to 10 and so makes a second update before the finish; the other two
// actions leave the value at 2.5. The labels become part of the test names, so they must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, StopActions,
    ::testing::Values(StopCase{"Complete", Tween::StopAction::CompleteInterpolationAndCallFinish, 2, 1, 10.f, 10.f},
                      StopCase{"CallFinish", Tween::StopAction::CallFinish, 1, 1, 2.5f, 2.5f},
                      StopCase{"DoNothing", Tween::StopAction::DoNothing, 1, 0, NAN, 2.5f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Tween, PausedTweenHoldsUntilResumed) {
    Watch watch;
    Tween tween = LinearTween(MakeConfig(0.f, 1.f, 2.f), watch);
    tween.Update(0.5f);
    tween.Pause();
    // This step is lost, not saved up: after resuming, the next half second leads to 0.5 and not
    // 0.75.
    tween.Update(0.5f);
    EXPECT_EQ(tween.Progress, 0.25f);
    EXPECT_EQ(watch.progress.size(), 1u);
    tween.Resume();
    tween.Update(0.5f);
    EXPECT_EQ(tween.Progress, 0.5f);
}

// Easing bends the value while Progress stays linear: 0.5 squared is 0.25, and 0.25 of 100 is 25.
// Null callbacks are accepted.
TEST(Tween, EasingShapesTheValue) {
    Tween tween(MakeConfig(0.f, 100.f, 2.f), &bm::Easings::ComputeEaseInQuad, nullptr, nullptr);
    tween.Update(1.f);
    EXPECT_FLOAT_EQ(tween.Progress, 0.5f);
    EXPECT_FLOAT_EQ(tween.Value, 25.f);
}

TEST(Tween, ConfigurationIsSharedWithTheCaller) {
    auto config = MakeConfig(0.f, 10.f, 2.f);
    Tween tween(config, &bm::Easings::ComputeLinear, nullptr, nullptr);
    // Changed after the tween was built, yet still used: half of 20 is 10, where a copied config
    // would give 5.
    config->EndValue = 20.f;
    tween.Update(1.f);
    EXPECT_FLOAT_EQ(tween.Value, 10.f);
    EXPECT_EQ(tween.CurrentConfig, config);
}

TEST(Tween, WithoutEasingTheProgressIsUsedAsIs) {
    Tween tween(MakeConfig(0.f, 10.f, 2.f), nullptr, nullptr, nullptr);
    tween.Update(0.5f);
    EXPECT_FLOAT_EQ(tween.Value, 2.5f);
}

TEST(TweenConfig, OwnerIdPrefixesTheKey) {
    eng::Object owner;
    const Tween::Config config(owner, "abc", 3.f, -1.f, 2.f, true);
    // The id is negative, so the key begins with a minus sign.
    EXPECT_LT(owner.GetInstanceID(), 0);
    EXPECT_EQ(config.UniqueId, std::to_string(owner.GetInstanceID()) + "abc");
    EXPECT_EQ(config.Id, "abc");
    EXPECT_EQ(config.Owner.Get(), &owner);
    // Length is the distance without its sign: from 3 down to -1 is 4.
    EXPECT_FLOAT_EQ(config.Length, 4.f);
    EXPECT_TRUE(config.UseUnscaledTime);

    const Tween::Config plain("MoveSmoothly", 0.f, 1.f, 0.5f);
    EXPECT_EQ(plain.Id, "MoveSmoothly");
    EXPECT_EQ(plain.UniqueId, "MoveSmoothly");
    EXPECT_FALSE(plain.Owner);
    EXPECT_FALSE(plain.UseUnscaledTime);
}

}  // namespace
