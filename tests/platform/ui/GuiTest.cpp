/*
 * Checks that immediate-mode drawing records each draw with the matrix and colour in force at that
 * moment, and only during the engine's own drawing pass. A component draws from its
 * OnImmediateDraw callback while the engine is stepped by hand, and the tests then read the
 * recorded list. Matrix, colour and record are static state of Gui, so the fixture resets them on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/ui/Gui.h"

namespace {

// Compares with a tolerance, because a quarter turn goes through sine and cosine and rarely lands
// on exact floats.
void ExpectPoint(eng::Vector2 got, eng::Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// Draws one square each frame after moving the matrix about a pivot.
class SquareDrawer : public eng::Component, public eng::IImmediateDraw {
public:
    void OnImmediateDraw() override {
        // Read before anything is changed, so on the second frame these show whether the changes
        // of the first one leaked through.
        startMatrix = eng::Gui::matrix();
        startColor = eng::Gui::color();
        eng::Gui::SetColor({1.f, 0.f, 0.f, 1.f});
        eng::Gui::ScaleAroundPivot({2.f, 3.f}, {10.f, 10.f});
        eng::Gui::RotateAroundPivot(90.f, {10.f, 10.f});
        eng::Gui::DrawTexture({10.f, 10.f, 1.f, 1.f}, nullptr);
    }
    eng::GuiMatrix startMatrix;
    eng::Color startColor;
};

class ImmediateGui : public ::testing::Test {
protected:
    void SetUp() override { eng::Gui::ResetForTests(); }
    void TearDown() override { eng::Gui::ResetForTests(); }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
};

TEST_F(ImmediateGui, DrawsAreRecordedWithTheMatrixAndColourOfTheirMoment) {
    auto* drawer = eng::GameObject::Create("Debug")->AddComponent<SquareDrawer>();
    engine.Step();
    ASSERT_EQ(eng::Gui::Draws().size(), 1u);
    const eng::Gui::Draw& d = eng::Gui::Draws()[0];
    EXPECT_EQ(d.rect, (eng::Rect{10.f, 10.f, 1.f, 1.f}));
    EXPECT_EQ(d.color, (eng::Color{1.f, 0.f, 0.f, 1.f}));
    // Scaled first about the pivot, then turned a quarter about it: (11, 10) -> (12, 10) -> (10, 12).
    ExpectPoint(d.matrix.MultiplyPoint({11.f, 10.f}), {10.f, 12.f});
    // The offset (0, 1) is stretched to (0, 3) and turned to (-3, 0), hence (7, 10); turning
    // before scaling would give (8, 10).
    ExpectPoint(d.matrix.MultiplyPoint({10.f, 11.f}), {7.f, 10.f});
    // The pivot itself must not move under either operation.
    ExpectPoint(d.matrix.MultiplyPoint({10.f, 10.f}), {10.f, 10.f});

    // The next frame's pass starts from the identity and white, with a fresh record.
    engine.Step();
    EXPECT_EQ(drawer->startMatrix, eng::GuiMatrix{});
    EXPECT_EQ(drawer->startColor, eng::Color::white());
    EXPECT_EQ(eng::Gui::Draws().size(), 1u);
}

TEST_F(ImmediateGui, DrawingOutsideThePassIsRefusedAndLogged) {
    // Capturing starts before the draw and stops before the count, so exactly the one refusal is
    // counted.
    auto log = eng::LogCapture::Start();
    eng::Gui::DrawTexture({0.f, 0.f, 1.f, 1.f}, nullptr);
    log->Stop();
    EXPECT_TRUE(eng::Gui::Draws().empty());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "outside the immediate drawing pass"), 1);
}

}  // namespace
