/*
 * Checks what RewardResponseParser::ParseData makes of an answer's text: a record for a JSON
 * object, and no record for anything else tried here. The optional error string separates an empty
 * text, which leaves it empty, from text that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/http/RewardResponse.h"

namespace {

using bm::RewardResponseParser;

TEST(RewardAnswers, AFullAnswerKeepsItsFieldsAndBundlesInOrder) {
    // "extra" is not a field of the record and must not make parsing fail. The second bundle
    // leaves out two fields to show their defaults.
    const std::string text = R"({"success":1,"reply":"Enjoy!","message":"ok","game":"Brackenmoor","extra":true,
        "bundles":[{"reply":"r1","quantity":50,"reward_type":"gems","reward_name":"Gems"},
                   {"quantity":3,"reward_type":"COINS"}]})";
    std::string error;
    const auto answer = RewardResponseParser::ParseData(text, &error);
    ASSERT_TRUE(answer);
    EXPECT_EQ(error, "");
    EXPECT_EQ(answer->success, 1);
    EXPECT_EQ(answer->reply, "Enjoy!");
    EXPECT_EQ(answer->message, "ok");
    EXPECT_EQ(answer->game, "Brackenmoor");
    ASSERT_TRUE(answer->bundles);
    ASSERT_EQ(answer->bundles->size(), 2u);
    EXPECT_EQ((*answer->bundles)[0].reward_type, "gems");
    EXPECT_EQ((*answer->bundles)[0].quantity, 50);
    EXPECT_EQ((*answer->bundles)[1].reply, "");   // missing: empty
    EXPECT_EQ((*answer->bundles)[1].reward_name, "");
}

// A missing list is an empty optional, not a list of size zero. A success of 0 still gives a
// record, and the error argument may be left out.
TEST(RewardAnswers, AnAnswerWithoutBundlesHasNone) {
    const auto answer = RewardResponseParser::ParseData(R"({"success":0,"reply":"Code already used"})");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->bundles.has_value());
    EXPECT_EQ(answer->game, "");
}

struct BadCase {
    const char* name;
    std::string text;
    // Whether an error text is expected along with the missing record.
    bool error;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class RewardAnswersWithoutRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(RewardAnswersWithoutRecord, GiveNoRecord) {
    std::string error;
    EXPECT_FALSE(RewardResponseParser::ParseData(GetParam().text, &error));
    EXPECT_EQ(!error.empty(), GetParam().error);
}

// Valid JSON is not enough: an array or a bare string is an error, just like broken text.
INSTANTIATE_TEST_SUITE_P(Table, RewardAnswersWithoutRecord,
                         ::testing::Values(BadCase{"Empty", "", false}, BadCase{"NotJson", "<html>oops</html>", true},
                                           BadCase{"Truncated", R"({"success":1,"bundles":[)", true},
                                           BadCase{"AnArray", "[1,2]", true}, BadCase{"AText", "\"yes\"", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
