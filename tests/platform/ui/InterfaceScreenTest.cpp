/*
 * Paints the interface into a small texture in software and checks single pixels, then checks that
 * hit tests and corner geometry agree with the same layout. Tests place coloured boxes on a 100 x
 * 80 canvas, call Painted for a picture and read it with Rgb, or ask ElementAt which object lies
 * under a point. One test takes the longer way through the installed painter and an end-of-frame
 * read. Resolution, painter and data root are static, so whatever a test changes has to be put
 * back.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRaycast.h"
#include "tests/testmain/TestKit.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Texture;

// A 100 x 80 screen with one full-screen canvas; images are placed by their centre and size.
class InterfaceScreen : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetResolution(100, 80);
        canvas = MakeCanvas("Canvas", 0);
    }
    // The painter is cleared even for tests that never install one, so an installed one cannot
    // reach the next test.
    void TearDown() override {
        eng::Screen::ResetForTests();
        eng::ScreenPixels::SetPainter(nullptr);
    }
    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* c = GameObject::Create(name);
        c->AddComponent<eng::Canvas>()->sortingOrder = order;
        c->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
        return c;
    }
    // An image whose rectangle is [x0, x0 + w) x [y0, y0 + h) on the screen.
    eng::Image* Box(GameObject* parent, float x0, float y0, float w, float h, Color color, const char* name = "Box") {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->sizeDelta = {w, h};
        // The position is that of the centre, measured from the parent's centre at (50, 40): a 20
        // x 10 box at (10, 10) gets (-30, -25). This holds only under a parent that covers the
        // whole screen, as the canvas and the panels here do.
        rt->anchoredPosition = {x0 + w / 2 - 50.f, y0 + h / 2 - 40.f};
        auto* image = o->AddComponent<eng::Image>();
        image->color = color;
        return image;
    }
    // Calls the painter directly on a new texture, so no frame has to run and nothing carries over
    // from an earlier picture.
    Texture Painted() {
        Texture screen(100, 80, eng::TextureFormat::RGBA32);
        eng::InterfaceScreen::Paint(screen);
        return screen;
    }
    // Steps four bytes a pixel, so it fits RGBA32 textures only; alpha is left out of the result.
    static std::array<int, 3> Rgb(const Texture& t, int x, int y) {
        const uint8_t* p = &t.Pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
        return {p[0], p[1], p[2]};
    }

    eng::Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(InterfaceScreen, ImagesCoverTheirRectanglesInTheirColourLaterSiblingsOnTop) {
    Box(canvas, 10, 10, 20, 10, Color(1, 0, 0));
    Box(canvas, 20, 10, 20, 10, Color(0, 0, 1));
    const Texture t = Painted();
    // The samples sit on the edges of the half-open rectangles: 19 is the last column of red
    // alone, 39 the last of blue, and 40 and row 20 are already outside.
    EXPECT_EQ(Rgb(t, 10, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(t, 19, 19), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(t, 20, 10), (std::array<int, 3>{0, 0, 255})) << "the later sibling is on top";
    EXPECT_EQ(Rgb(t, 39, 19), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Rgb(t, 40, 10), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Rgb(t, 15, 20), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(InterfaceScreen, HiddenObjectsDisabledImagesAndTextDrawNothing) {
    Box(canvas, 0, 0, 50, 40, Color(1, 1, 1))->gameObject()->SetActive(false);
    Box(canvas, 50, 0, 50, 40, Color(1, 1, 1))->SetEnabled(false);
    GameObject* label = GameObject::Create("Label", canvas);
    label->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
    label->AddComponent<eng::Text>()->text = "hello";
    const Texture t = Painted();
    // One point under the inactive box, one under the disabled image, and one that only the label
    // covers.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{60, 10}, std::pair{50, 60}})
        EXPECT_EQ(Rgb(t, x, y), (std::array<int, 3>{0, 0, 0})) << x << "," << y;
}

TEST_F(InterfaceScreen, GroupsAndColoursFadeAnImageOverWhatLiesBelow) {
    Box(canvas, 0, 0, 100, 80, Color(1, 1, 1));
    Box(canvas, 0, 0, 50, 80, Color(0, 0, 0, 0.5f));   // alpha 128 of 255
    // The group sits on the parent and the red box has none of its own, so its alpha has to be
    // carried down the tree.
    GameObject* faded = GameObject::Create("Faded", canvas);
    faded->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
    faded->AddComponent<eng::CanvasGroup>()->alpha = 0.f;
    Box(faded, 50, 0, 50, 80, Color(1, 0, 0));
    const Texture t = Painted();
    EXPECT_EQ(Rgb(t, 10, 10), (std::array<int, 3>{127, 127, 127})) << "white times 127/255";
    EXPECT_EQ(Rgb(t, 70, 10), (std::array<int, 3>{255, 255, 255})) << "a group at alpha 0 hides its images";
}

TEST_F(InterfaceScreen, AnElementScaledToNothingUnderItsParentIsNeitherDrawnNorHit) {
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
    GameObject* box = Box(panel, 0, 0, 50, 40, Color(1, 0, 0))->gameObject();
    // Either axis at zero is enough to empty the rectangle, so each is tried alone. The scale is
    // set on the panel, which makes the box's own rectangle look normal unless the parents are
    // taken into account.
    for (const eng::Vector3 scale : {eng::Vector3{1, 0, 1}, eng::Vector3{0, 1, 1}}) {
        panel->transform().localScale = scale;
        EXPECT_EQ(Rgb(Painted(), 10, 10), (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(eng::InterfaceScreen::ElementAt({10.f, 10.f}), nullptr);
        EXPECT_FALSE(eng::UiRaycast::IsPointerOverUi({10.f, 10.f}));
    }
    // Scaling back up proves that the empty result came from the scale alone and that nothing was
    // remembered from it.
    panel->transform().localScale = eng::Vector3::one();
    EXPECT_EQ(Rgb(Painted(), 10, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(eng::InterfaceScreen::ElementAt({10.f, 10.f}), box);
    EXPECT_TRUE(eng::UiRaycast::IsPointerOverUi({10.f, 10.f}));
}

TEST_F(InterfaceScreen, CanvasesDrawInSortingOrder) {
    GameObject* over = MakeCanvas("Over", 5);
    Box(over, 0, 0, 100, 80, Color(0, 1, 0));
    Box(canvas, 0, 0, 100, 80, Color(1, 0, 0));   // made later, but below
    EXPECT_EQ(Rgb(Painted(), 50, 40), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(InterfaceScreen, ASpriteInTheResourcesIsSampledAndTimesTheColour) {
    eng::test::TempDir data("bm-ui-data");
    Texture picture(2, 1, eng::TextureFormat::RGB24);
    picture.Pixels() = {255, 0, 0, 0, 255, 0};   // red left, green right
    eng::test::WriteFile(data.path() / "Pictures" / "Two.png", picture.EncodeToPNG());
    eng::Resources::SetDataRoot(data.path());
    // Sprites are named by their path below the data root without the extension. The two texels
    // spread over 40 pixels, so the samples at 5 and 35 keep well clear of the seam at 20. The
    // blue factor of 0.5 leaves pure red and green as they are.
    Box(canvas, 0, 0, 40, 10, Color(1, 1, 0.5f))->sprite = "Pictures/Two";
    Box(canvas, 0, 20, 40, 10, Color(0, 0, 1))->sprite = "Pictures/Missing";
    const Texture t = Painted();
    EXPECT_EQ(Rgb(t, 5, 5), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(t, 35, 5), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(Rgb(t, 5, 25), (std::array<int, 3>{0, 0, 255})) << "no picture: the plain colour";
    // The root outlives the fixture, so it is set back by hand; the checks above are EXPECTs,
    // which let the test run on to here after a failure.
    eng::Resources::SetDataRoot("data");
}

TEST_F(InterfaceScreen, AFilledImageShowsItsLeftShare) {
    // A quarter of 100 pixels is 25, which lights columns 0 to 24.
    Box(canvas, 0, 0, 100, 10, Color(1, 1, 1))->fillAmount = 0.25f;
    const Texture t = Painted();
    EXPECT_EQ(Rgb(t, 24, 5)[0], 255);
    EXPECT_EQ(Rgb(t, 25, 5)[0], 0);
}

// An end-of-frame read sees the interface once Install made it the screen's painter.
class Capture : public eng::Component {
public:
    // Three bytes a pixel, so index 1 in the checks is the green of the first pixel.
    Texture image{100, 80, eng::TextureFormat::RGB24};
    // Asks for the screen's pixels first and then starts the routine that waits for them; the
    // picture is ready only after the next step of the engine.
    void Take() {
        eng::ScreenPixels::Request();
        StartRoutine(Read());
    }

private:
    // The read has to come after the wait, because the screen is painted at the end of the frame.
    // The target is a member, so it is still there when the coroutine resumes.
    eng::Routine Read() {
        co_await eng::WaitForEndOfFrame{};
        image.ReadPixels(0.f, 0.f, 100, 80, 0, 0);
    }
};

TEST_F(InterfaceScreen, TheInstalledPainterIsWhatTheEndOfFrameReadSees) {
    eng::InterfaceScreen::Install();
    eng::Image* box = Box(canvas, 0, 0, 100, 80, Color(0, 1, 0));
    auto* capture = GameObject::Create("Capture")->AddComponent<Capture>();
    // The box is still visible at this point. If painting took place at the request, the first
    // check would find green.
    capture->Take();
    box->gameObject()->SetActive(false);   // hidden in the frame of the request: left out
    engine.Step();
    EXPECT_EQ(capture->image.Pixels()[1], 0);
    box->gameObject()->SetActive(true);
    capture->Take();
    engine.Step();
    EXPECT_EQ(capture->image.Pixels()[1], 255);
}

TEST_F(InterfaceScreen, TheElementUnderAPointIsTheTopOneThatTakesHits) {
    eng::Image* back = Box(canvas, 0, 0, 100, 80, Color(1, 1, 1), "Back");
    eng::Image* button = Box(canvas, 10, 10, 20, 20, Color(1, 0, 0), "Button");
    // Fully transparent and on top of the button: the hit passes through because of raycastTarget,
    // which is switched off next.
    eng::Image* glass = Box(canvas, 10, 10, 20, 20, Color(0, 0, 0, 0), "Glass");
    glass->raycastTarget = false;
    EXPECT_EQ(eng::InterfaceScreen::ElementAt({15.f, 15.f}), button->gameObject());
    EXPECT_EQ(eng::InterfaceScreen::ElementAt({60.f, 60.f}), back->gameObject());
    // A group on the element itself also stops its hits. Only Back covers (60, 60), so nothing is
    // left there, and (150, 15) lies off the screen altogether.
    back->gameObject()->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(eng::InterfaceScreen::ElementAt({60.f, 60.f}), nullptr);
    EXPECT_EQ(eng::InterfaceScreen::ElementAt({150.f, 15.f}), nullptr);
}

TEST_F(InterfaceScreen, CornersOfACameraCanvasMapBackToTheirScreenPoints) {
    auto* camera = GameObject::Create("Camera")->AddComponent<eng::Camera>();
    camera->isMainCamera = true;
    camera->orthographic = true;
    auto* c = canvas->GetComponent<eng::Canvas>();
    c->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    c->planeDistance = 10.f;
    eng::Image* area = Box(canvas, 20, 10, 60, 40, Color(1, 1, 1));
    // Corners run from the lower left through the upper left and upper right to the lower right,
    // so 0 and 2 span the rectangle.
    const auto corners = eng::UiGeometry::WorldCorners(*area->gameObject()->GetComponent<eng::RectTransform>());
    // Going to the world and back needs no knowledge of the camera's size: the area must return to
    // x 20 to 80 and y 10 to 50.
    const eng::Vector2 lowerLeft = eng::UiGeometry::WorldToScreenPoint(camera, corners[0]);
    const eng::Vector2 upperRight = eng::UiGeometry::WorldToScreenPoint(camera, corners[2]);
    EXPECT_NEAR(lowerLeft.x, 20.f, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 10.f, 1e-3f);
    EXPECT_NEAR(upperRight.x, 80.f, 1e-3f);
    EXPECT_NEAR(upperRight.y, 50.f, 1e-3f);
    // The canvas lies at its plane distance in front of the camera.
    EXPECT_NEAR(corners[0].z, 10.f, 1e-4f);
    // On an overlay canvas the world is the screen.
    c->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    const auto flat = eng::UiGeometry::WorldCorners(*area->gameObject()->GetComponent<eng::RectTransform>());
    EXPECT_EQ(flat[1], eng::Vector3(20.f, 50.f, 0.f));
    // Without a camera the point is taken as pixels already, which matches the overlay corners.
    EXPECT_EQ(eng::UiGeometry::WorldToScreenPoint(nullptr, flat[3]), eng::Vector2(80.f, 10.f));
}

}  // namespace
