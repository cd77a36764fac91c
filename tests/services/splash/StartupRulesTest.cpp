/*
 * Checks the start-up rules as plain functions, without an engine: the consent region by time
 * offset, the fill of the splash bar, and the launches on which cross promotion is due.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "services/splash/StartupRules.h"

namespace bm {
namespace {

struct RegionCase {
    const char* name;
    int hours;
    int minutes;
    const char* userType;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class ConsentRegionByOffset : public ::testing::TestWithParam<RegionCase> {};

// Minutes are cut off before the comparison, so -2:30 counts as -2 and 3:45 as 3, both still
// inside the region. Rounding down instead would turn -2:30 into -3 and give "WW".
TEST_P(ConsentRegionByOffset, TakesTheWholeHoursTowardZero) {
    const RegionCase c = GetParam();
    const eng::TimeSpan offset(c.hours, c.minutes, 0);
    EXPECT_EQ(UserTypeFor(offset), c.userType);
    EXPECT_EQ(InConsentRegion(offset), std::string(c.userType) == "EU");
}

// The region runs from -2 to 3 inclusive, with -3 and 4 as the first hours outside. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Offsets, ConsentRegionByOffset,
                         ::testing::Values(RegionCase{"minus2", -2, 0, "EU"}, RegionCase{"zero", 0, 0, "EU"},
                                           RegionCase{"plus3", 3, 0, "EU"}, RegionCase{"minus3", -3, 0, "WW"},
                                           RegionCase{"plus4", 4, 0, "WW"}, RegionCase{"plus5h30", 5, 30, "WW"},
                                           RegionCase{"minus2h30", -2, -30, "EU"},
                                           RegionCase{"plus3h45", 3, 45, "EU"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BarCase {
    const char* name;
    float load;
    double elapsed;
    float lowest;
    float highest;
    float expected;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class SplashBar : public ::testing::TestWithParam<BarCase> {};

// The smaller of the load and elapsed / 10.01 is taken first and then clamped to the band. For
// 5.005 s the share is 0.5, below the load of 0.9 and inside 0.2 to 0.55, so 0.5 is shown.
TEST_P(SplashBar, ShowsTheSmallerOfLoadAndTimeWithinItsBand) {
    const BarCase c = GetParam();
    EXPECT_NEAR(SplashBarFill(c.load, c.elapsed, c.lowest, c.highest), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SplashBar,
    ::testing::Values(
        // A fast load cannot run ahead of the elapsed share of 10.01 s.
        BarCase{"timeHoldsAFastLoad", 0.9f, 2.002, 0.f, 1.f, 0.2f},
        // Past 10.01 s the load alone counts.
        BarCase{"loadAfterTenSeconds", 0.45f, 12.0, 0.f, 1.f, 0.45f},
        BarCase{"raisedToTheBandsLowest", 0.9f, 0.5, 0.3f, 0.65f, 0.3f},
        BarCase{"cutToTheBandsHighest", 0.9f, 9.0, 0.3f, 0.65f, 0.65f},
        BarCase{"insideTheBand", 0.9f, 5.005, 0.2f, 0.55f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrossPromoDue, ComesOnEveryThirdLaunchOnceTheTutorialIsFinished) {
    for (int sessions : {3, 6, 9}) EXPECT_TRUE(CrossPromoDue(1, sessions)) << sessions;
    for (int sessions : {1, 2, 4, 5, 7}) EXPECT_FALSE(CrossPromoDue(1, sessions)) << sessions;
    // While the first argument is 0 even the third and sixth launches stay without it.
    for (int sessions : {3, 6}) EXPECT_FALSE(CrossPromoDue(0, sessions)) << sessions;
}

}  // namespace
}  // namespace bm
