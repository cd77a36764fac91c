/*
 * Checks how a QuarnVersion is read from text, printed, compared and changed in place. Two tables
 * feed the parsing and ordering tests, while the plain tests cover equality and mutation. A parse
 * case goes in as text and comes out through ToString, so it tests reading and printing together.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <string>

#include "framework/clock/QuarnVersion.h"

namespace {

using bm::QuarnVersion;

struct ParseCase {
    const char* text;
    const char* expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class VersionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VersionParse, TakesTheFirstFourDigitRuns) {
    EXPECT_EQ(QuarnVersion(GetParam().text).ToString(), GetParam().expected);
}

// Digit runs are what count, not dots: "r10-beta3" yields 10 and 3, and the numbers not found
// become 0. A fifth run is ignored. 99999999999 does not fit an int and is held at 2147483647, and
// reading still goes on to the 1 behind it.
INSTANTIATE_TEST_SUITE_P(Table, VersionParse,
                         ::testing::Values(ParseCase{"1.2.3", "1.2.3.0"}, ParseCase{"r10-beta3", "10.3.0.0"},
                                           ParseCase{"1.4.0.12", "1.4.0.12"}, ParseCase{"1.2.3.4.5", "1.2.3.4"},
                                           ParseCase{"", "0.0.0.0"}, ParseCase{"v", "0.0.0.0"},
                                           ParseCase{"007.08", "7.8.0.0"},
                                           ParseCase{"99999999999.1", "2147483647.1.0.0"}));

struct OrderCase {
    const char* lower;
    const char* higher;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.lower << " before " << c.higher; }

class VersionOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VersionOrder, ComparesTheNumbersInOrder) {
    const QuarnVersion low(GetParam().lower);
    const QuarnVersion high(GetParam().higher);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high > low);
    EXPECT_TRUE(low <= high);
    EXPECT_TRUE(high >= low);
    EXPECT_FALSE(high < low);
    EXPECT_TRUE(low != high);
    EXPECT_FALSE(low == high);
}

// Comparing as text would put "2.10" before "2.9.5". The last pair relies on the clamp at the
// largest int: 2147483646 is still below the clamped 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, VersionOrder,
                         ::testing::Values(OrderCase{"2.9.5", "2.10"}, OrderCase{"1.0", "1.0.0.1"},
                                           OrderCase{"1.99.99.99", "2.0"}, OrderCase{"3.1.9", "3.1.10"},
                                           OrderCase{"2147483646", "99999999999"}));

TEST(QuarnVersionEquality, SameNumbersAreEqualWhateverTheText) {
    const QuarnVersion shortText("1.0");
    const QuarnVersion longText("1.0.0.0");
    EXPECT_TRUE(shortText == longText);
    EXPECT_FALSE(shortText != longText);
    EXPECT_TRUE(shortText.Equals(longText));
    EXPECT_TRUE(shortText <= longText);
    EXPECT_TRUE(shortText >= longText);
    EXPECT_FALSE(shortText < longText);
    EXPECT_FALSE(shortText > longText);
    EXPECT_TRUE(QuarnVersion(1, 2, 3, 4) == QuarnVersion("v1.2.3.4"));
}

TEST(QuarnVersionParts, IncrementAndArrayWorkOnTheSameObject) {
    QuarnVersion version(1, 4, 0, 12);
    EXPECT_EQ(version.Major(), 1);
    EXPECT_EQ(version.Minor(), 4);
    EXPECT_EQ(version.Build(), 0);
    EXPECT_EQ(version.Revision(), 12);
    // Pre-increment raises the last number, 12 to 13, and must return the object itself, not a
    // copy.
    QuarnVersion& same = ++version;
    EXPECT_EQ(&same, &version);
    EXPECT_EQ(version.ToString(), "1.4.0.13");
    // The array is the version's own storage, so a write through it shows in Major().
    version.GetArray()[0] = 5;
    EXPECT_EQ(version.Major(), 5);
    // Setting from a shorter text also clears the numbers it leaves out; the 13 from before must
    // not survive.
    version.SetVersion("2.1");
    EXPECT_EQ(version.ToString(), "2.1.0.0");
    version.SetVersion(9, 8, 7, 6);
    EXPECT_EQ(version.ToString(), "9.8.7.6");
}

}  // namespace
