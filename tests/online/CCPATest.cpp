/*
 * Pins down how the stored age and the two opt-outs decide who counts as a minor, and how changing
 * an opt-out drives the three engine analytics switches. Tests write the preferences directly when
 * only the reading matters, and go through GDPROptOut or CCPAOptOut when the side effects do.
 * Those calls set the switches from both stored flags and ignore the age, while asking isMinor
 * changes no switch.
 */
#include "online/CCPA.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CCPA;
using eng::EngineAnalytics;
using eng::PlayerPrefs;

class Privacy : public ::testing::Test {
protected:
    // The switches are static state outside the save folder, so they are cleared on both sides of
    // a test. Cleared means switched on, which the tests below rely on as their starting point.
    void SetUp() override { EngineAnalytics::ClearForTests(); }
    void TearDown() override { EngineAnalytics::ClearForTests(); }

    static void ExpectSwitches(bool on) {
        EXPECT_EQ(EngineAnalytics::Enabled(), on);
        EXPECT_EQ(EngineAnalytics::DeviceStatsEnabled(), on);
        EXPECT_EQ(EngineAnalytics::PerformanceReportingEnabled(), on);
    }

    // As a member it exists before SetUp and outlives TearDown, so every preference a test writes
    // lands in this folder.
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
// GoogleTest finds this by argument lookup and prints it when a case fails; without it the struct
// would appear as raw bytes.
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << "age " << (c.age ? std::to_string(*c.age) : std::string("never entered")) << ", opt-outs " << c.gdprOut << "/" << c.ccpaOut; }

class PrivacyFlags : public Privacy, public ::testing::WithParamInterface<FlagsCase> {};

// Under 16 is a minor: 15 is, 16 is not. Either opt-out makes a minor at any age, so 30 with a
// CCPA flag of 1 is one too. An age never entered does not count as young, and a stored 2 is an
// opt-out just as 1 is.
TEST_P(PrivacyFlags, MinorByAgeOrByEitherOptOut) {
    const FlagsCase& c = GetParam();
    if (c.age) PlayerPrefs::SetInt(CCPA::PlayerAgeKey, *c.age);
    // Zero is written and only a negative value skips the write, which keeps a stored "no" apart
    // from an absent key.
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
    // One switch is moved off its cleared state first, so an isMinor that reset the switches for a
    // 40-year-old would be caught.
    EngineAnalytics::SetEnabled(false);
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 40);
    EXPECT_FALSE(CCPA::isMinor());
    EXPECT_FALSE(EngineAnalytics::Enabled());
    EXPECT_TRUE(EngineAnalytics::DeviceStatsEnabled());
}

TEST_F(Privacy, AnOptOutStoresItsFlagAndSwitchesTheEngineAnalyticsOff) {
    // At 30 the age alone never makes a minor, so the isMinor results below follow the opt-outs.
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 30);
    CCPA::GDPROptOut(true);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::GDPROutKey, -1), 1);
    EXPECT_TRUE(CCPA::isMinor());
    ExpectSwitches(false);

    // The other opt-out still holds: the switches stay off.
    CCPA::CCPAOptOut(true);
    CCPA::GDPROptOut(false);
    // Withdrawing stores a 0 and does not remove the key; the default of -1 would expose a missing
    // one.
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::GDPROutKey, -1), 0);
    ExpectSwitches(false);

    // Now both flags are 0, so this call has to turn the switches on again.
    CCPA::CCPAOptOut(false);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::CCPAOutKey, -1), 0);
    EXPECT_FALSE(CCPA::isMinor());
    ExpectSwitches(true);
}

TEST_F(Privacy, TheAgePlaysNoPartInTheAnalyticsSwitches) {
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, 10);
    // Switched off first, so the check below proves that CCPAOptOut(false) turned it on even
    // though an age of 10 makes the player a minor.
    EngineAnalytics::SetEnabled(false);
    CCPA::CCPAOptOut(false);
    ExpectSwitches(true);
    EXPECT_TRUE(CCPA::isMinor());
}

TEST_F(Privacy, OneOptOutLeavesTheOtherFlagAlone) {
    CCPA::CCPAOptOut(true);
    EXPECT_EQ(PlayerPrefs::GetInt(CCPA::CCPAOutKey, -1), 1);
    // HasKey is asked because a read with a default could not tell an untouched key from a stored
    // value.
    EXPECT_FALSE(PlayerPrefs::HasKey(CCPA::GDPROutKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(CCPA::PlayerAgeKey));
}

// Every reader of the stored age sees the same number: nothing for "no age", else within 1..65.
struct StoredAgeCase {
    const char* name;
    std::optional<int> stored;
    std::optional<int> read;
    bool minor;
};
void PrintTo(const StoredAgeCase& c, std::ostream* os) { *os << c.name; }

class StoredAgeRule : public Privacy, public ::testing::WithParamInterface<StoredAgeCase> {};

TEST_P(StoredAgeRule, OneReadingForEveryReader) {
    const StoredAgeCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetInt(CCPA::PlayerAgeKey, *c.stored);
    // Two empty optionals compare equal, so this one line also covers the cases without an age.
    EXPECT_EQ(CCPA::StoredAge(), c.read);
    EXPECT_EQ(CCPA::isMinor(), c.minor);
}

// 999 means no age and is not clamped to 65. Other values are pulled into range: 0 and -4 read as
// 1, which is a minor, while 95 and 250 read as 65.
INSTANTIATE_TEST_SUITE_P(Table, StoredAgeRule,
                         ::testing::Values(StoredAgeCase{"Absent", std::nullopt, std::nullopt, false},
                                           StoredAgeCase{"NoAgeSentinel", 999, std::nullopt, false},
                                           StoredAgeCase{"Fifteen", 15, 15, true},
                                           StoredAgeCase{"Sixteen", 16, 16, false},
                                           StoredAgeCase{"Zero", 0, 1, true},
                                           StoredAgeCase{"Negative", -4, 1, true},
                                           StoredAgeCase{"TypedNinetyFive", 95, 65, false},
                                           StoredAgeCase{"FarAbove", 250, 65, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
