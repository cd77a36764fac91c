/*
 * Checks which line segments the debug and gizmo wire shapes draw: how many, in what order, where
 * they end and in which colour. A draw call adds its lines to a list kept by eng::Debug or
 * eng::Gizmos, and the test reads that list back through Lines(). Compound shapes are built from
 * circles of 91 lines plus straight edges, and the tests pick out parts by index, so a change in
 * drawing order breaks them even if the picture stays the same. The lists grow with each draw, so
 * a test that draws a second shape to look at on its own clears them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "devtools/overlays/AdvancedDebug.h"
#include "devtools/overlays/AdvancedGizmos.h"
#include "platform/debugdraw/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/testmain/CaseNames.h"

namespace {

using bm::AdvancedDebug;
using bm::AdvancedGizmos;
using eng::Color;
using eng::DrawnLine;
using eng::Vector3;

// Transparent black, the colour that some shapes replace with white and others draw as passed.
constexpr Color kClear = Color::clear();
constexpr Color kWhite = Color::white();
constexpr Color kTeal{0.1f, 0.6f, 0.5f, 0.8f};

float Length(const DrawnLine& l) { return (l.end - l.start).Magnitude(); }

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

int CountColor(const std::vector<DrawnLine>& lines, Color c) {
    int n = 0;
    for (const DrawnLine& l : lines) n += l.color == c ? 1 : 0;
    return n;
}

// Steps of 4 degrees from 0 to 360 inclusive give 91 lines. The first begins and ends at angle 0,
// so it has no length, and the other 90 close the ring.
TEST(DebugCircle, Makes91LinesTheFirstOfZeroLengthOnTheRim) {
    const Vector3 p{1.f, 2.f, 3.f};
    // The up vector has length 5 on purpose: the rim must still be 2 from the centre, so the
    // vector gives the direction and not the size.
    AdvancedDebug::Circle(p, Vector3{0.f, 0.f, 5.f}, kTeal, 2.f, 1.5f, false);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 91u);
    EXPECT_FLOAT_EQ(Length(lines[0]), 0.f);
    EXPECT_NEAR(Vector3::Distance(lines[0].start, p), 2.f, 1e-4f);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].start, lines[i - 1].end) << i;   // one unbroken ring
        EXPECT_NEAR(Vector3::Distance(lines[i].end, p), 2.f, 1e-4f) << i;
        EXPECT_NEAR(lines[i].end.z, p.z, 1e-4f) << i;   // in the plane across the up vector
        // A chord is twice the radius times the sine of half its angle: 2 * 2 * sin(2 degrees),
        // about 0.14.
        EXPECT_NEAR(Length(lines[i]), 2.f * 2.f * std::sin(2.f * 0.017453292f), 1e-4f) << i;   // 4-degree chords
        EXPECT_EQ(lines[i].color, kTeal);
        EXPECT_FLOAT_EQ(lines[i].duration, 1.5f);
        EXPECT_FALSE(lines[i].depthTest);
    }
    ExpectNear(lines.back().end, lines[0].start);   // closes where it began
}

// Without an up direction there is no plane to draw in. The line count stays at 91, but each line
// is a point at the centre and not on the rim. The gizmo circle treats the same input differently.
TEST(DebugCircle, AZeroUpVectorCollapsesToPointsAtThePosition) {
    const Vector3 p{4.f, -1.f, 2.f};
    AdvancedDebug::Circle(p, Vector3::zero(), 3.f);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 91u);
    for (const DrawnLine& l : lines) {
        EXPECT_EQ(l.start, p);
        EXPECT_EQ(l.end, p);
    }
}

TEST(DebugSphere, Draws108LinesOfThreeInterleavedGreatCircles) {
    const Vector3 p{1.f, 2.f, 3.f};
    AdvancedDebug::WireSphere(p, kClear, 2.f);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 108u);
    ExpectNear(lines[0].start, {1.f, 2.f, 5.f});
    ExpectNear(lines[1].start, {3.f, 2.f, 3.f});
    ExpectNear(lines[2].start, {3.f, 2.f, 3.f});
    ExpectNear(lines[0].end, {1.f, 2.f + 2.f * std::sin(10.f * 0.017453292f), 3.f + 2.f * std::cos(10.f * 0.017453292f)});
    EXPECT_EQ(CountColor(lines, kClear), 108);   // the colour as passed
}

// Which shapes turn transparent black into white: the count of each colour among the lines.
struct ColorDefaultCase {
    std::string name;
    std::function<void(Color)> draw;
    int white;
    int transparent;
};
void PrintTo(const ColorDefaultCase& c, std::ostream* os) { *os << c.name; }

class DebugColorDefault : public ::testing::TestWithParam<ColorDefaultCase> {};

TEST_P(DebugColorDefault, TransparentBlackBecomesWhiteOnlyWhereTheShapeSaysSo) {
    GetParam().draw(kClear);
    const auto lines = eng::Debug::Lines();
    EXPECT_EQ(CountColor(lines, kWhite), GetParam().white);
    EXPECT_EQ(CountColor(lines, kClear), GetParam().transparent);
    // The two counts must add up to the total, so a line in some third colour fails the test.
    EXPECT_EQ(int(lines.size()), GetParam().white + GetParam().transparent);
}

// A pure translation, without rotation or scale.
eng::Matrix4x4 Moved() { return eng::Matrix4x4::TRS({1.f, 2.f, 3.f}, eng::Quaternion::identity(), Vector3::one()); }

// The replacement is made by the circle, so a compound shape comes out mixed: an arrow has 2 * 91
// white circle lines, while its shaft and 4 head edges stay transparent. A capsule has 182 white
// lines and 204 transparent ones, 4 sides and 200 arc lines. Point and the matrix cube turn white
// as a whole; bounds, sphere and flat capsule keep the colour as passed.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DebugColorDefault,
    ::testing::Values(
        ColorDefaultCase{"point", [](Color c) { AdvancedDebug::Point({}, c); }, 3, 0},
        ColorDefaultCase{"matrix cube", [](Color c) { AdvancedDebug::LocalCube(Moved(), Vector3::one(), c); }, 12, 0},
        ColorDefaultCase{"circle", [](Color c) { AdvancedDebug::Circle({}, c); }, 91, 0},
        ColorDefaultCase{"bounds", [](Color c) { AdvancedDebug::Bounds(eng::Bounds({}, Vector3::one()), c); }, 0, 12},
        ColorDefaultCase{"sphere", [](Color c) { AdvancedDebug::WireSphere({}, c); }, 0, 108},
        ColorDefaultCase{"cylinder", [](Color c) { AdvancedDebug::Cylinder({}, {0.f, 3.f, 0.f}, c); }, 3 * 91, 8},
        ColorDefaultCase{"cone", [](Color c) { AdvancedDebug::Cone({}, {0.f, 2.f, 0.f}, c); }, 2 * 91, 4},
        ColorDefaultCase{"arrow", [](Color c) { AdvancedDebug::Arrow({}, {0.f, 2.f, 0.f}, c); }, 2 * 91, 5},
        ColorDefaultCase{"capsule", [](Color c) { AdvancedDebug::Capsule({}, {0.f, 5.f, 0.f}, c); }, 2 * 91, 204},
        ColorDefaultCase{"flat capsule", [](Color c) { AdvancedDebug::DebugCapsule2D({}, {0.f, 5.f, 0.f}, c); }, 0,
                         102}),
    [](const auto& info) { return eng::test::CaseName(info.param.name); });

TEST(DebugTransformCube, MapsItsCornersThroughTheTransformInTheColourAsPassed) {
    eng::Engine engine;
    eng::GameObject* go = eng::GameObject::Create("Box");
    go->transform().localPosition = {10.f, 0.f, 0.f};
    go->transform().localScale = {2.f, 2.f, 2.f};
    // The corner (-0.5, 0.5, -0.5) of the unit box around (0, 1, 0) is doubled to (-1, 1, -1) and
    // moved by 10 to (9, 1, -1). Unlike the matrix overload, this one leaves transparent black as
    // it is.
    AdvancedDebug::LocalCube(go->transform(), Vector3::one(), kClear, Vector3{0.f, 1.f, 0.f});
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 12u);
    ExpectNear(lines[0].start, {9.f, 1.f, -1.f});   // (-,-,-) of the box centred at (0, 1, 0), then scaled and moved
    ExpectNear(lines[0].end, {11.f, 1.f, -1.f});
    ExpectNear(lines[4].start, {9.f, 3.f, -1.f});   // the top ring begins at (-,+,-)
    EXPECT_EQ(CountColor(lines, kClear), 12);
}

TEST(DebugBounds, DrawsTheTwelveEdgesTopFaceFirst) {
    // The second argument of eng::Bounds is the full size, so (2, 4, 6) puts the corners at 1, 2
    // and 3 on either side of the centre.
    AdvancedDebug::Bounds(eng::Bounds({0.f, 0.f, 0.f}, {2.f, 4.f, 6.f}), kTeal, 2.f, false);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 12u);
    ExpectNear(lines[0].start, {1.f, 2.f, 3.f});
    ExpectNear(lines[0].end, {-1.f, 2.f, 3.f});
    ExpectNear(lines[4].end, {1.f, -2.f, 3.f});     // the first upright
    ExpectNear(lines[11].start, {-1.f, -2.f, -3.f});
    for (const DrawnLine& l : lines) EXPECT_FLOAT_EQ(l.duration, 2.f);
}

TEST(DebugPoint, IsACrossOfThreeRaysOfTheScaleCentredOnThePosition) {
    const Vector3 p{1.f, 1.f, 1.f};
    // The scale is the full length of a ray: with 4 the vertical one starts 2 above the centre, at
    // y = 3, and ends 2 below it.
    AdvancedDebug::Point(p, 4.f);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const DrawnLine& l : lines) {
        EXPECT_TRUE(l.ray);
        EXPECT_NEAR(Length(l), 4.f, 1e-5f);
        ExpectNear((l.start + l.end) * 0.5f, p);
    }
    ExpectNear(lines[0].start, {1.f, 3.f, 1.f});   // up first
}

// The cone's edge rays end on its base plane; the plane's distance from the apex along the axis.
float EdgeDepth(const DrawnLine& edge, Vector3 apex, Vector3 direction) {
    return Vector3::Dot(edge.end - apex, direction.Normalized());
}

TEST(DebugArrow, HeadBaseSitsAQuarterOfTheLengthBackFromTheTip) {
    const Vector3 p{0.f, 1.f, 0.f};
    const Vector3 d{0.f, 0.f, 8.f};
    AdvancedDebug::Arrow(p, d, kTeal);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 1u + 4u + 2u * 91u);
    ExpectNear(lines[0].end, p + d);   // the shaft
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(lines[i].start, p + d);
        // The head is a cone with its apex at the tip, opening back towards the start. With a
        // length of 8 it takes 2, so its base lies 6 from the start.
        EXPECT_NEAR(EdgeDepth(lines[i], p, d), 8.f * 0.75f, 1e-4f) << i;
    }
    // The base circle runs around the shaft at that depth.
    for (size_t i = 5; i < 5 + 91; ++i) EXPECT_NEAR(lines[i].end.z, 6.f, 1e-4f);
}

TEST(DebugCone, TheDefaultAngleGivesABaseRadiusEqualToTheHeightAndZeroGivesNone) {
    AdvancedDebug::Cone(Vector3{}, Vector3{0.f, 3.f, 0.f});
    auto lines = eng::Debug::Lines();
    // Four edges come first, then the base ring from index 4 and the middle ring from index 95. A
    // radius equal to the height means 45 degrees between axis and edge; halfway up both height
    // and radius are 1.5. The index 10 within a ring is just some line past its first one, which
    // has no length.
    ASSERT_EQ(lines.size(), 4u + 182u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(lines[i].end.y, 3.f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(lines[10].end, {0.f, 3.f, 0.f}), 3.f, 1e-3f);         // base ring
    EXPECT_NEAR(Vector3::Distance(lines[4 + 91 + 10].end, {0.f, 1.5f, 0.f}), 1.5f, 1e-3f);   // middle ring
    // Without this the second cone would be appended from index 186 on, and the loops below would
    // look at the first cone again.
    eng::Debug::ClearLines();
    AdvancedDebug::Cone(Vector3{}, Vector3{0.f, 3.f, 0.f}, 0.f);
    lines = eng::Debug::Lines();
    // With no opening the four edges fall together on the axis and both rings shrink to points,
    // but the lines are still drawn.
    for (size_t i = 0; i < 4; ++i) ExpectNear(lines[i].end, {0.f, 3.f, 0.f});
    for (size_t i = 4; i < lines.size(); ++i) EXPECT_NEAR(Length(lines[i]), 0.f, 1e-5f);
}

TEST(DebugCapsule, ShorterThanTwiceItsRadiusPutsBothCapsAtTheMidpoint) {
    // The straight part would be 1 - 2 * 2 = -3 long. It has to come out as zero, not negative, or
    // the caps would change places.
    AdvancedDebug::Capsule({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, kTeal, 2.f);
    const auto lines = eng::Debug::Lines();
    // The order is two circles at 0 to 181, four side lines at 182 to 185, then 200 arc lines from
    // 186 on.
    ASSERT_EQ(lines.size(), 2u * 91u + 4u + 200u);
    for (size_t i = 182; i < 186; ++i) EXPECT_NEAR(Length(lines[i]), 0.f, 1e-5f) << i;   // side lines
    // Both circles lie on the same ring around the midpoint.
    EXPECT_NEAR(Vector3::Distance(lines[10].end, {0.f, 0.5f, 0.f}), 2.f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(lines[91 + 10].end, {0.f, 0.5f, 0.f}), 2.f, 1e-4f);
}

TEST(DebugCapsule, ArcsRunFromTheRimToThePoles) {
    // With radius 1 the lower cap is centred at y = 1 and the upper one at y = 9, which puts the
    // poles at 0 and 10. The arcs are drawn in 25 steps of 8 lines, the lower cap's four ahead of
    // the upper cap's four, so step 24 begins at index 186 + 192 = 378.
    AdvancedDebug::Capsule({0.f, 0.f, 0.f}, {0.f, 10.f, 0.f}, kTeal, 1.f);
    const auto lines = eng::Debug::Lines();
    ASSERT_EQ(lines.size(), 386u);
    // The last step of the first arc around the lower cap reaches its pole at (0, 0, 0).
    const DrawnLine& lastLowerArc = lines[186 + 24 * 8];
    // The pole is at the start of the segment, not its end: an arc line runs from the newer point
    // back to the one before it.
    ExpectNear(lastLowerArc.start, {0.f, 0.f, 0.f});
    const DrawnLine& lastUpperArc = lines[186 + 24 * 8 + 4];
    ExpectNear(lastUpperArc.start, {0.f, 10.f, 0.f});
}

TEST(DebugCylinder, StartEqualToEndCollapsesToPoints) {
    const Vector3 p{2.f, 2.f, 2.f};
    AdvancedDebug::Cylinder(p, p, 1.f);
    // A NaN from normalizing the zero axis would fail this check as well, since it is near no
    // number.
    for (const DrawnLine& l : eng::Debug::Lines()) EXPECT_NEAR(Length(l), 0.f, 1e-5f);
}

// Every gizmo operation, drawn over a colour set beforehand.
struct GizmoCase {
    std::string name;
    std::function<void()> draw;
    int lines;
};
void PrintTo(const GizmoCase& c, std::ostream* os) { *os << c.name; }

class GizmoColourKept : public ::testing::TestWithParam<GizmoCase> {};

TEST_P(GizmoColourKept, TheGizmoColourAfterTheCallIsTheOneBefore) {
    // None of the cases draws in this colour, so a line that carries it shows that the shape did
    // not set its own.
    const Color before{0.3f, 0.2f, 0.9f, 0.5f};
    eng::Gizmos::SetColor(before);
    GetParam().draw();
    // The gizmo colour is state shared by all gizmo drawing. A shape that left its own colour set
    // would tint whatever is drawn next.
    EXPECT_EQ(eng::Gizmos::GetColor(), before);
    const auto lines = eng::Gizmos::Lines();
    EXPECT_EQ(int(lines.size()), GetParam().lines);
    for (const DrawnLine& l : lines) {
        EXPECT_NE(l.color, before);   // each shape draws in its own colour
        EXPECT_FLOAT_EQ(l.duration, 0.f);
        EXPECT_FALSE(l.depthTest);
    }
    // Gizmo shapes must not add to the debug list, although both families draw the same kinds of
    // shape.
    EXPECT_TRUE(eng::Debug::Lines().empty());
}

// The totals follow from the parts: cylinder 3 * 91 + 8 = 281, cone 2 * 91 + 4 = 186, arrow one
// shaft more, capsule 2 * 91 + 4 + 200 = 386. The cases that leave the colour out go through the
// white default.
INSTANTIATE_TEST_SUITE_P(
    Operations, GizmoColourKept,
    ::testing::Values(
        GizmoCase{"text point", [] { AdvancedGizmos::TextPoint({1.f, 2.f, 3.f}, "Spawn"); }, 0},
        GizmoCase{"bracket", [] { AdvancedGizmos::BracketIndicator({}, {0.f, 4.f, 0.f}, "span", kTeal, 2.f, 3.f); }, 0},
        GizmoCase{"point", [] { AdvancedGizmos::Point({}, kTeal, 2.f); }, 3},
        GizmoCase{"white point", [] { AdvancedGizmos::Point({}); }, 3},
        GizmoCase{"bounds", [] { AdvancedGizmos::Bounds(eng::Bounds({}, Vector3::one()), kTeal); }, 12},
        GizmoCase{"matrix cube", [] { AdvancedGizmos::LocalCube(Moved(), Vector3::one(), kTeal); }, 12},
        GizmoCase{"circle", [] { AdvancedGizmos::Circle({}, Vector3::right(), kTeal, 2.f); }, 91},
        GizmoCase{"white circle", [] { AdvancedGizmos::Circle({}, 2.f); }, 91},
        GizmoCase{"cylinder", [] { AdvancedGizmos::Cylinder({}, {0.f, 2.f, 0.f}, kTeal); }, 281},
        GizmoCase{"cone", [] { AdvancedGizmos::Cone({}, {0.f, 2.f, 0.f}, kTeal, 30.f); }, 186},
        GizmoCase{"upright cone", [] { AdvancedGizmos::Cone({}, kTeal); }, 186},
        GizmoCase{"arrow", [] { AdvancedGizmos::Arrow({}, {3.f, 0.f, 0.f}, kTeal); }, 187},
        GizmoCase{"capsule", [] { AdvancedGizmos::Capsule({}, {0.f, 4.f, 0.f}, kTeal, 1.f); }, 386}),
    [](const auto& info) { return eng::test::CaseName(info.param.name); });

TEST(GizmoArrow, HeadIsExactly0_333OfTheShaftWhereTheDebugArrowTakesAQuarter) {
    const Vector3 d{0.f, 0.f, 9.f};
    // Both arrows can be drawn in one test because they are recorded in separate lists.
    AdvancedGizmos::Arrow({}, d, kTeal);
    AdvancedDebug::Arrow({}, d, kTeal);
    const auto gizmo = eng::Gizmos::Lines();
    const auto debug = eng::Debug::Lines();
    ASSERT_EQ(gizmo.size(), 187u);
    ASSERT_EQ(debug.size(), 187u);
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_NEAR(EdgeDepth(gizmo[i], {}, d), 9.f * (1.f - 0.333f), 1e-4f);
        EXPECT_NEAR(EdgeDepth(debug[i], {}, d), 9.f * 0.75f, 1e-4f);
    }
    // With a length of 9 the head's base lies at 9 * 0.667 = 6.003, while an exact third would put
    // it at 6. The gap of 0.003 is above this limit and far above the tolerance used in the loop.
    EXPECT_GT(std::fabs(EdgeDepth(gizmo[1], {}, d) - 9.f * (2.f / 3.f)), 2e-3f);   // not one third
}

TEST(GizmoCircle, AZeroUpVectorDrawsAFullCircleAroundWorldUp) {
    const Vector3 p{1.f, 5.f, 1.f};
    // The debug circle collapses to points for this input; the gizmo circle takes world up as its
    // axis and keeps its radius.
    AdvancedGizmos::Circle(p, Vector3::zero(), kTeal, 2.f);
    const auto lines = eng::Gizmos::Lines();
    ASSERT_EQ(lines.size(), 91u);
    // Starts at 1 because the first line of a circle has no length. The others are chords of about
    // 0.14 at this radius.
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GT(Length(lines[i]), 0.1f);
        EXPECT_NEAR(lines[i].end.y, 5.f, 1e-4f);   // flat in the XZ plane
        EXPECT_NEAR(Vector3::Distance(lines[i].end, p), 2.f, 1e-4f);
    }
}

// The gizmo point and matrix cube keep transparent black, where their debug counterparts turn it
// white. That leaves 12 + 12 + 3 = 27 transparent lines beside the circle's 91.
TEST(GizmoColours, OnlyTheCircleTurnsTransparentBlackWhite) {
    AdvancedGizmos::Circle({}, kClear);
    AdvancedGizmos::Bounds(eng::Bounds({}, Vector3::one()), kClear);
    AdvancedGizmos::LocalCube(Moved(), Vector3::one(), kClear);
    AdvancedGizmos::Point({}, kClear);
    const auto lines = eng::Gizmos::Lines();
    ASSERT_EQ(lines.size(), 91u + 12u + 12u + 3u);
    EXPECT_EQ(CountColor(lines, kWhite), 91);
    EXPECT_EQ(CountColor(lines, kClear), 27);
    // A cylinder's circles come out white, its lines transparent.
    eng::Gizmos::ClearLines();
    AdvancedGizmos::Cylinder({}, {0.f, 1.f, 0.f}, kClear);
    const auto cylinder = eng::Gizmos::Lines();
    EXPECT_EQ(CountColor(cylinder, kWhite), 273);
    EXPECT_EQ(CountColor(cylinder, kClear), 8);
}

}  // namespace
