#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "framework/utils/FloatRange.h"
#include "framework/utils/IntRange.h"
#include "platform/core/Random.h"

namespace {

struct MembershipCase {
    int value;
    bool inside;
};
void PrintTo(const MembershipCase& c, std::ostream* os) { *os << c.value; }

class IntRangeMembership : public ::testing::TestWithParam<MembershipCase> {};

TEST_P(IntRangeMembership, IncludesBothEnds) {
    EXPECT_EQ(bm::IntRange(3, 5).InRange(GetParam().value), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Table, IntRangeMembership,
                         ::testing::Values(MembershipCase{2, false}, MembershipCase{3, true}, MembershipCase{4, true},
                                           MembershipCase{5, true}, MembershipCase{6, false}));

TEST(IntRange, RandomPickExcludesTheEnd) {
    eng::Random::InitState(1234);
    const bm::IntRange range(3, 5);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(range.GetRandomValue());
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
    EXPECT_EQ(range.Lenght(), 2);
}

TEST(IntRange, EmptyRangePicksItsStart) {
    EXPECT_EQ(bm::IntRange(4, 4).GetRandomValue(), 4);
    const bm::IntRange none;
    EXPECT_EQ(none.start, 0);
    EXPECT_EQ(none.end, 0);
    EXPECT_TRUE(none.InRange(0));
}

TEST(IntRange, ReadsAndWritesItsRecord) {
    const nlohmann::json written = bm::IntRange(3, 5);
    EXPECT_EQ(written, nlohmann::json::parse(R"({"start":3,"end":5})"));
    EXPECT_EQ(eng::RecordJson::ToJson(bm::FloatRange(0.5f, 2.25f)), R"({"start":0.5,"end":2.25})");
    const auto partial = nlohmann::json::parse(R"({"end":9})").get<bm::IntRange>();
    EXPECT_EQ(partial.start, 0);
    EXPECT_EQ(partial.end, 9);
}

TEST(FloatRange, MembershipAndPickIncludeBothEnds) {
    eng::Random::InitState(99);
    const bm::FloatRange range(0.f, 1.f);
    EXPECT_TRUE(range.InRange(0.f));
    EXPECT_TRUE(range.InRange(1.f));
    EXPECT_FALSE(range.InRange(1.0001f));
    EXPECT_FALSE(range.InRange(-0.0001f));
    for (int i = 0; i < 500; ++i) {
        const float v = range.GetRandomValue();
        EXPECT_TRUE(range.InRange(v)) << v;
    }
    EXPECT_FLOAT_EQ(bm::FloatRange(1.5f, 4.f).Lenght(), 2.5f);
    EXPECT_EQ(bm::FloatRange(2.5f, 2.5f).GetRandomValue(), 2.5f);
}

TEST(FloatRange, ReadsItsRecord) {
    const auto range = nlohmann::json::parse(R"({"start":0.5,"end":2})").get<bm::FloatRange>();
    EXPECT_FLOAT_EQ(range.start, 0.5f);
    EXPECT_FLOAT_EQ(range.end, 2.f);
}

}  // namespace
