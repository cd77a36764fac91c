/*
 * Checks the rectangle that a RectTransform reports for given anchors, pivot, size delta and
 * parent, along with the Rect helpers and the defaults of an Image. A rect is expressed in the
 * object's own space, with the pivot at (0, 0). Tests write the fields and read the rect straight
 * away, with no engine step between, so the result has to follow from the current values of the
 * object and its ancestors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using eng::Rect;
using eng::RectTransform;
using eng::Vector2;

namespace {

// Compares field by field with float tolerance, so a failure names the side that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class UiRect : public ::testing::Test {
protected:
    // A root of 200 × 100 about its centre.
    RectTransform* MakeRoot() {
        auto* root = eng::GameObject::Create("Canvas")->AddComponent<RectTransform>();
        root->sizeDelta = {200.f, 100.f};
        return root;
    }
    // The parent is given through the game object hierarchy; no rect is told about the other
    // directly.
    RectTransform* MakeChild(RectTransform* parent, const char* name = "Child") {
        return eng::GameObject::Create(name, parent->gameObject())->AddComponent<RectTransform>();
    }

    // Declared before the engine, so the capture starts before the engine is built and is released
    // after the engine is destroyed.
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
};

struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    // Width and height are the parent's size times the anchor span, plus sizeDelta; x and y are
    // minus the pivot times that size.
    Rect expected;   // inside a 200 × 100 parent
};
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << "anchors (" << c.anchorMin.x << ", " << c.anchorMin.y << ")-(" << c.anchorMax.x << ", " << c.anchorMax.y
        << ") pivot (" << c.pivot.x << ", " << c.pivot.y << ") size (" << c.sizeDelta.x << ", " << c.sizeDelta.y << ")";
}

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would bring
// in a second Test base class.
class UiRectAnchors : public UiRect, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(UiRectAnchors, SizeComesFromTheParentAnchorsAndSizeDelta) {
    const AnchorCase& c = GetParam();
    RectTransform* child = MakeChild(MakeRoot());
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->sizeDelta = c.sizeDelta;
    ExpectRect(child->rect(), c.expected);
}

// In the first row the width is 200 × 1 + 10 = 210 and the height 100 × 1 + 20 = 120, so the
// corner is at (-105, -60). In the left-half row the width is 200 × 0.5 = 100, and pivot (1, 0)
// puts the origin at the lower right corner, hence x = -100 and y = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, UiRectAnchors,
    ::testing::Values(
        // Stretched both ways: parent size + sizeDelta, about the pivot.
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-105, -60, 210, 120}},
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {-90, -45, 180, 90}},
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50, 200, 100}},
        // Anchors at one point: sizeDelta is the size; the pivot places the origin.
        AnchorCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {30, 40}, {0, -40, 30, 40}},
        AnchorCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {-15, -20, 30, 40}},
        // Left half, full height.
        AnchorCase{{0, 0}, {0.5f, 1}, {1, 0}, {0, 0}, {-100, 0, 100, 100}},
        // Stretched across only.
        AnchorCase{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 30}, {-80, -15, 160, 30}}));

TEST_F(UiRect, ARootIsSizedBySizeDeltaAlone) {
    RectTransform* root = MakeRoot();
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};   // nothing to stretch against
    ExpectRect(root->rect(), {-100, -50, 200, 100});
    EXPECT_EQ(root->ParentRect(), nullptr);
}

TEST_F(UiRect, AParentWithoutARectCountsAsNoParent) {
    // Has no RectTransform, so it offers no size to stretch against.
    auto* plain = eng::GameObject::Create("Plain");
    auto* child = eng::GameObject::Create("Child", plain)->AddComponent<RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {8, 6};
    EXPECT_EQ(child->ParentRect(), nullptr);
    // The full anchor span adds nothing here: the size is the plain 8 × 6, centred on the pivot.
    ExpectRect(child->rect(), {-4, -3, 8, 6});
}

TEST_F(UiRect, StretchedChildrenFollowTheirAncestorsWhenTheyResize) {
    RectTransform* root = MakeRoot();
    RectTransform* child = MakeChild(root);
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-20, -20};
    RectTransform* grandchild = MakeChild(child, "Grandchild");
    grandchild->anchorMin = {0, 0};
    grandchild->anchorMax = {1, 1};
    grandchild->sizeDelta = {4, 6};
    EXPECT_EQ(grandchild->ParentRect(), child);
    // The child is 180 × 80 (200 - 20 by 100 - 20), and the grandchild adds its own delta to that:
    // 184 × 86.
    ExpectRect(grandchild->rect(), {-92, -43, 184, 86});

    // Only the root is written, yet both levels below must change. The child becomes 380 × 280 and
    // the grandchild 384 × 286, so a size remembered from the reads above would fail here.
    root->sizeDelta = {400, 300};
    ExpectRect(child->rect(), {-190, -140, 380, 280});
    ExpectRect(grandchild->rect(), {-192, -143, 384, 286});
}

TEST_F(UiRect, RectCornersAndCentreAgree) {
    // The last two numbers are a size, not the far corner: the right edge is -10 + 30 = 20 and the
    // centre (-10 + 15, 5 + 10).
    const Rect r{-10, 5, 30, 20};
    EXPECT_FLOAT_EQ(r.xMin(), -10);
    EXPECT_FLOAT_EQ(r.yMin(), 5);
    EXPECT_FLOAT_EQ(r.xMax(), 20);
    EXPECT_FLOAT_EQ(r.yMax(), 25);
    EXPECT_EQ(r.size(), (Vector2{30, 20}));
    EXPECT_EQ(r.center(), (Vector2{5, 15}));
}

TEST_F(UiRect, AnImageCatchesTouchesAndShowsWhiteUntilToldOtherwise) {
    auto* image = eng::GameObject::Create("Image")->AddComponent<eng::Image>();
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(image->color, eng::Color::white());
    EXPECT_TRUE(image->sprite.empty());
    // Clear has zero alpha as well as zero colour.
    EXPECT_EQ(eng::Color::clear(), (eng::Color{0, 0, 0, 0}));
}

}  // namespace
