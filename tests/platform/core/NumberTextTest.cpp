/*
 * Pins down the exact text NumberText writes for floats, doubles, integers and booleans, and which
 * texts it reads back or refuses. Tables of value and text pairs drive the parameterized tests,
 * which format the value, parse the text and compare both directions. Further tests cover rounding
 * at the last digit, ranges, and the stability of the text over pseudo-random bit patterns.
 * Parsers return an empty optional for text they refuse, so the tests check has_value before they
 * look at a number.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "platform/core/Random.h"

using namespace eng;

namespace {

// Equal including the sign of zero; NaN equals NaN.
template <class T>
bool SameValue(T a, T b) {
    // NaN compares unequal to itself, so it has to be settled before the plain comparison.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // -0.0 == 0.0 is true, so the sign bit is what tells the two zeros apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

struct FloatCase {
    float value;
    const char* text;
};
// GoogleTest finds PrintTo through the argument's namespace and uses it to name the case in
// failure output.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }

class FloatText : public ::testing::TestWithParam<FloatCase> {};

// The table can demand an exact read-back because its values are ones that seven digits identify;
// FloatTextRounding covers those where the digits fall short.
TEST_P(FloatText, FormatsAndReadsBack) {
    const auto [value, text] = GetParam();
    EXPECT_EQ(NumberText::FormatFloat(value), text);
    const auto parsed = NumberText::ParseFloat(text);
    // ASSERT leaves the test here on a refusal, before the empty optional would be dereferenced
    // below.
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_TRUE(SameValue(*parsed, value)) << text << " read as " << *parsed;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The rows mark where the notation changes: 0.0001 and 9999999 are written plainly, while 1e-05
// and 1e7 take an exponent with a sign and at least two digits. Trailing zeros are dropped, so 100
// has no point. The smallest and largest magnitudes, both zeros, the infinities and NaN have to
// survive as well.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatText,
    ::testing::Values(FloatCase{0.f, "0"}, FloatCase{-0.f, "-0"}, FloatCase{1.f, "1"}, FloatCase{-2.25f, "-2.25"},
                      FloatCase{0.1f, "0.1"}, FloatCase{100.f, "100"}, FloatCase{123.456f, "123.456"},
                      FloatCase{0.3333333f, "0.3333333"}, FloatCase{0.0001f, "0.0001"},
                      FloatCase{1e-05f, "1E-05"}, FloatCase{-1.5e-05f, "-1.5E-05"},
                      FloatCase{1234567.f, "1234567"}, FloatCase{9999999.f, "9999999"},
                      FloatCase{1e7f, "1E+07"}, FloatCase{1.234568e7f, "1.234568E+07"},
                      FloatCase{3.402823e38f, "3.402823E+38"}, FloatCase{-3.402823e38f, "-3.402823E+38"},
                      FloatCase{1.401298e-45f, "1.401298E-45"}, FloatCase{1.175494e-38f, "1.175494E-38"},
                      FloatCase{kInf, "Infinity"}, FloatCase{-kInf, "-Infinity"},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

TEST(FloatTextRounding, KeepsSevenSignificantDigits) {
    EXPECT_EQ(NumberText::FormatFloat(1.f / 3.f), "0.3333333");
    // The eighth digit is a 6, so the seventh goes up: 0.66666667 becomes 0.6666667.
    EXPECT_EQ(NumberText::FormatFloat(2.f / 3.f), "0.6666667");
    // Eight digits do not fit into seven: 1.2345678 is rounded to 1.234568, and the size moves
    // into the exponent.
    EXPECT_EQ(NumberText::FormatFloat(12345678.f), "1.234568E+07");
    // The float sum is slightly off 0.3, but seven digits give 0.3000000, and the trailing zeros
    // are dropped.
    EXPECT_EQ(NumberText::FormatFloat(0.1f + 0.2f), "0.3");
    EXPECT_EQ(NumberText::FormatFloat(16777216.f), "1.677722E+07");
    // Rounding to seven digits can carry into the next power of ten; the exponent is the rounded one.
    EXPECT_EQ(NumberText::FormatFloat(9.9999999e-5f), "0.0001");
    // The largest float is about 3.4028235E+38, so its seven-digit text reads back as a slightly
    // smaller float. That is why this value is checked for formatting here and is not a row of the
    // table.
    EXPECT_EQ(NumberText::FormatFloat(std::numeric_limits<float>::max()), "3.402823E+38");
    EXPECT_EQ(NumberText::FormatFloat(std::numeric_limits<float>::denorm_min()), "1.401298E-45");
    EXPECT_EQ(NumberText::FormatFloat(std::numeric_limits<float>::lowest()), "-3.402823E+38");
}

TEST(FloatTextRounding, ReadsTheNearestFloat) {
    // 0.3333333 is not 1/3f: the nearest float to the seven-digit text is taken.
    EXPECT_EQ(*NumberText::ParseFloat("0.3333333"), 0.3333333f);
    EXPECT_NE(*NumberText::ParseFloat("0.3333333"), 1.f / 3.f);
    // The eighth digit is needed here: "3.402823E+38" would name a smaller float.
    EXPECT_EQ(*NumberText::ParseFloat("3.4028235E+38"), std::numeric_limits<float>::max());
    EXPECT_EQ(*NumberText::ParseFloat("1.401298E-45"), std::numeric_limits<float>::denorm_min());
}

struct DoubleCase {
    double value;
    const char* text;
};
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.text; }

class DoubleText : public ::testing::TestWithParam<DoubleCase> {};

// The same two-way check as for floats, with fifteen digits instead of seven.
TEST_P(DoubleText, FormatsAndReadsBack) {
    const auto [value, text] = GetParam();
    EXPECT_EQ(NumberText::FormatDouble(value), text);
    const auto parsed = NumberText::ParseDouble(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_TRUE(SameValue(*parsed, value)) << text << " read as " << *parsed;
}

// For doubles the plain form reaches further up: 123456789012345 has fifteen digits and is written
// out, while 1e15 would need sixteen and takes the exponent form. At the small end the limit is
// the same as for floats, with 0.0001 plain and 1e-05 as "1E-05".
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleText,
    ::testing::Values(DoubleCase{0.0, "0"}, DoubleCase{-0.0, "-0"}, DoubleCase{0.1, "0.1"},
                      DoubleCase{-1234.5, "-1234.5"}, DoubleCase{0.333333333333333, "0.333333333333333"},
                      DoubleCase{1e-05, "1E-05"}, DoubleCase{0.0001, "0.0001"},
                      DoubleCase{123456789012345.0, "123456789012345"}, DoubleCase{1e15, "1E+15"},
                      DoubleCase{1.23456789012346e16, "1.23456789012346E+16"}, DoubleCase{1e100, "1E+100"},
                      DoubleCase{std::numeric_limits<double>::max(), "1.79769313486232E+308"},
                      DoubleCase{-std::numeric_limits<double>::max(), "-1.79769313486232E+308"},
                      DoubleCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
                      DoubleCase{std::numeric_limits<double>::infinity(), "Infinity"},
                      DoubleCase{-std::numeric_limits<double>::infinity(), "-Infinity"},
                      DoubleCase{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

TEST(DoubleTextRounding, KeepsFifteenSignificantDigits) {
    EXPECT_EQ(NumberText::FormatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(NumberText::FormatDouble(0.1 + 0.2), "0.3");
    // Rounding to fifteen digits carries through all the nines, giving 1 followed by fifteen
    // zeros. The notation is chosen from that rounded value, hence "1E+15" and not a sixteen-digit
    // number.
    EXPECT_EQ(NumberText::FormatDouble(999999999999999.9), "1E+15");
    // The conversion to double already rounds 9223372036854775807 up to 9223372036854775808; the
    // formatter then cuts that to fifteen digits.
    EXPECT_EQ(NumberText::FormatDouble(double(std::numeric_limits<int64_t>::max())), "9.22337203685478E+18");
    // A float widens to double without loss, and 1.5 is exact in both.
    EXPECT_EQ(NumberText::FormatDouble(1.5f), "1.5");
}

TEST(DoubleTextRounding, OutOfRangeTexts) {
    // The largest value's own text lies just above it; it reads as the largest value, a larger one fails.
    EXPECT_EQ(*NumberText::ParseDouble("1.7976931348623159E+308"), std::numeric_limits<double>::max());
    EXPECT_EQ(*NumberText::ParseDouble("-1.79769313486232E+308"), -std::numeric_limits<double>::max());
    // One digit more than the accepted text "1.79769313486232E+308" and slightly larger, so this
    // pins the limit closely from above.
    EXPECT_FALSE(NumberText::ParseDouble("1.797693134862321E+308").has_value());
    EXPECT_FALSE(NumberText::ParseDouble("1E+309").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("3.5E+38").has_value());
    // The exponent itself is beyond a 32-bit integer, so it must neither wrap round to a small one
    // nor be taken for infinity.
    EXPECT_FALSE(NumberText::ParseFloat("1E+99999999999").has_value());
    // Below the smallest value reads as zero of its sign.
    EXPECT_TRUE(SameValue(*NumberText::ParseDouble("1E-400"), 0.0));
    // Unlike a number that is too large, one that is too small is not a failure. The sign has to
    // be kept, which SameValue checks and == would not.
    EXPECT_TRUE(SameValue(*NumberText::ParseDouble("-1E-400"), -0.0));
    EXPECT_TRUE(SameValue(*NumberText::ParseFloat("1E-50"), 0.f));
    EXPECT_TRUE(SameValue(*NumberText::ParseFloat("-0.0"), -0.f));
}

// Values lying exactly halfway at the last written digit go away from zero, as the saved texts'
// other readers and writers write them; values either side of a tie, and values whose next digit
// reads 5 only once rounded, go to the nearer text.
struct TieCase {
    // Also used as the suffix of the test's name, so it must be unique within the table and made
    // of letters and digits without spaces.
    const char* name;
    // Kept as a double so that both widths share one table; float cases are narrowed in the test.
    double value;
    bool single;   // written as a float (7 digits), else as a double (15)
    const char* text;
};
void PrintTo(const TieCase& c, std::ostream* out) { *out << c.name; }
class HalfwayText : public ::testing::TestWithParam<TieCase> {};

TEST_P(HalfwayText, RoundsAwayFromZero) {
    const TieCase& c = GetParam();
    if (c.single) {
        // If narrowing changed the value, it would no longer lie where the case's name says, and
        // the test would check some other number.
        ASSERT_EQ(static_cast<double>(static_cast<float>(c.value)), c.value) << "the case must be a float";
        EXPECT_EQ(NumberText::FormatFloat(static_cast<float>(c.value)), c.text);
    } else {
        EXPECT_EQ(NumberText::FormatDouble(c.value), c.text);
    }
}
// Floats near 85211 are 0.0078125 apart, so the rows around 85211.125 are its direct neighbours.
// At the tie itself 85211.12|5 must give .13, where rounding half to even would give .12. For
// 1.105507493, rounding first to eight digits gives 1.1055075 and then wrongly 1.105508, so the
// decision must rest on the exact value. The double rows repeat this at fifteen digits, including
// ties in whole numbers: 1234567890123445 ends in the tie digit and becomes 1.23456789012345E+15.
INSTANTIATE_TEST_SUITE_P(
    Table, HalfwayText,
    ::testing::Values(TieCase{"FloatTie", 85211.125, true, "85211.13"},
                      TieCase{"FloatJustBelowTheTie", 85211.1171875, true, "85211.12"},
                      TieCase{"FloatJustAboveTheTie", 85211.1328125, true, "85211.13"},
                      TieCase{"FloatNegativeTie", -85211.125, true, "-85211.13"},
                      TieCase{"FloatTieAfterAnEvenDigit", 1234566.5, true, "1234567"},
                      TieCase{"FloatTieAfterAnOddDigit", 1234567.5, true, "1234568"},
                      TieCase{"FloatTieInTheFraction", 999999.25, true, "999999.3"},
                      TieCase{"FloatNextDigitFiveOnlyRounded", 1.105507493019104, true, "1.105507"},
                      TieCase{"DoubleTie", 123456789012344.5, false, "123456789012345"},
                      TieCase{"DoubleJustBelowTheTie", 123456789012344.484375, false, "123456789012344"},
                      TieCase{"DoubleJustAboveTheTie", 123456789012344.515625, false, "123456789012345"},
                      TieCase{"DoubleNegativeTie", -123456789012344.5, false, "-123456789012345"},
                      TieCase{"DoubleTieCarriesIntoTheExponent", 999999999999999.5, false, "1E+15"},
                      TieCase{"DoubleTieInTheFraction", 12345678901234.25, false, "12345678901234.3"},
                      TieCase{"DoubleNextDigitFiveOnlyRounded", 1.406218870660775, false, "1.40621887066077"},
                      TieCase{"DoubleWholeNumberTie", 1234567890123445.0, false, "1.23456789012345E+15"},
                      TieCase{"DoubleWholeNumberTieWithATrailingZero", 12345678901234450.0, false, "1.23456789012345E+16"},
                      TieCase{"DoubleWholeNumberJustAboveTheTie", 1234567890123446.0, false, "1.23456789012345E+15"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* text;
    // Empty means that the text must be refused.
    std::optional<double> value;
};
// The quotes make empty and blank texts visible in the output.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class DoubleReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DoubleReading, AcceptsTheGeneralFormOnly) {
    const auto [text, value] = GetParam();
    const auto parsed = NumberText::ParseDouble(text);
    // Once both agree on has_value, testing the expected value below is enough to dereference
    // either one.
    ASSERT_EQ(parsed.has_value(), value.has_value()) << "'" << text << "'";
    if (value) {
        EXPECT_EQ(*parsed, *value) << text;
    }
    // The float parser must accept and refuse exactly the same texts of this table as the double
    // parser.
    const auto parsedFloat = NumberText::ParseFloat(text);
    ASSERT_EQ(parsedFloat.has_value(), value.has_value()) << "'" << text << "'";
    if (value) {
        // The expected double is narrowed, so the float parser has to yield the float nearest to
        // it.
        EXPECT_EQ(*parsedFloat, float(*value)) << text;
    }
}

// Blanks may surround a number but not split it. Digits may be missing on one side of the point
// but not on both: ".5" and "5." pass, "." does not. A comma needs a digit before it and may not
// follow the point, so "1,234.5" reads as 1234.5 while ",5" and "1.5,0" are refused. An exponent
// mark needs digits after it. The short forms "inf" and "nan" fail, although the tables above read
// "Infinity" and "NaN".
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleReading,
    ::testing::Values(ReadCase{" 2.5 ", 2.5}, ReadCase{"\t-2.5\n", -2.5}, ReadCase{"+2.5", 2.5},
                      ReadCase{"2.5e3", 2500.0}, ReadCase{"2.5E+3", 2500.0}, ReadCase{"25e-1", 2.5},
                      ReadCase{".5", 0.5}, ReadCase{"5.", 5.0}, ReadCase{"007", 7.0},
                      // Group separators in the integer part, as the default number reading allows.
                      ReadCase{"1,234.5", 1234.5}, ReadCase{"1,000,000", 1e6},
                      ReadCase{"", std::nullopt}, ReadCase{"   ", std::nullopt}, ReadCase{"abc", std::nullopt},
                      ReadCase{"1.5x", std::nullopt}, ReadCase{"1.5 x", std::nullopt}, ReadCase{"1e", std::nullopt},
                      ReadCase{"1e+", std::nullopt}, ReadCase{"--1", std::nullopt}, ReadCase{"+-1", std::nullopt},
                      ReadCase{"-", std::nullopt}, ReadCase{".", std::nullopt}, ReadCase{",5", std::nullopt},
                      ReadCase{"1.2.3", std::nullopt}, ReadCase{"1.5,0", std::nullopt},
                      ReadCase{"0x10", std::nullopt}, ReadCase{"1 000", std::nullopt},
                      ReadCase{"Infinityx", std::nullopt}, ReadCase{"inf", std::nullopt},
                      ReadCase{"nan", std::nullopt}));

TEST(NumberTextRoundTrip, FormattingWhatWasReadGivesTheSameText) {
    // Seven (fifteen) digits do not pin every float (double), but the text must be stable.
    Rng rng(12345);
    for (int i = 0; i < 20000; ++i) {
        // Next gives no negative numbers, so bit 31, the float's sign, would always be 0. Range(0,
        // 2) draws 0 or 1 to fill it.
        const uint32_t bits = uint32_t(rng.Next()) ^ (uint32_t(rng.Range(0, 2)) << 31);
        // Reinterpreting raw bits spreads the values over all exponents, and lets subnormals,
        // infinities and NaN occur, which drawing from a numeric range would hardly do.
        const float f = std::bit_cast<float>(bits);
        const std::string text = NumberText::FormatFloat(f);
        const auto back = NumberText::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // It is the text that is compared, not the number: 1.f / 3.f is written as "0.3333333",
        // which reads as a different float, but that float is written as "0.3333333" again.
        ASSERT_EQ(NumberText::FormatFloat(*back), text);
        // Two draws of 31 bits make up the pattern: the first lands in bits 33 to 63 and so covers
        // the sign and the exponent, the second fills bits 0 to 30.
        const uint64_t dbits = (uint64_t(uint32_t(rng.Next())) << 33) ^ uint64_t(uint32_t(rng.Next()));
        const double d = std::bit_cast<double>(dbits);
        const std::string dtext = NumberText::FormatDouble(d);
        const auto dback = NumberText::ParseDouble(dtext);
        ASSERT_TRUE(dback.has_value()) << dtext;
        ASSERT_EQ(NumberText::FormatDouble(*dback), dtext);
    }
}

TEST(IntText, FormatsLimits) {
    EXPECT_EQ(NumberText::FormatInt(0), "0");
    EXPECT_EQ(NumberText::FormatInt(-42), "-42");
    EXPECT_EQ(NumberText::FormatInt(std::numeric_limits<int32_t>::max()), "2147483647");
    EXPECT_EQ(NumberText::FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
    // The smallest 64-bit value has no positive counterpart in its type, so a formatter that
    // simply negates it first would overflow.
    EXPECT_EQ(NumberText::FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

struct IntCase {
    const char* text;
    // Empty means that the text must be refused, whether for its form or for its range.
    std::optional<int32_t> value;
};
void PrintTo(const IntCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class IntReading : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntReading, AcceptsSignedDecimalOnly) {
    const auto [text, value] = GetParam();
    // Comparing the optionals themselves covers both outcomes: an empty one equals only another
    // empty one, and no dereference is needed.
    EXPECT_EQ(NumberText::ParseInt(text), value) << "'" << text << "'";
}

// Integers are read more strictly than doubles: group separators, a point or an exponent are
// refused even where the value would be whole, as in "1.0" or "1e3". Surrounding blanks and one
// sign directly before the digits are allowed. One step past either limit, 2147483648 or
// -2147483649, gives nothing instead of a wrapped or clamped number.
INSTANTIATE_TEST_SUITE_P(
    Table, IntReading,
    ::testing::Values(IntCase{"0", 0}, IntCase{" 42 ", 42}, IntCase{"+7", 7}, IntCase{"-0", 0},
                      IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", std::numeric_limits<int32_t>::min()},
                      IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                      IntCase{"1,000", std::nullopt}, IntCase{"1.0", std::nullopt}, IntCase{"1e3", std::nullopt},
                      IntCase{"", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"- 5", std::nullopt},
                      IntCase{"+-5", std::nullopt}, IntCase{"0x1", std::nullopt}, IntCase{"12a", std::nullopt}));

TEST(IntReading, LongLimits) {
    EXPECT_EQ(NumberText::ParseLong("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(NumberText::ParseLong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    // One above the 64-bit maximum, refused in the same way as for 32 bits.
    EXPECT_FALSE(NumberText::ParseLong("9223372036854775808").has_value());
    EXPECT_EQ(NumberText::ParseLong(" -12 "), -12);
}

TEST(BoolText, TrueAndFalseInAnyCase) {
    EXPECT_EQ(NumberText::FormatBool(true), "True");
    EXPECT_EQ(NumberText::FormatBool(false), "False");
    EXPECT_EQ(NumberText::ParseBool("True"), true);
    // This compares with an optional that holds false. A refused text gives an empty optional,
    // which is not equal to false, so the two outcomes stay apart.
    EXPECT_EQ(NumberText::ParseBool(" fALSE\t"), false);
    EXPECT_EQ(NumberText::ParseBool("TRUE"), true);
    EXPECT_FALSE(NumberText::ParseBool("yes").has_value());
    EXPECT_FALSE(NumberText::ParseBool("1").has_value());
    EXPECT_FALSE(NumberText::ParseBool("").has_value());
    // The whole text has to match; starting with a valid word is not enough.
    EXPECT_FALSE(NumberText::ParseBool("Truee").has_value());
}

}  // namespace
