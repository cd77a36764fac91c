/*
 * Pins how a canvas scaler turns the screen resolution into one scale factor and how that factor
 * reaches the rectangles drawn on the screen. Tests set a resolution, build a root rectangle with
 * or without a scaler, and compare ScaleOf, ScaleFactor and ScreenRect with values worked out by
 * hand. The resolution is static state shared by the whole test program, so it is put back through
 * ResetForTests at the end, by the fixture or by the test body itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

namespace {

struct ScaleCase {
    int screenWidth;
    // Zero is a legal value: the last case expects a factor of 1 for it instead of a division by
    // zero.
    float referenceWidth;
    float scale;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.screenWidth << " px over " << c.referenceWidth; }

class Scaled : public ::testing::TestWithParam<ScaleCase> {
protected:
    void TearDown() override { eng::Screen::ResetForTests(); }
    eng::Engine engine;
};

// A 1080 x 1920 interface with an 800 x 600 area 100 above its centre, drawn on screens of other widths.
TEST_P(Scaled, ElementsGrowWithTheScreenWidthOverTheReferenceWidthAboutTheScreenCentre) {
    const ScaleCase c = GetParam();
    // The integer height keeps both ratios equal: 540 gives 960, and 540/1080 and 960/1920 are
    // both 0.5.
    eng::Screen::SetResolution(c.screenWidth, c.screenWidth * 16 / 9);
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    auto* root = canvas->AddComponent<eng::RectTransform>();
    root->sizeDelta = {1080.f, 1920.f};
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {c.referenceWidth, 1920.f};
    auto* area = eng::GameObject::Create("Area", canvas)->AddComponent<eng::RectTransform>();
    area->sizeDelta = {800.f, 600.f};
    area->anchoredPosition = {0.f, 100.f};
    EXPECT_FLOAT_EQ(eng::CanvasScaler::ScaleOf(*area), c.scale);
    const eng::Rect drawn = eng::UiRaycast::ScreenRect(*area);
    const float cx = static_cast<float>(c.screenWidth) * 0.5f;
    const float cy = static_cast<float>(c.screenWidth * 16 / 9) * 0.5f;
    EXPECT_FLOAT_EQ(drawn.width, 800.f * c.scale);
    EXPECT_FLOAT_EQ(drawn.height, 600.f * c.scale);
    // At 2160 wide the centre is 1080 and the scaled half width 800, so the left edge lies at 280.
    EXPECT_FLOAT_EQ(drawn.x, cx - 400.f * c.scale);
    // The offset from the centre is scaled like the size: at 2160 wide this is 1920 + 200 - 600 =
    // 1520.
    EXPECT_FLOAT_EQ(drawn.y, cy + 100.f * c.scale - 300.f * c.scale);
    EXPECT_FLOAT_EQ(eng::UiRaycast::ScreenRect(*root).width, 1080.f * c.scale) << "the interface spans the screen's width";
}
// The width 1080 occurs twice, so the index is what keeps the generated test names unique.
INSTANTIATE_TEST_SUITE_P(Screens, Scaled,
                         ::testing::Values(ScaleCase{1080, 1080.f, 1.f}, ScaleCase{2160, 1080.f, 2.f}, ScaleCase{540, 1080.f, 0.5f},
                                           ScaleCase{1080, 0.f, 1.f}),
                         [](const auto& info) { return "Screen" + std::to_string(info.param.screenWidth) + "_" + std::to_string(info.index); });

TEST(CanvasScaler, AnInterfaceWithoutOneWithItSwitchedOffOrAtConstantPixelSizeIsDrawnAtItsOwnSize) {
    eng::Engine engine;
    eng::Screen::SetResolution(2160, 3840);
    auto* plain = eng::GameObject::Create("Plain")->AddComponent<eng::RectTransform>();
    eng::GameObject* off = eng::GameObject::Create("Off");
    auto* offRect = off->AddComponent<eng::RectTransform>();
    auto* offScaler = off->AddComponent<eng::CanvasScaler>();
    offScaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    offScaler->SetEnabled(false);
    eng::GameObject* constant = eng::GameObject::Create("Constant");
    auto* constantRect = constant->AddComponent<eng::RectTransform>();
    constant->AddComponent<eng::CanvasScaler>();
    EXPECT_FLOAT_EQ(eng::CanvasScaler::ScaleOf(*plain), 1.f);
    EXPECT_FLOAT_EQ(eng::CanvasScaler::ScaleOf(*offRect), 1.f);
    EXPECT_FLOAT_EQ(eng::CanvasScaler::ScaleOf(*constantRect), 1.f) << "the default mode keeps pixels";
    // No size was set on this rectangle, so 100 is the width a new one starts with.
    EXPECT_FLOAT_EQ(eng::UiRaycast::ScreenRect(*plain).width, 100.f);
    eng::Screen::ResetForTests();
}

TEST(CanvasScaler, MatchingBlendsTheWidthAndHeightScalesInPowersOfTwo) {
    eng::Engine engine;
    eng::Screen::SetResolution(2160, 1920);   // twice the reference width, the reference height
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = 0.f;
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 2.f);
    scaler->matchWidthOrHeight = 1.f;
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1.f);
    scaler->matchWidthOrHeight = 0.5f;
    // The blend is made on logarithms: 2 to the power of (0.5 * 1 + 0.5 * 0) is the square root of
    // 2, where a plain average would give 1.5.
    EXPECT_NEAR(scaler->ScaleFactor(), 1.41421356f, 1e-5f);
    eng::Screen::ResetForTests();
}

}  // namespace
