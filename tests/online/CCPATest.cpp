#include "online/CCPA.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CCPA;
using eng::EngineAnalytics;
using eng::PlayerPrefs;

class Privacy : public ::testing::Test {
protected:
    void SetUp() override { EngineAnalytics::ClearForTests(); }
    void TearDown() override { EngineAnalytics::ClearForTests(); }

    static void ExpectSwitches(bool on) {
        EXPECT_EQ(EngineAnalytics::Enabled(), on);
        EXPECT_EQ(EngineAnalytics::DeviceStatsEnabled(), on);
        EXPECT_EQ(EngineAnalytics::PerformanceReportingEnabled(), on);
    }

    eng::test::SaveFolderScope folder{"bm_privacy"};
};

struct FlagsCase {
    std::optional<int> age;   // nothing: never entered
    int gdprOut;
    int ccpaOut;
    bool gdpr;
    bool ccpa;
    bool minor;
};

class PrivacyFlags : public Privacy, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(PrivacyFlags, MinorByAgeOrByEitherOptOut) {
    const FlagsCase& c = GetParam();
    if (c.age) PlayerPrefs::SetInt(CCPA::PlayerAgeKey, *c.age);
    if (c.gdprOut >= 0) PlayerPrefs::SetInt(CCPA::GDPROutKey, c.gdprOut);
    if (c.ccpaOut >= 0) PlayerPrefs::SetInt(CCPA::CCPAOutKey, c.ccpaOut);
    EXPECT_EQ(CCPA::isGDPR(), c.gdpr);
    EXPECT_EQ(CCPA::isCCPA(), c.ccpa);
    EXPECT_EQ(CCPA::isGDPRorCCPAOut(), c.gdpr || c.ccpa);
    EXPECT_EQ(CCPA::isMinor(), c.minor);
}

// -1: the opt-out key is absent.
INSTANTIATE_TEST_SUITE_P(Table, PrivacyFlags,
                         ::testing::Values(FlagsCase{std::nullopt, -1, -1, false, false, false},
                                           FlagsCase{15, 0, 0, false, false, true},
                                           FlagsCase{16, 0, 0, false, false, false},
                                           FlagsCase{0, 0, 0, false, false, true},
                                           FlagsCase{30, 1, 0, true, false, true},
                                           FlagsCase{30, -1, 1, false, true, true},
                                           FlagsCase{std::nullopt, 2, -1, true, false, true},
                                           FlagsCase{12, 1, 1, true, true, true}));

TEST_F(Privacy, AskingLeavesTheEngineAnalyticsAsTheyAre) {
    EngineAnalytics::SetEnabled(false);
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 40);
    EXPECT_FALSE(CCPA::isMinor());
    EXPECT_FALSE(EngineAnalytics::Enabled());
    EXPECT_TRUE(EngineAnalytics::DeviceStatsEnabled());
}

TEST_F(Privacy, AnOptOutStoresItsFlagAndSwitchesTheEngineAnalyticsOff) {
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 30);
    CCPA::GDPROptOut(true);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::GDPROutKey, -1), 1);
    EXPECT_TRUE(CCPA::isMinor());
    ExpectSwitches(false);

    // The other opt-out still holds: the switches stay off.
    CCPA::CCPAOptOut(true);
    CCPA::GDPROptOut(false);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::GDPROutKey, -1), 0);
    ExpectSwitches(false);

    CCPA::CCPAOptOut(false);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::CCPAOutKey, -1), 0);
    EXPECT_FALSE(CCPA::isMinor());
    ExpectSwitches(true);
}

TEST_F(Privacy, TheAgePlaysNoPartInTheAnalyticsSwitches) {
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 10);
    EngineAnalytics::SetEnabled(false);
    CCPA::CCPAOptOut(false);
    ExpectSwitches(true);
    EXPECT_TRUE(CCPA::isMinor());
}

TEST_F(Privacy, OneOptOutLeavesTheOtherFlagAlone) {
    CCPA::CCPAOptOut(true);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::CCPAOutKey, -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(CCPA::GDPROutKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(CCPA::PlayerAgeKey));
}

}  // namespace
