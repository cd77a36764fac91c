#include "framework/utils/InvariantDate.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(InvariantDate, GeneralFormIsMonthDayYearWith24HourTime) {
    EXPECT_EQ(InvariantDate::Format(eng::DateTime(2026, 12, 25, 19, 24, 55)), "12/25/2026 19:24:55");
    EXPECT_EQ(InvariantDate::Format(eng::DateTime(2024, 1, 10, 7, 5, 0)), "01/10/2024 07:05:00");
}

TEST(InvariantDate, TextWrittenByTheGameReadsBackAsTheSameMoment) {
    const eng::DateTime moment(2026, 12, 25, 19, 24, 55);
    const std::optional<eng::DateTime> read = InvariantDate::Parse(InvariantDate::Format(moment));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, moment);
    EXPECT_EQ(InvariantDate::Format(*read), "12/25/2026 19:24:55");
}

TEST(InvariantDate, DefaultFormIsReadTooAndOtherTextIsNot) {
    EXPECT_EQ(InvariantDate::Parse("2024-01-10 13:05:00.0000000"), eng::DateTime(2024, 1, 10, 13, 5, 0));
    EXPECT_FALSE(InvariantDate::Parse("25/12/2026 19:24:55").has_value()) << "day first is not the general form";
    EXPECT_FALSE(InvariantDate::Parse("").has_value());
    EXPECT_FALSE(InvariantDate::Parse("soon").has_value());
}

}  // namespace
}  // namespace bm
