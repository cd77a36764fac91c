/*
 * Checks the text form of a recorded macro from both sides: the functions that write single lines,
 * and Check, which reads a whole text into actions or an error that names the line. Many cases
 * feed a written line straight back into Check, so a change to one side has to be matched on the
 * other. The later cases cover the two ways of escaping Field text, the Device line and the
 * scaling of recorded points to a display. The tests share no state; each builds its own macro
 * text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/DateTime.h"

#include "devtools/replay/InputMacro.h"

namespace {

namespace M = bm::InputMacro;
using Kind = M::Action::Kind;

TEST(MacroLines, AreWrittenInTheRecordedForm) {
    EXPECT_EQ(M::ResolutionLine(1080, 1920, 60), "Resolution 1080 x 1920 @ 60Hz");
    EXPECT_EQ(M::WaitLine(0.5f), "Wait 0.5");
    // A third is written with seven digits, while 0.5 above gets no trailing zeros.
    EXPECT_EQ(M::WaitLine(1.f / 3.f), "Wait 0.3333333");
    EXPECT_EQ(M::TapLine({540, 960.25f}), "Tap 540 960.25");
    EXPECT_EQ(M::SwipeLine({100, 500}, {500, 100}), "Swipe 100 500 500 100");
    EXPECT_EQ(M::PinchLine({1, 2}, {3, 4}, {5, 6}, {7, 8}), "Pinch 1 2 3 4 5 6 7 8");
    // A line feed inside the text is written as a backslash and an n, because a real one would end
    // the macro line.
    EXPECT_EQ(M::FieldLine("two\nlines"), "Field two\\nlines");
}

TEST(MacroLines, FieldTextComesBackWithItsBlanksAndLineFeeds) {
    EXPECT_EQ(M::FieldText("Field hello world"), "hello world");
    EXPECT_EQ(M::FieldText(M::FieldLine("a\nb  c")), "a\nb  c");
    // The keyword alone, without a blank after it, gives an empty text and not an error.
    EXPECT_EQ(M::FieldText("Field"), "");
}

TEST(MacroLines, NumbersTakeACommaAsTheDecimalPoint) {
    // The comma is not a thousands separator: "1,5" is one and a half.
    EXPECT_FLOAT_EQ(*M::ParseNumber("1,5"), 1.5f);
    EXPECT_FLOAT_EQ(*M::ParseNumber("-2.25"), -2.25f);
    EXPECT_FALSE(M::ParseNumber(""));
    EXPECT_FALSE(M::ParseNumber("abc"));
    // Common float parsers accept this word, so it has to be refused explicitly to keep positions
    // and waits finite.
    EXPECT_FALSE(M::ParseNumber("Infinity"));
}

TEST(MacroCheck, ReadsARecordedMacroWhole) {
    const auto checked = M::Check("Resolution 1080 x 1920 @ 60Hz\nWait 0.5\nTap 10 20\nField a End b\nWhile 2\nSwipe 1 2 3 4\nEnd\n");
    ASSERT_TRUE(checked.Ok()) << checked.error;
    ASSERT_EQ(checked.actions.size(), 7u);
    EXPECT_EQ(checked.actions[0].kind, Kind::Resolution);
    // Only width and height land in the numbers; the refresh rate of 60 is not among them.
    EXPECT_EQ(checked.actions[0].numbers, (std::vector<float>{1080, 1920}));
    EXPECT_EQ(checked.actions[2].numbers, (std::vector<float>{10, 20}));
    // A Field whose text holds "End" is text, not a loop marker.
    EXPECT_EQ(checked.actions[3].kind, Kind::Field);
    EXPECT_EQ(checked.actions[3].text, "a End b");
    EXPECT_EQ(checked.actions[4].kind, Kind::While);
    EXPECT_EQ(checked.actions[6].kind, Kind::End);
}

TEST(MacroCheck, StopsAtTheFirstEmptyLine) {
    // The last line would be refused as an unknown keyword if it were read, so an Ok result shows
    // that reading ended at the blank line. The two actions are the Resolution and the Tap.
    const auto checked = M::Check("Resolution 720 x 1280 @ 30Hz\nTap 1 2\n\nNonsense here\n");
    ASSERT_TRUE(checked.Ok()) << checked.error;
    EXPECT_EQ(checked.actions.size(), 2u);
}

// The name becomes the suffix of the test's name, and error is a part of the expected message, not
// the whole of it.
struct BadMacro {
    const char* name;
    const char* text;
    const char* error;
};
// GoogleTest finds this overload by the argument's type and uses it to show the parameter; without
// it a failure would print the raw bytes of the struct.
void PrintTo(const BadMacro& c, std::ostream* os) { *os << c.name; }

class MacroRefused : public ::testing::TestWithParam<BadMacro> {};

TEST_P(MacroRefused, WithTheLineAtFault) {
    const auto checked = M::Check(GetParam().text);
    EXPECT_FALSE(checked.Ok());
    // A refused macro hands out no actions at all, even when the lines before the fault were good,
    // so a caller cannot play half of it.
    EXPECT_TRUE(checked.actions.empty());
    EXPECT_NE(checked.error.find(GetParam().error), std::string::npos) << checked.error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MacroRefused,
    ::testing::Values(BadMacro{"Empty", "", "Macro is Empty"},
                      BadMacro{"UnknownKeyword", "Resolution 1080 x 1920 @ 60Hz\nTapp 1 2\n", "Line 2: unknown keyword \"Tapp\""},
                      BadMacro{"NoResolution", "Wait 1\nTap 1 2\n", "Line 1: the macro does not start"},
                      BadMacro{"ZeroResolution", "Resolution 0 x 1920 @ 60Hz\n", "above zero"},
                      BadMacro{"MissingNumber", "Resolution 10 x 10 @ 60Hz\nSwipe 1 2 3\n", "Swipe needs 4 numbers"},
                      BadMacro{"Letters", "Resolution 10 x 10 @ 60Hz\nTap 1 y\n", "\"y\" is not a number"},
                      BadMacro{"EndlessWhile", "Resolution 10 x 10 @ 60Hz\nWhile 3\nTap 1 1\n", "While without End"},
                      BadMacro{"HugeWhile", "Resolution 10 x 10 @ 60Hz\nWhile 1e9\nEnd\n", "While count"},
                      BadMacro{"StrayEnd", "Resolution 10 x 10 @ 60Hz\nEnd\n", "End without While"},
                      BadMacro{"NegativeWait", "Resolution 10 x 10 @ 60Hz\nWait -1\n", "a Wait lasts"}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed text, written by the recorder (with the Format line its text asks for) and read back by
// the check the player reads a macro with.
struct TypedText {
    const char* name;
    std::string text;
};
void PrintTo(const TypedText& t, std::ostream* os) { *os << t.name; }
class FieldTexts : public ::testing::TestWithParam<TypedText> {};

TEST_P(FieldTexts, ComeBackFromTheMacroWhateverTheyHold) {
    const std::string& text = GetParam().text;
    std::string macro = M::ResolutionLine(1080, 1920, 60) + "\n";
    // Format 1 applies when the macro has no Format line, so one is added only for texts that need
    // the escapes.
    int format = 1;
    if (M::NeedsEscapedFormat(text)) {
        format = M::EscapedFormat;
        macro += M::FormatLine(format) + "\n";
    }
    // The closing Tap puts the two fields third and second from the end whether or not a Format
    // line comes before them: index 1 and 2 of 4 actions, or 2 and 3 of 5.
    macro += M::FieldLine(text, format) + "\n" + M::FieldLine(text, format) + "\nTap 1 2\n";
    EXPECT_EQ(macro.find('\r'), std::string::npos) << "a carriage return would be taken for a line's end";
    const auto checked = M::Check(macro);
    ASSERT_TRUE(checked.Ok()) << checked.error;
    // The Format line counts as an action of its own, hence the fifth one.
    ASSERT_EQ(checked.actions.size(), format == 1 ? 4u : 5u);
    EXPECT_EQ(checked.actions[checked.actions.size() - 3].text, text);
    EXPECT_EQ(checked.actions[checked.actions.size() - 2].text, text) << "a second field after the first";
}
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldTexts,
    ::testing::Values(TypedText{"TwoWords", "Mossy Fern"}, TypedText{"LineFeeds", "two\nlines\n"},
                      TypedText{"BackslashAndN", "C:\\new folder"}, TypedText{"DoubleBackslash", "a\\\\b"},
                      TypedText{"TrailingCarriageReturn", "ends\r"}, TypedText{"CarriageReturnLineFeed", "one\r\ntwo"},
                      TypedText{"EscapedLookingText", "\\r\\n\\\\"}, TypedText{"LoneBackslashAtTheEnd", "end\\"},
                      TypedText{"BlanksAround", "  spaced  out "}, TypedText{"Empty", ""},
                      TypedText{"NotAscii", "Mosé \xe8\x8b\x94"}, TypedText{"KeywordsInside", "Tap 1 2 End While 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MacroLines, OnlyTextsWithABackslashOrACarriageReturnAskForTheEscapedFormat) {
    // A line feed alone does not need the new format, since the first one already writes it as an
    // escape.
    EXPECT_FALSE(M::NeedsEscapedFormat("Mossy Fern\nand more"));
    EXPECT_TRUE(M::NeedsEscapedFormat("a\\b"));
    EXPECT_TRUE(M::NeedsEscapedFormat("a\r"));
    // Format 2 doubles the backslash and writes both control characters as escapes; format 1 below
    // replaces only the line feed and leaves the backslash and the carriage return as they are.
    EXPECT_EQ(M::FieldLine("a\\b\r\nc", 2), "Field a\\\\b\\r\\nc");
    EXPECT_EQ(M::FieldLine("a\\b\r\nc", 1), "Field a\\b\r\\nc") << "the first format as it always was";
}

// Macros written before the escaped format read their Field lines as they always did; the same lines
// after a Format 2 line read with every escape.
struct OldField {
    const char* name;
    const char* line;
    // The first text is expected under format 1, the second under format 2; they are equal where
    // both formats read the line alike.
    std::string asEver, escaped;
};
void PrintTo(const OldField& f, std::ostream* os) { *os << f.name; }
class OldFieldLines : public ::testing::TestWithParam<OldField> {};

TEST_P(OldFieldLines, ReadAsTheyAlwaysDid) {
    // Copied into a std::string because two plain character pointers cannot be joined with +.
    const std::string line = GetParam().line;
    const auto old = M::Check("Resolution 1080 x 1920 @ 60Hz\n" + line + "\n");
    ASSERT_TRUE(old.Ok()) << old.error;
    EXPECT_EQ(old.actions.back().text, GetParam().asEver);
    const auto escaped = M::Check("Resolution 1080 x 1920 @ 60Hz\nFormat 2\n" + line + "\n");
    ASSERT_TRUE(escaped.Ok()) << escaped.error;
    EXPECT_EQ(escaped.actions.back().text, GetParam().escaped);
    // The later Format line wins, so the Field is read by the first format again.
    const auto back = M::Check("Resolution 1080 x 1920 @ 60Hz\nFormat 2\nFormat 1\n" + line + "\n");
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.actions.back().text, GetParam().asEver) << "a Format line holds for the lines after it";
}
// DoubleBackslash shows the difference: two backslashes in the line stay two in format 1 and
// become one in format 2. A single backslash at the end has nothing to escape and stays in both,
// and a raw carriage return at the line's end is dropped in both.
INSTANTIATE_TEST_SUITE_P(
    Lines, OldFieldLines,
    ::testing::Values(OldField{"LineFeed", "Field two\\nlines", "two\nlines", "two\nlines"},
                      OldField{"DoubleBackslash", "Field a\\\\b", "a\\\\b", "a\\b"},
                      OldField{"BackslashR", "Field C:\\temp\\r", "C:\\temp\\r", "C:\\temp\r"},
                      OldField{"BackslashAtTheEnd", "Field end\\", "end\\", "end\\"},
                      OldField{"CarriageReturnAtTheEnd", "Field crlf file\r", "crlf file", "crlf file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MacroCheck, TakesTheRecordedPhoneFromItsDeviceLine) {
    // A tick is 100 nanoseconds, so 1572785 ticks give the seven decimals .1572785 of the written
    // time, and -2.5 hours is written as -02:30:00.
    const M::RecordedDevice phone{eng::DateTime(2026, 12, 31, 16, 18, 8, eng::DateTimeKind::Utc) + eng::TimeSpan::FromTicks(1572785),
                                  eng::TimeSpan::FromHours(-2.5), "197112b2-26c4-4bda-8f7f-4f9fd0f85d6e"};
    const std::string line = M::DeviceLine(phone);
    EXPECT_EQ(line, "Device 2026-12-31T16:18:08.1572785Z -02:30:00 197112b2-26c4-4bda-8f7f-4f9fd0f85d6e");
    const auto checked = M::Check("Resolution 1080 x 1920 @ 60Hz\n" + line + "\nWait 1\nTap 1 2\n");
    ASSERT_TRUE(checked.Ok()) << checked.error;
    ASSERT_TRUE(checked.device);
    // The comparison covers the full ticks, so cutting the time to milliseconds on either side
    // would fail here.
    EXPECT_EQ(*checked.device, phone);
    EXPECT_EQ(checked.actions[1].kind, Kind::Device);
    EXPECT_FALSE(M::Check("Resolution 1080 x 1920 @ 60Hz\nTap 1 2\n").device) << "a macro recorded in the game names no phone";
}

TEST(MacroCheck, RefusesADeviceOrFormatLineItCannotRead) {
    // In turn: no identifier, a date without a time, month 13, an offset of more than a day, an
    // identifier of the wrong form, then a format number that is unknown, absent or a word.
    for (const char* line : {"Device 2026-12-31T16:18:08.1572785Z 00:00:00", "Device 2026-12-31 00:00:00 197112b2-26c4-4bda-8f7f-4f9fd0f85d6e",
                             "Device 2026-13-31T16:18:08.1572785Z 00:00:00 197112b2-26c4-4bda-8f7f-4f9fd0f85d6e",
                             "Device 2026-12-31T16:18:08.1572785Z 1.00:00:00 197112b2-26c4-4bda-8f7f-4f9fd0f85d6e",
                             "Device 2026-12-31T16:18:08.1572785Z 00:00:00 phone", "Format 3", "Format", "Format two"}) {
        const auto checked = M::Check(std::string("Resolution 1080 x 1920 @ 60Hz\n") + line + "\n");
        EXPECT_FALSE(checked.Ok()) << line;
        EXPECT_TRUE(checked.error.starts_with("Line 2: ")) << checked.error;
    }
}

TEST(MacroRescale, MapsRecordedPixelsOntoTheDisplay) {
    // 540 * 720 / 1080 is 360 and 960 * 1280 / 1920 is 640; each axis is scaled on its own.
    const eng::Vector2 p = M::Rescale({540, 960}, 1080, 1920, 720, 1280);
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 640);
    EXPECT_TRUE(M::SameAspect(1080, 1920, 720, 1280));
    // 1080 / 1920 and 720 / 1280 are both 0.5625, while 1080 / 2340 is about 0.46.
    EXPECT_FALSE(M::SameAspect(1080, 1920, 1080, 2340));
}

}  // namespace
