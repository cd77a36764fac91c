/*
 * Tests how TimeConfiguration cuts a day into blocks, assigns the blocks to day periods and
 * survives a round trip through JSON. A time becomes a block index through GetCurrentTimePeriod,
 * and GetPeriobByBlockIndex turns an index into a period by walking the entries in the order they
 * were added. The last tests load the configuration through NTimeManager, which keeps it for the
 * process, so their fixture resets that state and the data root around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ClockTestSupport.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimeConfiguration.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::eDayPeriods;
using bm::TimeConfiguration;
using bm::TimeManagementUI;
using eng::DateTime;

// Makes an entry with a recognisable colour; the owner is left unset, because the configuration
// fills it in.
TimeManagementUI Period(int blocks, float red = 1.f) {
    TimeManagementUI entry;
    entry.blocksOnDay = blocks;
    entry.periodColor = {red, 0.5f, 0.25f, 1.f};
    return entry;
}

// hourDurationInMinutes is the length of a block and dayDuration the number of blocks before the
// index wraps, so an "hour" need not last 60 minutes.
struct BlockCase {
    DateTime time;
    int hourDurationInMinutes;
    int dayDuration;
    int expected;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.time.ToString() << " with " << c.hourDurationInMinutes << "-minute hours";
}

class BlockOfTime : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockOfTime, CountsBlocksSince2000WrappedAtTheDay) {
    TimeConfiguration config;
    config.hourDurationInMinutes = GetParam().hourDurationInMinutes;
    config.dayDuration = GetParam().dayDuration;
    EXPECT_EQ(config.GetCurrentTimePeriod(GetParam().time), GetParam().expected);
}

// At 13:30, 30-minute blocks give 27, and 60-minute blocks wrapped at 12 give 13 - 12 = 1.
// One-minute blocks up to the year 9999 number over four billion, beyond a signed 32-bit count.
// 1999-12-31 23:30 lies half a block before 2000: rounding down gives -1, which wraps to 23, while
// cutting toward zero would give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockOfTime,
    ::testing::Values(BlockCase{DateTime(2024, 1, 10, 13, 0, 0), 60, 24, 13},
                      BlockCase{DateTime(2024, 1, 10, 13, 30, 15), 60, 24, 13},
                      BlockCase{DateTime(2024, 1, 10, 13, 59, 59, 999), 60, 24, 13},
                      BlockCase{DateTime(2024, 1, 10, 0, 0, 0), 60, 24, 0},
                      BlockCase{DateTime(2031, 7, 1, 23, 59, 0), 60, 24, 23},
                      BlockCase{DateTime(2024, 1, 10, 13, 30, 0), 30, 48, 27},
                      BlockCase{DateTime(2024, 1, 10, 13, 30, 0), 60, 12, 1},
                      BlockCase{DateTime(9999, 12, 31, 23, 59, 0), 1, 1440, 1439},
                      // Before 2000 the count runs backwards: still the hour of the day, never negative.
                      BlockCase{DateTime(1999, 12, 31, 23, 30, 0), 60, 24, 23},
                      BlockCase{DateTime(1999, 12, 31, 0, 0, 0), 60, 24, 0},
                      BlockCase{DateTime(1970, 1, 1, 13, 45, 0), 60, 24, 13},
                      BlockCase{DateTime(1970, 1, 1, 13, 45, 0), 30, 48, 27}));

TEST(TimeConfigurationBlocks, ZeroLengthsAnswerBlockZeroInsteadOfDividingByZero) {
    auto log = eng::LogCapture::Start();
    TimeConfiguration config;
    config.hourDurationInMinutes = 0;
    EXPECT_EQ(config.GetCurrentTimePeriod(DateTime(2024, 1, 10, 13, 0, 0)), 0);
    // Restored, so that the second call fails on the day length alone.
    config.hourDurationInMinutes = 60;
    config.dayDuration = 0;
    EXPECT_EQ(config.GetCurrentTimePeriod(DateTime(2024, 1, 10, 13, 0, 0)), 0);
    // One error for each zero length: the fallback to block 0 is logged, not silent.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 2);
    log->Stop();
}

// {Day: 14 blocks, Night: 10 blocks} over a 24-block day.
class DayAndNight : public ::testing::Test {
protected:
    // Day covers blocks 0 to 13 and Night 14 to 23.
    void SetUp() override {
        config.colorByPeriod.Add(eDayPeriods::Day, Period(14));
        config.colorByPeriod.Add(eDayPeriods::Night, Period(10));
    }
    TimeConfiguration config;
};

TEST_F(DayAndNight, BlocksMapToThePeriodCoveringThem) {
    // Runs past both ends of the day, since an index outside it must answer none and not wrap
    // round.
    for (int block = -3; block <= 27; ++block) {
        const eDayPeriods expected = block < 0 || block > 23 ? eDayPeriods::none
                                     : block < 14            ? eDayPeriods::Day
                                                             : eDayPeriods::Night;
        EXPECT_EQ(config.GetPeriobByBlockIndex(block), expected) << "block " << block;
    }
    EXPECT_EQ(config.GetBlocksPerPeriod(eDayPeriods::Day), 14);
    // A period that was never added counts as 0 blocks.
    EXPECT_EQ(config.GetBlocksPerPeriod(eDayPeriods::Sunrrise), 0);
}

TEST_F(DayAndNight, EmptyPeriodsAreSkippedAndDesignerOrderDecides) {
    TimeConfiguration ordered;
    ordered.colorByPeriod.Add(eDayPeriods::Night, Period(10));
    // With no blocks of its own it must not claim block 10, where Night ends and Day begins. Night
    // comes first because it was added first, although its enum value is the higher one.
    ordered.colorByPeriod.Add(eDayPeriods::Sunrrise, Period(0));
    ordered.colorByPeriod.Add(eDayPeriods::Day, Period(14));
    EXPECT_EQ(ordered.GetPeriobByBlockIndex(0), eDayPeriods::Night);
    EXPECT_EQ(ordered.GetPeriobByBlockIndex(9), eDayPeriods::Night);
    EXPECT_EQ(ordered.GetPeriobByBlockIndex(10), eDayPeriods::Day);
    EXPECT_EQ(ordered.GetPeriobByBlockIndex(23), eDayPeriods::Day);
}

TEST(TimeConfigurationDay, ArrangedDayFillsTheRestWithBlankEntries) {
    TimeConfiguration config;
    config.colorByPeriod.Add(eDayPeriods::Day, Period(10, 0.9f));
    const std::vector<TimeManagementUI> day = config.GetArrangedTimeDay();
    ASSERT_EQ(day.size(), 24u);
    // The single Day entry is repeated once per block, with its colour and its owner set.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(day[i].ownerPeriod, eDayPeriods::Day);
        EXPECT_EQ(day[i].periodColor, (TimeManagementUI::Color{0.9f, 0.5f, 0.25f, 1.f}));
    }
    for (size_t i = 10; i < 24; ++i) {
        EXPECT_EQ(day[i].ownerPeriod, eDayPeriods::none);
        EXPECT_EQ(day[i].periodColor, (TimeManagementUI::Color{1.f, 1.f, 1.f, 1.f}));
        // The grey text sets a filler block apart from a default entry, whose text is black.
        EXPECT_EQ(day[i].textColor, (TimeManagementUI::Color{0.5f, 0.5f, 0.5f, 1.f}));
        EXPECT_EQ(day[i].blocksOnDay, 1);
    }
    // The stored entry is stamped with its period.
    EXPECT_EQ(config.colorByPeriod.Find(eDayPeriods::Day)->ownerPeriod, eDayPeriods::Day);
}

TEST(TimeConfigurationDay, ArrangedDayLongerThanTheDayIsNotCut) {
    TimeConfiguration config;
    config.colorByPeriod.Add(eDayPeriods::Day, Period(20));
    config.colorByPeriod.Add(eDayPeriods::Night, Period(10));
    // 20 + 10 blocks stay 30 even though the day has 24. Padding only ever adds entries, so a
    // caller must use the returned size and not the day length.
    EXPECT_EQ(config.GetArrangedTimeDay().size(), 30u);
}

TEST(TimeConfigurationDefaults, MatchTheDocumentedDay) {
    const TimeConfiguration config;
    // In seconds: 24 blocks of 3600 make a full day of 86,400.
    EXPECT_EQ(config.blockDuration(), 3600);
    EXPECT_EQ(config.dayLenght(), 24);
    EXPECT_EQ(config.DayPeriodNames(), (std::vector<std::string>{"Day", "Night"}));
    EXPECT_EQ(TimeConfiguration::AssetDef(), "Assets/Resources/TimeConfig/TimeConfig.asset");
    const TimeManagementUI entry;
    EXPECT_EQ(entry.periodColor, (TimeManagementUI::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(entry.textColor, (TimeManagementUI::Color{0.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(entry.blocksOnDay, 1);
}

TEST(TimeConfigurationRecord, RoundTripsKeepingDesignerOrder) {
    TimeConfiguration config;
    config.dayDuration = 12;
    config.colorByPeriod.Add(eDayPeriods::Night, Period(4));
    config.colorByPeriod.Add(eDayPeriods::Day, Period(8));
    const nlohmann::json stored = config;
    // Keys are saved as enum numbers, Night 3 and Day 2, in the order added and not sorted.
    // Renumbering the enum would change what existing records mean.
    EXPECT_EQ(stored.at("colorByPeriod").at("keys"), nlohmann::json({3, 2}));
    const TimeConfiguration loaded = stored.get<TimeConfiguration>();
    EXPECT_EQ(loaded.dayDuration, 12);
    // Four Night blocks fill 0 to 3, so Day starts at 4; had the order been lost, block 0 would be
    // Day.
    EXPECT_EQ(loaded.GetPeriobByBlockIndex(0), eDayPeriods::Night);
    EXPECT_EQ(loaded.GetPeriobByBlockIndex(4), eDayPeriods::Day);
    // Members missing from the record keep their defaults.
    const TimeConfiguration sparse = nlohmann::json::object().get<TimeConfiguration>();
    EXPECT_EQ(sparse.minuteDuration, 60);
    EXPECT_EQ(sparse.dayPeriodNames.size(), 2u);
}

// The configuration is loaded once per process; each test starts with none loaded.
class TimeConfigurationAsset : public ::testing::Test {
protected:
    // Reset runs on both sides: before, to drop a configuration loaded by an earlier test, and
    // after, so that no later test looks into a deleted temporary directory.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        bm::NTimeManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    }
};

TEST_F(TimeConfigurationAsset, MissingRecordIsLookedForAgainAtEveryUse) {
    const eng::test::TempDir root("bm_timeconfig");
    std::filesystem::create_directories(root.path() / "TimeConfig");
    eng::Resources::SetDataRoot(root.path());
    // The folder exists but holds no record yet. This miss must not be remembered, or the same
    // call after the copy would still return null.
    EXPECT_EQ(bm::NTimeManager::Config(), nullptr);
    std::filesystem::copy_file(std::filesystem::path(BM_TEST_DATA_DIR) / "TimeConfig/TimeConfig.json",
                               root.path() / "TimeConfig/TimeConfig.json");
    const auto found = bm::NTimeManager::Config();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetPeriobByBlockIndex(13), eDayPeriods::Day);
}

TEST_F(TimeConfigurationAsset, ShippedRecordDividesTheDay) {
    const auto config = bm::NTimeManager::Config();
    ASSERT_NE(config, nullptr);
    // Comparing the pointers shows that a second call returns the object already loaded.
    EXPECT_EQ(config, bm::NTimeManager::Config());
    EXPECT_EQ(config->dayLenght(), 24);
    EXPECT_EQ(config->blockDuration(), 3600);
    // The sum catches a record with too many blocks, which the loop over 0 to 23 alone would not
    // notice.
    int total = 0;
    for (const auto& [period, entry] : config->colorByPeriod) total += entry.blocksOnDay;
    EXPECT_EQ(total, 24);
    for (int block = 0; block < 24; ++block) EXPECT_NE(config->GetPeriobByBlockIndex(block), eDayPeriods::none);
}

}  // namespace
