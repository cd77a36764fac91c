/*
 * Exercises the pickers that stand in for a device's date and time dialogs, with the test playing
 * the user. A test shows a picker with callbacks, then picks or closes, and Heard writes down each
 * answer as a line of text so that content and order are compared together. With an engine,
 * answers wait for the next step; without one they arrive inside the call. The last test covers
 * the shared instance the game reaches through NativePickers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/NativePickers.h"

namespace {

// What the game heard from the pickers, in order.
struct Heard {
    std::vector<std::string> lines;
    eng::INativePickers::OnDate Date(const std::string& who) {
        // The callback keeps a pointer to this object, so a Heard has to outlive any answer still
        // on its way. Numbers are not padded, hence 2024-2-29 in the expectations.
        return [this, who](int y, int m, int d) { lines.push_back(who + " " + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d)); };
    }
    eng::INativePickers::OnTime Time(const std::string& who) {
        return [this, who](int h, int m) { lines.push_back(who + " " + std::to_string(h) + ":" + std::to_string(m)); };
    }
    eng::INativePickers::OnClosed Closed(const std::string& who) {
        return [this, who] { lines.push_back(who + " closed"); };
    }
};

TEST(HeadlessPickers, AnswerOnTheMainThreadBetweenFrames) {
    eng::Engine engine(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
    eng::HeadlessPickers pickers;
    Heard heard;
    pickers.ShowDatePicker(2024, 3, 5, heard.Date("day"), heard.Closed("day"));
    // The 29th exists because 2024 is a leap year; the same day in 2023 is refused in the next
    // test.
    ASSERT_TRUE(pickers.PickDate(2024, 2, 29));
    EXPECT_TRUE(heard.lines.empty());   // not from inside the call
    engine.Step();
    // A pick leaves the picker up, so a second one is accepted. The close is asked for in the same
    // frame and must still be heard after it.
    ASSERT_TRUE(pickers.PickDate(2025, 1, 31));
    ASSERT_TRUE(pickers.Close());
    engine.Step();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"day 2024-2-29", "day 2025-1-31", "day closed"}));
    EXPECT_FALSE(pickers.Open().has_value());
    EXPECT_FALSE(pickers.Close());
}

TEST(HeadlessPickers, ReportOnlyRealDaysAndTimesOfTheKindThatIsUp) {
    eng::HeadlessPickers pickers;   // no engine: answers come at once
    Heard heard;
    EXPECT_FALSE(pickers.PickDate(2024, 1, 1));   // nothing is up
    pickers.ShowDatePicker(2024, 3, 5, heard.Date("day"), heard.Closed("day"));
    // The 29th of February outside a leap year, a 31st of April, and months and days beyond either
    // end of their range.
    for (const auto& [y, m, d] : std::vector<std::tuple<int, int, int>>{{2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1}, {2024, 1, 0}})
        EXPECT_FALSE(pickers.PickDate(y, m, d)) << y << "-" << m << "-" << d;
    EXPECT_FALSE(pickers.PickTime(10, 0));
    ASSERT_TRUE(pickers.Open().has_value());
    // Packs the date into one number, 2024 * 10000 + 3 * 100 + 5, so that a single comparison
    // covers the three fields.
    EXPECT_EQ(pickers.Open()->a * 10000 + pickers.Open()->b * 100 + pickers.Open()->c, 20240305);   // unmoved
    pickers.ShowTimePicker(23, 59, heard.Time("hour"), heard.Closed("hour"));   // closes the date picker
    for (const auto& [h, m] : std::vector<std::pair<int, int>>{{24, 0}, {-1, 0}, {0, 60}})
        EXPECT_FALSE(pickers.PickTime(h, m)) << h << ":" << m;
    // Midnight is 0:00, the lowest valid time, while 24:00 was refused above.
    EXPECT_TRUE(pickers.PickTime(0, 0));
    // The date picker's close is heard first, and the refused picks left no line at all.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"day closed", "hour 0:0"}));
    EXPECT_EQ(pickers.Opened(), 2);
}

TEST(NativePickers, AreHeadlessUntilOthersAreSet) {
    auto mine = std::make_shared<eng::HeadlessPickers>();
    // The current pickers are static state, so the null below also cleans up for later tests.
    eng::NativePickers::Set(mine);
    EXPECT_EQ(eng::NativePickers::Current(), mine);
    eng::NativePickers::Set(nullptr);
    // Setting null brings back a headless instance that is not the one set before.
    EXPECT_NE(eng::NativePickers::Current(), mine);
    EXPECT_NE(std::dynamic_pointer_cast<eng::HeadlessPickers>(eng::NativePickers::Current()), nullptr);
}

}  // namespace
