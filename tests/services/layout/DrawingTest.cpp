/*
 * Checks Drawing::LineAngle and Drawing::DrawLine by reading back the draw that the interface
 * layer recorded. A line is a 1 by 1 rectangle placed at A, then turned and stretched by a matrix,
 * so the tests send points of that rectangle through the matrix and compare where they land.
 * LineDrawer makes the call inside the immediate drawing pass, and the Lines fixture steps the
 * engine once so that the pass runs. LineDrawer sets a known matrix and colour first, which lets a
 * test take the outer matrix off the result and see that both are restored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/ui/Gui.h"
#include "services/layout/Drawing.h"

namespace bm {
namespace {

void ExpectPoint(eng::Vector2 got, eng::Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3f) << "y";
}

// Runs a drawing call in the immediate drawing pass and notes the interface state after it.
class LineDrawer : public eng::Component, public eng::IImmediateDraw {
public:
    void OnImmediateDraw() override {
        // Neither value is a neutral one, so a call that leaves its own colour or matrix behind
        // shows up in colorAfter and matrixAfter.
        eng::Gui::SetColor({0.f, 0.f, 1.f, 1.f});
        eng::Gui::SetMatrix(eng::GuiMatrix::Translate({5.f, 0.f}));
        if (draw) draw();
        matrixAfter = eng::Gui::matrix();
        colorAfter = eng::Gui::color();
    }
    std::function<void()> draw;
    eng::GuiMatrix matrixAfter;
    eng::Color colorAfter;
};

class Lines : public ::testing::Test {
protected:
    void SetUp() override { eng::Gui::ResetForTests(); }
    void TearDown() override { eng::Gui::ResetForTests(); }
    // Keeps the call in the component, steps one frame so that OnImmediateDraw runs it, and
    // expects exactly one recorded draw. The result is a reference into the recorded list, so read
    // it before stepping again.
    const eng::Gui::Draw& DrawOnce(std::function<void()> draw) {
        drawer->draw = std::move(draw);
        engine.Step();
        EXPECT_EQ(eng::Gui::Draws().size(), 1u);
        return eng::Gui::Draws().back();
    }
    // Must stay above drawer: members are built in declaration order, and the engine has to exist
    // before the Debug object is created.
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    LineDrawer* drawer = eng::GameObject::Create("Debug")->AddComponent<LineDrawer>();
};

struct AngleCase {
    eng::Vector2 a, b;
    float degrees;
};

// The result covers the full turn, not just a slope: (3,3) to (2,2) differs by (-1,-1) and gives
// -135, where a plain y/x would give 45. Coincident points give 0.
TEST(LineAngle, IsMeasuredFromTheXAxisAndNegatedWhenBLiesBelowA) {
    for (const AngleCase& c : {AngleCase{{0.f, 0.f}, {1.f, 0.f}, 0.f}, AngleCase{{0.f, 0.f}, {1.f, 1.f}, 45.f},
                               AngleCase{{0.f, 0.f}, {1.f, -1.f}, -45.f}, AngleCase{{0.f, 0.f}, {-1.f, 0.f}, 180.f},
                               AngleCase{{3.f, 3.f}, {2.f, 2.f}, -135.f}, AngleCase{{2.f, 2.f}, {2.f, 2.f}, 0.f},
                               AngleCase{{0.f, 5.f}, {0.f, 9.f}, 90.f}})
        EXPECT_NEAR(Drawing::LineAngle(c.a, c.b), c.degrees, 1e-3f) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

struct LineCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold no spaces or
    // dashes.
    const char* name;
    eng::Vector2 a, b;
    float width;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineMatrices : public Lines, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineMatrices, TheUnitRectAtAIsStretchedToBAndWidenedAboutItsMiddle) {
    const LineCase c = GetParam();
    const eng::Color red{1.f, 0.f, 0.f, 1.f};
    const eng::Gui::Draw& d = DrawOnce([c, red] { Drawing::DrawLine(c.a, c.b, red, c.width); });
    // The recorded rectangle is the one before the matrix is applied; length and width show up in
    // the matrix alone.
    EXPECT_EQ(d.rect, (eng::Rect{c.a.x, c.a.y, 1.f, 1.f}));
    EXPECT_EQ(d.color, red);
    ASSERT_NE(d.texture, nullptr);
    EXPECT_EQ(d.texture->width(), 1);
    EXPECT_EQ(d.texture->height(), 1);
    // The line's map is applied after the one set before it: take that one off to read the line's own.
    const eng::GuiMatrix own = d.matrix * eng::GuiMatrix::Translate({-5.f, 0.f});
    // For "upwards", (0,0) to (30,40), the length is 50, along is (0.6, 0.8) and across is (-0.8,
    // 0.6).
    const float length = (c.b - c.a).Magnitude();
    const float angle = Drawing::LineAngle(c.a, c.b) * 3.14159265f / 180.f;
    const eng::Vector2 along{std::cos(angle), std::sin(angle)};
    const eng::Vector2 across{-std::sin(angle), std::cos(angle)};
    // The rect's middle line runs from A to B, shifted half a unit across; its edges sit width/2 off it.
    ExpectPoint(own.MultiplyPoint({c.a.x, c.a.y + 0.5f}), c.a + across * 0.5f);
    ExpectPoint(own.MultiplyPoint({c.a.x + 1.f, c.a.y + 0.5f}), c.a + along * length + across * 0.5f);
    // With width 1 this edge stays on A, as 0.5 - 0.5 = 0. With width 4 the edges lie at -1.5 and
    // 2.5: 4 apart, with the middle still at 0.5.
    ExpectPoint(own.MultiplyPoint({c.a.x, c.a.y}), c.a + across * (0.5f - 0.5f * c.width));
    ExpectPoint(own.MultiplyPoint({c.a.x, c.a.y + 1.f}), c.a + across * (0.5f + 0.5f * c.width));
    // The caller's matrix and colour are back once the line is drawn.
    EXPECT_EQ(drawer->matrixAfter, eng::GuiMatrix::Translate({5.f, 0.f}));
    EXPECT_EQ(drawer->colorAfter, (eng::Color{0.f, 0.f, 1.f, 1.f}));
}

// The lengths are 100, 50, 50, 60 and 10, turned by 0, about 53, about -53, 180 and 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineMatrices,
    ::testing::Values(LineCase{"horizontal", {10.f, 20.f}, {110.f, 20.f}, 1.f},
                      LineCase{"upwards", {0.f, 0.f}, {30.f, 40.f}, 1.f},
                      LineCase{"bBelowA", {10.f, 50.f}, {40.f, 10.f}, 2.f},
                      LineCase{"backwards", {100.f, 100.f}, {40.f, 100.f}, 1.f},
                      LineCase{"wide", {0.f, 0.f}, {0.f, 10.f}, 4.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lines, CoincidentPointsDrawAZeroLengthLineWithoutTurning) {
    const eng::Gui::Draw& d = DrawOnce([] { Drawing::DrawLine(eng::Vector2{7.f, 7.f}, eng::Vector2{7.f, 7.f}); });
    const eng::GuiMatrix own = d.matrix * eng::GuiMatrix::Translate({-5.f, 0.f});
    // A length of zero squashes x: whatever goes in, 7 comes out.
    for (float x : {7.f, 8.f, 20.f}) ExpectPoint(own.MultiplyPoint({x, 7.f}), {7.f, 7.f});
    // The y axis keeps its scale and direction, so the default width is 1 and no turn is applied.
    ExpectPoint(own.MultiplyPoint({7.f, 8.f}), {7.f, 8.f});
    // A zero length must not reach a division that would leave NaN or infinity in the matrix.
    for (float v : {own.m00, own.m01, own.m02, own.m10, own.m11, own.m12}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(Lines, WithoutAColourTheContentColourIsUsedAndARectRunsCornerToCorner) {
    // LineDrawer sets the plain colour to blue during the pass, so a green line proves that the
    // default comes from the content colour.
    eng::Gui::SetContentColor({0.f, 1.f, 0.f, 1.f});
    // The last two numbers of the rectangle are a size, so the line ends at (10 + 30, 10 + 40) =
    // (40, 50).
    const eng::Gui::Draw& d = DrawOnce([] { Drawing::DrawLine(eng::Rect{10.f, 10.f, 30.f, 40.f}, 3.f); });
    EXPECT_EQ(d.color, (eng::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_EQ(d.rect, (eng::Rect{10.f, 10.f, 1.f, 1.f}));
    const eng::GuiMatrix own = d.matrix * eng::GuiMatrix::Translate({-5.f, 0.f});
    const eng::Vector2 across{-0.8f, 0.6f};   // the line runs along (0.6, 0.8), 50 long
    ExpectPoint(own.MultiplyPoint({11.f, 10.5f}), eng::Vector2{40.f, 50.f} + across * 0.5f);
    // The far edge for width 3 lies at 0.5 + 0.5 * 3 = 2 across.
    ExpectPoint(own.MultiplyPoint({10.f, 11.f}), eng::Vector2{10.f, 10.f} + across * 2.f);
    eng::Gui::SetContentColor(eng::Color::white());
}

}  // namespace
}  // namespace bm
