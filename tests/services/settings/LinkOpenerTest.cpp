/*
 * Sends presses, releases and pointer moves to a label with two links and checks which link is
 * hovered, pressed, opened and coloured. A press records the link under it, a release opens that
 * link only if it lands on the same one, and the hover is worked out again each frame. The canvas
 * is made in SetUp but the label only on request, so a test can choose the render mode and camera
 * before the opener looks for them. Opened links are collected in a shared list, which is cleared
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/settings/LinkOpener.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using bm::LinkOpener;
using eng::Color32;
using eng::Vector2;

// An overlay canvas holding a 200 × 24 label at the screen's lower-left corner: with size 20 its
// characters are 10-pixel cells, "Read " over 0..50, the terms link over 50..100, " and " over
// 100..150, the privacy link over 150..200.
class LinksInText : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        eng::UrlOpener::ClearForTests();
        canvasObject = eng::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<eng::Canvas>();
    }
    void TearDown() override {
        eng::UrlOpener::ClearForTests();
        ServicesWorld::TearDown();
    }
    LinkOpener* MakeLabel() {
        eng::GameObject* labelObject = eng::GameObject::Create("Label", canvasObject);
        auto* rt = labelObject->AddComponent<eng::RectTransform>();
        rt->sizeDelta = {200.f, 24.f};
        // With the pivot in the lower-left corner the label extends right and up from its
        // position, so an x on the screen is also an x in the text.
        rt->pivot = {0.f, 0.f};
        label = labelObject->AddComponent<eng::Text>();
        label->text = "Read <link=\"https://terms.test/\">terms</link> and <link=\"https://privacy.test/\">priva</link>";
        // Added last, when the text component is already on the object for the opener to find.
        return labelObject->AddComponent<LinkOpener>();
    }
    // A y of 12 is half the label's height of 24, so x alone decides what is hit.
    static eng::PointerEventData At(float x) { return {{x, 12.f}}; }
    static void Down(LinkOpener* opener, float x) {
        eng::PointerEventData e = At(x);
        opener->OnPointerDown(e);
    }
    static void Up(LinkOpener* opener, float x) {
        eng::PointerEventData e = At(x);
        opener->OnPointerUp(e);
    }

    eng::GameObject* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(LinksInText, PressAndReleaseOnALinkOpenItsIdOnceAndMarkItUsed) {
    LinkOpener* opener = MakeLabel();
    EXPECT_EQ(opener->glyphtext.Get(), label);
    Down(opener, 160.f);
    EXPECT_EQ(opener->pressedLinkIndex, 1);
    EXPECT_EQ(opener->hoveredLinkIndex, 1);
    // 160 and 195 both lie within 150..200. The release may move along the link, as long as it
    // stays on it.
    Up(opener, 195.f);
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), std::vector<std::string>{"https://privacy.test/"});
    EXPECT_EQ(opener->usedLinks, (std::map<int, bool>{{1, true}}));
    EXPECT_EQ(opener->pressedLinkIndex, -1);
    Up(opener, 160.f);   // a second release without a press opens nothing
    EXPECT_EQ(eng::UrlOpener::OpenedLinks().size(), 1u);
}

TEST_F(LinksInText, AReleaseAwayFromThePressedLinkOpensNothing) {
    LinkOpener* opener = MakeLabel();
    const struct {
        float down, up;
    } cases[] = {{60.f, 160.f}, {60.f, 120.f}, {20.f, 20.f}, {20.f, 60.f}};
    // One opener goes through all the pairs: link to other link, link to plain text, text to text,
    // and text to link. Each release has to clear the pressed index, or it would leak into the
    // next pair.
    for (const auto& c : cases) {
        Down(opener, c.down);
        Up(opener, c.up);
        EXPECT_EQ(opener->pressedLinkIndex, -1);
    }
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
    EXPECT_TRUE(opener->usedLinks.empty());
    // The last press that hit a link was at 60, on link 0. No frame has run since, so the
    // per-frame hover update has not replaced it.
    Down(opener, 20.f);
    EXPECT_EQ(opener->hoveredLinkIndex, 0) << "a press on plain text leaves the hover on the last pressed link";
}

TEST_F(LinksInText, TheHoveredLinkFollowsThePointerEveryFrame) {
    LinkOpener* opener = MakeLabel();
    // The points are inside the first link, in the gap between the links, near the lower-right
    // corner of the second, and above the label: x = 70 would hit a link, but y = 30 is over the
    // height of 24.
    const struct {
        Vector2 pointer;
        int hovered;
    } path[] = {{{70.f, 12.f}, 0}, {{120.f, 12.f}, -1}, {{199.f, 1.f}, 1}, {{70.f, 30.f}, -1}};
    for (const auto& step : path) {
        eng::Input::InjectPointerMove(step.pointer.x, step.pointer.y);
        Frames(1);
        EXPECT_EQ(opener->hoveredLinkIndex, step.hovered) << step.pointer.x << "," << step.pointer.y;
    }
}

TEST_F(LinksInText, ALinkIsPaintedAndRestoredWhileTheRestKeepsItsColour) {
    LinkOpener* opener = MakeLabel();
    const Color32 white{255, 255, 255, 255};
    // "Read " takes characters 0 to 4, so the first link is 5 to 9. One corner with its own colour
    // shows that colours are saved for each vertex and not for each link.
    label->CharacterColors(5)[1] = Color32{1, 2, 3, 4};   // a link character with a colour of its own
    // Returns the colours it replaces, one entry per character. The caller has to keep them, since
    // ResetLinkColor needs them back.
    const std::vector<eng::VertexColors> before = opener->SetLinkColor(0, opener->hoveredColor);
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(before[0], (eng::VertexColors{white, Color32{1, 2, 3, 4}, white, white}));
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(label->DrawnColors(c), (eng::VertexColors{opener->hoveredColor, opener->hoveredColor,
                                                            opener->hoveredColor, opener->hoveredColor}));
    // Characters 4 and 10 are the neighbours on either side of the link, and 15 is the first
    // character of the other link.
    EXPECT_EQ(label->DrawnColors(4)[0], white);
    EXPECT_EQ(label->DrawnColors(10)[0], white);
    EXPECT_EQ(label->DrawnColors(15)[0], white);

    opener->ResetLinkColor(0, before);
    for (int c = 5; c <= 9; ++c) EXPECT_EQ(label->DrawnColors(c), before[static_cast<size_t>(c - 5)]);
    EXPECT_TRUE(opener->SetLinkColor(7, opener->usedColor).empty()) << "no such link";
}

TEST_F(LinksInText, TheCameraComesFromTheCanvasRenderMode) {
    auto* main = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    main->isMainCamera = true;
    auto* own = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
    // Each MakeLabel() call adds a new opener, which picks its camera under the mode set at that
    // moment. On an overlay canvas it has none, even though a main camera exists.
    EXPECT_EQ(MakeLabel()->mainCamera.Get(), nullptr) << "overlay";

    canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    // The canvas has no camera of its own yet, so the main camera stands in; once worldCamera is
    // set, it takes precedence.
    EXPECT_EQ(MakeLabel()->mainCamera.Get(), main);
    canvas->worldCamera = own;
    EXPECT_EQ(MakeLabel()->mainCamera.Get(), own);
    canvas->renderMode = eng::Canvas::RenderMode::WorldSpace;
    EXPECT_EQ(MakeLabel()->mainCamera.Get(), own);
}

}  // namespace
