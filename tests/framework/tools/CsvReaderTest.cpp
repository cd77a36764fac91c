/*
 * Checks the CSV parser against a table of texts and the rows each must give, together with the
 * colour tags built by DebugUtils::Colorize. CsvParse runs once per row of the table and compares
 * the whole result, so missing, extra and split fields all show.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/tools/CsvReader.h"
#include "framework/tools/DebugUtils.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    // Used unchanged as the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
    Rows expected;
};
// Keeps quotes and line ends of the text out of the test's printed parameter.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvParse : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParse, GivesTheRowsOfTheText) {
    EXPECT_EQ(bm::CsvReader::Parse(GetParam().text), GetParam().expected);
}

// White space after a line end is skipped, which also removes blank lines, while spaces inside a
// row stay. Quotes can open in mid-field: ab"c,d" gives abc,d. They also make a blank last row
// count: a quoted space followed by a bare one gives a field of two spaces. The no-break space
// literal is split before "b" because b is a hex digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvParse,
    ::testing::Values(
        CsvCase{"LineFeed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"CarriageReturnLineFeed", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"LoneCarriageReturn", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"BlankLineBetween", "a,b\n\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"BlankCrLfLinesBetween", "a,b\r\n\r\n\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"LeadingBlanksOfNextLineSkipped", "a,b\n   \t c,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"TrailingComma", "a,", {{"a", ""}}},
        CsvCase{"TrailingCommaThenLineEnd", "a,\n", {{"a", ""}}},
        CsvCase{"EmptyFieldsKept", ",,x", {{"", "", "x"}}},
        CsvCase{"QuotedQuotes", "\"x\"\"y\"", {{"x\"y"}}},
        CsvCase{"QuotedCommaAndLineEnd", "\"a,b\nc\",d", {{"a,b\nc", "d"}}},
        CsvCase{"TextAfterClosingQuoteJoinsField", "\"ab\"cd,e", {{"abcd", "e"}}},
        CsvCase{"TextBeforeQuoteStays", "ab\"c,d\"", {{"abc,d"}}},
        CsvCase{"SingleLineEndAddsNothing", "a,b\n", {{"a", "b"}}},
        CsvCase{"TrailingBlankLines", "a,b\n\n  \n", {{"a", "b"}}},
        CsvCase{"InnerAndTrailingSpacesStay", " a b , c ", {{" a b ", " c "}}},
        CsvCase{"QuotedBlankLastRowKept", "a\n\" \" ", {{"a"}, {"  "}}},
        CsvCase{"QuotedEmptyThenBlankLastRowKept", "a\n\"\" ", {{"a"}, {" "}}},
        CsvCase{"OnlyWhiteSpace", " \t \r\n  ", {}},
        CsvCase{"Empty", "", {}},
        CsvCase{"NoBreakSpaceSkippedAfterLineEnd", "a\n\xC2\xA0" "b", {{"a"}, {"b"}}},
        CsvCase{"MultiByteTextKept", "\xC3\xA9t\xC3\xA9,\xE2\x82\xAC", {{"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bold tag sits inside the colour tag, and the colour goes in as given, whether a name or a
// hex code.
TEST(DebugUtilsColorize, RunsTagsAndTextTogether) {
    EXPECT_EQ(bm::DebugUtils::Colorize("hello", "red", true), "<color=red><b>hello</b></color>");
    EXPECT_EQ(bm::DebugUtils::Colorize("hello", "#00FF00", false), "<color=#00FF00>hello</color>");
}

}  // namespace
