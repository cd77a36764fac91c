/*
 * Checks single-character case mapping and the UTF-8 helpers. The case table runs each row through
 * Upper and Lower; the UTF-8 tests append a code point, read it back and find where the last
 * character starts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/CharCase.h"
#include "platform/core/Utf8.h"

namespace {

struct CaseCase {
    const char* name;
    char16_t lower, upper;      // the pair each maps to the other
    char16_t upperOfLower;      // Upper(lower)
    char16_t lowerOfUpper;      // Lower(upper)
};
void PrintTo(const CaseCase& c, std::ostream* os) { *os << c.name; }

class OneCharacterCase : public ::testing::TestWithParam<CaseCase> {};

TEST_P(OneCharacterCase, MapsByTheCharacterAloneWhateverTheLocale) {
    const CaseCase& c = GetParam();
    // Compared as integers, so a failure shows the code unit's number.
    EXPECT_EQ(static_cast<int>(eng::CharCase::Upper(c.lower)), static_cast<int>(c.upperOfLower));
    EXPECT_EQ(static_cast<int>(eng::CharCase::Lower(c.upper)), static_cast<int>(c.lowerOfUpper));
}

// The small y with diaeresis, U+00FF, has its capital at U+0178, so a mapping confined to Latin-1
// would miss it.
INSTANTIATE_TEST_SUITE_P(
    Table, OneCharacterCase,
    ::testing::Values(CaseCase{"AsciiLetter", u'q', u'Q', u'Q', u'q'}, CaseCase{"Digit", u'7', u'7', u'7', u'7'},
                      CaseCase{"Blank", u' ', u' ', u' ', u' '}, CaseCase{"EnyeLatin1", u'\u00F1', u'\u00D1', u'\u00D1', u'\u00F1'},
                      CaseCase{"YDiaeresisLeavesLatin1", u'\u00FF', u'\u0178', u'\u0178', u'\u00FF'},
                      CaseCase{"Greek", u'\u03B1', u'\u0391', u'\u0391', u'\u03B1'},
                      CaseCase{"Cyrillic", u'\u0436', u'\u0416', u'\u0416', u'\u0436'},
                      // Its capital is two letters: one character keeps its own.
                      CaseCase{"SharpSHasNoOneLetterCapital", u'\u00DF', u'\u00DF', u'\u00DF', u'\u00DF'},
                      CaseCase{"LoneSurrogateStays", u'\xD83D', u'\xD83D', u'\xD83D', u'\xD83D'}),
    [](const auto& info) { return std::string(info.param.name); });

// The four code points take 1, 2, 3 and 4 bytes. The leading "x" makes the expected start 1, which
// a helper that just returns 0 would fail.
TEST(Utf8Text, AppendsAndReadsBackOneCodePointOfEachLength) {
    for (const char32_t cp : {U'a', U'\u00F1', U'\u20AC', U'\U0001F600'}) {
        std::string text = "x";
        eng::AppendUtf8(text, cp);
        EXPECT_EQ(eng::FirstUtf8CodePoint(text.substr(1)), cp);
        EXPECT_EQ(eng::Utf8LastCharacterStart(text), 1u) << "the whole character is the last one";
    }
    std::string replaced;
    eng::AppendUtf8(replaced, U'\xD800');
    EXPECT_EQ(replaced, "\xEF\xBF\xBD") << "a surrogate is no character of its own";
    EXPECT_EQ(eng::Utf8LastCharacterStart(""), 0u);
}

TEST(Utf8Text, ABrokenOrOverlongStartReadsAsTheReplacementCharacter) {
    // Among these are a lone continuation byte, a cut-off sequence, overlong forms of the slash in
    // two and three bytes, an encoded surrogate (U+D800) and a lead byte beyond U+10FFFF.
    for (const char* broken : {"", "\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80"})
        EXPECT_EQ(eng::FirstUtf8CodePoint(broken), U'\uFFFD') << testing::PrintToString(std::string(broken));
}

}  // namespace
