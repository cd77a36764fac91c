#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "devtools/replay/InputMacro.h"

namespace {

namespace M = bm::InputMacro;
using Kind = M::Action::Kind;

TEST(MacroLines, AreWrittenInTheRecordedForm) {
    EXPECT_EQ(M::ResolutionLine(1080, 1920, 60), "Resolution 1080 x 1920 @ 60Hz");
    EXPECT_EQ(M::WaitLine(0.5f), "Wait 0.5");
    EXPECT_EQ(M::WaitLine(1.f / 3.f), "Wait 0.3333333");
    EXPECT_EQ(M::TapLine({540, 960.25f}), "Tap 540 960.25");
    EXPECT_EQ(M::SwipeLine({100, 500}, {500, 100}), "Swipe 100 500 500 100");
    EXPECT_EQ(M::PinchLine({1, 2}, {3, 4}, {5, 6}, {7, 8}), "Pinch 1 2 3 4 5 6 7 8");
    EXPECT_EQ(M::FieldLine("two\nlines"), "Field two\\nlines");
}

TEST(MacroLines, FieldTextComesBackWithItsBlanksAndLineFeeds) {
    EXPECT_EQ(M::FieldText("Field hello world"), "hello world");
    EXPECT_EQ(M::FieldText(M::FieldLine("a\nb  c")), "a\nb  c");
    EXPECT_EQ(M::FieldText("Field"), "");
}

TEST(MacroLines, NumbersTakeACommaAsTheDecimalPoint) {
    EXPECT_FLOAT_EQ(*M::ParseNumber("1,5"), 1.5f);
    EXPECT_FLOAT_EQ(*M::ParseNumber("-2.25"), -2.25f);
    EXPECT_FALSE(M::ParseNumber(""));
    EXPECT_FALSE(M::ParseNumber("abc"));
    EXPECT_FALSE(M::ParseNumber("Infinity"));
}

TEST(MacroCheck, ReadsARecordedMacroWhole) {
    const auto checked = M::Check("Resolution 1080 x 1920 @ 60Hz\nWait 0.5\nTap 10 20\nField a End b\nWhile 2\nSwipe 1 2 3 4\nEnd\n");
    ASSERT_TRUE(checked.Ok()) << checked.error;
    ASSERT_EQ(checked.actions.size(), 7u);
    EXPECT_EQ(checked.actions[0].kind, Kind::Resolution);
    EXPECT_EQ(checked.actions[0].numbers, (std::vector<float>{1080, 1920}));
    EXPECT_EQ(checked.actions[2].numbers, (std::vector<float>{10, 20}));
    // A Field whose text holds "End" is text, not a loop marker.
    EXPECT_EQ(checked.actions[3].kind, Kind::Field);
    EXPECT_EQ(checked.actions[3].text, "a End b");
    EXPECT_EQ(checked.actions[4].kind, Kind::While);
    EXPECT_EQ(checked.actions[6].kind, Kind::End);
}

TEST(MacroCheck, StopsAtTheFirstEmptyLine) {
    const auto checked = M::Check("Resolution 720 x 1280 @ 30Hz\nTap 1 2\n\nNonsense here\n");
    ASSERT_TRUE(checked.Ok()) << checked.error;
    EXPECT_EQ(checked.actions.size(), 2u);
}

struct BadMacro {
    const char* name;
    const char* text;
    const char* error;
};
void PrintTo(const BadMacro& c, std::ostream* os) { *os << c.name; }

class MacroRefused : public ::testing::TestWithParam<BadMacro> {};

TEST_P(MacroRefused, WithTheLineAtFault) {
    const auto checked = M::Check(GetParam().text);
    EXPECT_FALSE(checked.Ok());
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

TEST(MacroRescale, MapsRecordedPixelsOntoTheDisplay) {
    const eng::Vector2 p = M::Rescale({540, 960}, 1080, 1920, 720, 1280);
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 640);
    EXPECT_TRUE(M::SameAspect(1080, 1920, 720, 1280));
    EXPECT_FALSE(M::SameAspect(1080, 1920, 1080, 2340));
}

}  // namespace
