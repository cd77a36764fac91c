/*
 * Checks the text form of a 16-byte identifier in both directions, then its ordering and hashing.
 * Generated values must come out as lowercase hyphenated text, while Parse is more lenient and
 * takes either case, braces, bare digits and surrounding whitespace. Parse yields an optional, so
 * malformed input shows as an empty result, and the table of rejects marks where the leniency
 * ends.
 */
#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>

using namespace eng;

namespace {

// Accepts only the 8-4-4-4-12 layout in lowercase. The length is tested first, so the fixed hyphen
// positions are known to exist.
bool IsCanonical(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // Catches both a missing hyphen at 8, 13, 18 or 23 and a stray one elsewhere.
        if (hyphen != (s[i] == '-')) return false;
        if (!hyphen && !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
    }
    return true;
}

TEST(GuidText, NewGuidsAreRandomVersionFourInLowercase) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_TRUE(IsCanonical(text)) << text;
        // Index 14 opens the third group and holds the version digit; index 19 opens the fourth,
        // where the variant bits 10xx leave only 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    // A set merges duplicates, so 2000 entries mean that no value came up twice.
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(GuidText, RoundTripsInEitherCaseAndForm) {
    const Guid g = Guid::NewGuid();
    const std::string text = g.ToString();
    // Compares an optional with a value: an empty result is unequal, so a failed parse fails here
    // as well.
    EXPECT_EQ(Guid::Parse(text), g);
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return char(std::toupper(c)); });
    EXPECT_EQ(Guid::Parse(upper), g);
    EXPECT_EQ(Guid::Parse("{" + upper + "}"), g);
    std::string digits = text;
    std::erase(digits, '-');
    EXPECT_EQ(Guid::Parse(digits), g);
    EXPECT_EQ(Guid::Parse("  " + text + "\n"), g);
}

TEST(GuidText, KnownTextAndEmpty) {
    const auto g = Guid::Parse("DDD62CFA-1C97-4E45-9778-3BF4557AA994");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->ToString(), "ddd62cfa-1c97-4e45-9778-3bf4557aa994");
    // Bytes follow the order of the text: the leading "dd" is byte 0 and the trailing "94" byte
    // 15. A layout with the first group byte-swapped would give 0xfa at byte 0.
    EXPECT_EQ(g->bytes[0], 0xdd);
    EXPECT_EQ(g->bytes[15], 0x94);
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_FALSE(g->IsEmpty());
    EXPECT_TRUE(Guid::Parse("00000000-0000-0000-0000-000000000000")->IsEmpty());
}

class GuidRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(GuidRejects, MalformedTexts) { EXPECT_FALSE(Guid::Parse(GetParam()).has_value()) << GetParam(); }

// Covers one digit too few and too many, a non-hex digit, a shifted hyphen, another separator, and
// a brace on one side only. Braces around bare digits are refused too, although each form is
// accepted on its own.
INSTANTIATE_TEST_SUITE_P(Table, GuidRejects,
                         ::testing::Values("", "ddd62cfa-1c97-4e45-9778-3bf4557aa99",
                                           "ddd62cfa-1c97-4e45-9778-3bf4557aa9944",
                                           "ddd62cfa-1c97-4e45-9778-3bf4557aa99g",
                                           "ddd62cfa1-c97-4e45-9778-3bf4557aa994",
                                           "ddd62cfa-1c97-4e45-9778+3bf4557aa994",
                                           "{ddd62cfa1c974e4597783bf4557aa994}",
                                           "{ddd62cfa-1c97-4e45-9778-3bf4557aa994",
                                           "ddd62cfa-1c97-4e45-9778-3bf4557aa994}",
                                           "ddd62cfa1c974e4597783bf4557aa99x"));

TEST(GuidOrder, BytesOrderLikeTheTextsAndHash) {
    // The values differ in the first byte, 0x0f against 0x10, while the remaining bytes are larger
    // in a, so a comparison starting from the last byte would reverse the result.
    const Guid a = *Guid::Parse("0fffffff-ffff-ffff-ffff-ffffffffffff");
    const Guid b = *Guid::Parse("10000000-0000-0000-0000-000000000000");
    EXPECT_LT(a, b);
    EXPECT_LT(a.ToString(), b.ToString());
    std::unordered_set<Guid> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(std::hash<Guid>{}(a), std::hash<Guid>{}(*Guid::Parse(a.ToString())));
}

}  // namespace
