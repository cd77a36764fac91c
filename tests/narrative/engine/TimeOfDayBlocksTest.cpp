/*
 * Tests time intervals made of spans of day blocks, where a block is a fixed slice of the game's
 * day. Times are turned into block numbers, and those are compared with spans whose two ends both
 * count. The fixture uses a day of 24 hourly blocks unless a test calls UseDay to write another
 * configuration. Further tests switch single blocks on and off and check which day periods a span
 * belongs to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "narrative/engine/NTimeInterval.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

class TimeOfDayBlocks : public test::NarrativeWorld {
protected:
    static NTimeInterval Spans(std::vector<IntRange> ranges) {
        std::vector<NTimeIntervalElement> elements;
        for (const IntRange& r : ranges) elements.emplace_back(r);
        return NTimeInterval(std::move(elements));
    }
    // Reduces the spans to pairs of start and end, so that a test can compare them all at once,
    // order included.
    static std::vector<std::pair<int, int>> Ends(const NTimeInterval& interval) {
        std::vector<std::pair<int, int>> ends;
        for (const NTimeIntervalElement& e : interval.Intervals()) ends.emplace_back(e.executionRange.start, e.executionRange.end);
        return ends;
    }
    // Writes a day of the given number of blocks, split evenly between two periods. Both divisions
    // are on integers, so blocks should be even and secondsPerBlock a multiple of 60: 48 and 1800
    // give 24 blocks per period and 30 minutes per block.
    void UseDay(int blocks, int secondsPerBlock) {
        // The time manager is reset and loaded resources are dropped, so the next use starts from
        // the new configuration.
        NTimeManager::ResetForTests();
        WriteData("TimeConfig/TimeConfig", {{"minuteDuration", 60},
                                            {"hourDurationInMinutes", secondsPerBlock / 60},
                                            {"dayDuration", blocks},
                                            {"dayPeriodNames", {"Day", "Night"}},
                                            {"colorByPeriod", {{"keys", {2, 3}}, {"values", {{{"blocksOnDay", blocks / 2}, {"ownerPeriod", 2}}, {{"blocksOnDay", blocks / 2}, {"ownerPeriod", 3}}}}}}});
        eng::Resources::UnloadAll();
    }
};

TEST_F(TimeOfDayBlocks, TheBlockIsTheHourWithTheGamesDay) {
    EXPECT_EQ(NTimeInterval::BlockOf(eng::DateTime(2024, 3, 5, 19, 45, 10)), 19);
    EXPECT_EQ(NTimeInterval::BlockOf(eng::DateTime(2024, 3, 5, 0, 0, 0)), 0);
    EXPECT_EQ(NTimeInterval::BlockOf(eng::DateTime(2024, 3, 5, 23, 59, 59)), 23);

    const NTimeInterval evening = Spans({{22, 23}});
    EXPECT_TRUE(evening.TimeInRange(eng::DateTime(2024, 3, 5, 22, 0, 0)));
    // The end block counts to its last second, so a span of 22 to 23 runs until midnight.
    EXPECT_TRUE(evening.TimeInRange(eng::DateTime(2024, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(evening.TimeInRange(eng::DateTime(2024, 3, 5, 21, 59, 59)));
}

TEST_F(TimeOfDayBlocks, HalfHourBlocksFollowTheConfiguration) {
    UseDay(48, 1800);
    // 10:40 is minute 640, and 640 / 30 rounds down to 21. That block runs from 10:30 to 10:59:59,
    // so 11:00 already belongs to block 22.
    EXPECT_EQ(NTimeInterval::BlockOf(eng::DateTime(2024, 3, 5, 10, 40, 0)), 21);
    EXPECT_EQ(NTimeInterval::BlockOf(eng::DateTime(2024, 3, 5, 23, 59, 59)), 47);
    EXPECT_TRUE(Spans({{21, 21}}).TimeInRange(eng::DateTime(2024, 3, 5, 10, 59, 59)));
    EXPECT_FALSE(Spans({{21, 21}}).TimeInRange(eng::DateTime(2024, 3, 5, 11, 0, 0)));
}

TEST_F(TimeOfDayBlocks, NoSpanAndBackwardSpanHoldNothing) {
    const NTimeInterval none;
    for (int hour = 0; hour < 24; ++hour) EXPECT_FALSE(none.TimeInRange(eng::DateTime(2024, 3, 5, hour, 30, 0))) << hour;
    EXPECT_FALSE(none.BlockInRange(0));

    // A span whose start lies after its end is empty, so time across midnight needs two spans,
    // here 22-23 and 0-2.
    const NTimeInterval backward = Spans({{22, 2}});
    for (int block : {22, 23, 0, 1, 2}) EXPECT_FALSE(backward.BlockInRange(block)) << "spans do not wrap: " << block;
    EXPECT_TRUE(backward.GetAllBlocks().empty());
}

TEST_F(TimeOfDayBlocks, SwitchingBlocksRebuildsTheSpans) {
    NTimeInterval interval = Spans({{3, 4}, {6, 7}});
    // Block 5 fills the gap between 3-4 and 6-7, which leaves one span. Switching it off splits
    // that span again.
    interval.SetBlockState(5, true);
    EXPECT_EQ(Ends(interval), (std::vector<std::pair<int, int>>{{3, 7}}));
    interval.SetBlockState(5, false);
    EXPECT_EQ(Ends(interval), (std::vector<std::pair<int, int>>{{3, 4}, {6, 7}}));

    NTimeInterval touching = Spans({{6, 7}, {3, 5}});
    // Even a switch that changes no block rebuilds the list: 3-5 and 6-7 are put in order and
    // joined, because 5 and 6 are neighbours.
    touching.SetBlockState(12, false);   // in no span
    EXPECT_EQ(Ends(touching), (std::vector<std::pair<int, int>>{{3, 7}})) << "sorted and merged where they touch";

    NTimeInterval empty;
    empty.SetBlockState(9, true);
    EXPECT_EQ(Ends(empty), (std::vector<std::pair<int, int>>{{9, 9}}));
    // Removing the only block of a span removes the span, rather than leaving an empty one.
    empty.SetBlockState(9, false);
    EXPECT_TRUE(empty.Intervals().empty());
    EXPECT_EQ(Spans({{3, 4}, {6, 7}}).GetAllBlocks(), (std::vector<int>{3, 4, 6, 7}));
}

TEST_F(TimeOfDayBlocks, SpansKnowTheirPeriods) {
    // The game's day: blocks 0-1 sunrise, 2-13 day, 14-23 night.
    const NTimeIntervalElement night{IntRange(20, 23)};
    // The number is end minus start, not a count of blocks: 20-23 holds four blocks and prints 3.
    EXPECT_EQ(night.ToString(), "Night: 3 (20-23)");
    // Block 1 is still sunrise while 2 and 3 are day, so the span belongs to both periods, listed
    // in the order of the day.
    const NTimeIntervalElement dawn{IntRange(1, 3)};
    EXPECT_EQ(dawn.BelogPeriods(), (std::vector<eDayPeriods>{eDayPeriods::Sunrrise, eDayPeriods::Day}));
    EXPECT_EQ(dawn.ToString(), "Sunrrise, Day: 2 (1-3)");

    // The JSON holds the range alone; periods are not stored with it.
    const auto read = eng::RecordJson::FromJson<NTimeInterval>(R"({"intervals":[{"executionRange":{"start":20,"end":23}}]})");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->Intervals().size(), 1u);
    EXPECT_EQ(read->Intervals()[0].BelogPeriods(), (std::vector<eDayPeriods>{eDayPeriods::Night})) << "worked out on reading";
}

}  // namespace
}  // namespace bm
