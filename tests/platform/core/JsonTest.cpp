/*
 * Covers a thin layer over a JSON library: parsing that reports failure as an empty optional,
 * member lookup that ignores case, and compact output. There are two value types, and the
 * difference matters here: Json sorts object members by key, while OrderedJson keeps them as
 * inserted.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class JsonRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonRejects, MalformedTextGivesNothingWithoutThrowing) {
    EXPECT_FALSE(ParseJson(GetParam()).has_value()) << GetParam();
    EXPECT_FALSE(ParseOrderedJson(GetParam()).has_value()) << GetParam();
}

// Includes whitespace alone, a trailing comma, text after a complete value, a cut-off literal,
// single quotes and an unknown escape.
INSTANTIATE_TEST_SUITE_P(Table, JsonRejects,
                         ::testing::Values("", "   ", "{", "[1,]", "{} x", "nul", "{\"a\":}", "'a'", "[\"\\x\"]"));

TEST(JsonParse, ReadsValues) {
    const auto j = ParseJson(R"([{"value":"1.5","IdVariable":"ABC"},{"value":null}])");
    ASSERT_TRUE(j.has_value());
    ASSERT_TRUE(j->is_array());
    EXPECT_EQ((*j)[0]["value"], "1.5");
    EXPECT_TRUE((*j)[1]["value"].is_null());
    // The literal null is a successful parse holding a null value, distinct from the empty
    // optional of a failure.
    EXPECT_TRUE(ParseJson("null")->is_null());
    EXPECT_EQ(*ParseJson(" 42 "), 42);
}

TEST(JsonFind, MemberInAnyCaseExactFirst) {
    const Json j = *ParseJson(R"({"idvariable":"lower","IdVariable":"exact","Value":1})");
    ASSERT_NE(FindCi(j, "IdVariable"), nullptr);
    EXPECT_EQ(*FindCi(j, "IdVariable"), "exact");
    // Json sorts its members and uppercase sorts before lowercase, so "IdVariable" comes first
    // even though the text lists it second.
    EXPECT_EQ(*FindCi(j, "IDVARIABLE"), "exact");   // first in member order among loose matches
    EXPECT_EQ(*FindCi(j, "value"), 1);
    EXPECT_EQ(FindCi(j, "missing"), nullptr);
    // Arrays and strings have no members, so the lookup gives a null pointer.
    EXPECT_EQ(FindCi(Json::array({1, 2}), "value"), nullptr);
    EXPECT_EQ(FindCi(Json("text"), "value"), nullptr);
    const OrderedJson o = *ParseOrderedJson(R"({"VALUE":"x"})");
    EXPECT_EQ(*FindCi(o, "value"), "x");
}

TEST(JsonDump, CompactKeepsOrderAndUtf8) {
    OrderedJson entry;
    // Inserted before "IdVariable", an order that sorting would reverse.
    entry["value"] = nullptr;
    entry["IdVariable"] = "ddd62cfa-1c97-4e45-9778-3bf4557aa994";
    EXPECT_EQ(DumpCompact(OrderedJson::array({entry})),
              R"([{"value":null,"IdVariable":"ddd62cfa-1c97-4e45-9778-3bf4557aa994"}])");
    const Json text = Json("caf\xc3\xa9 \"q\"");
    // The two bytes of the accented letter pass through unescaped; only the quotes gain
    // backslashes.
    EXPECT_EQ(DumpCompact(text), "\"caf\xc3\xa9 \\\"q\\\"\"");
    EXPECT_EQ(DumpCompact(*ParseJson("{ \"b\" : [ 1 , 2 ] , \"a\" : { } }")), R"({"a":{},"b":[1,2]})");
    // Bytes that are not UTF-8 are replaced instead of throwing.
    EXPECT_EQ(DumpCompact(Json(std::string("a\xff"))), "\"a\xef\xbf\xbd\"");
}

}  // namespace
