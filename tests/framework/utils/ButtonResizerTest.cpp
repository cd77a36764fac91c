/*
 * Checks a component that gives a button a larger invisible touch area by adding one stretched
 * child to it. The fixture sets up a canvas with a button on it, and the tests then add the
 * component with a multiplier and measure the child it makes. On an active object the child exists
 * as soon as the component is added; on an inactive one it waits for the first activation. A log
 * capture runs alongside, because a missing rectangle is reported as an error in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "framework/utils/ButtonResizer.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using bm::ButtonResizer;
using eng::GameObject;
using eng::Rect;
using eng::RectTransform;
using eng::Vector2;

namespace {

void ExpectVector(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class Resizer : public ::testing::Test {
protected:
    void TearDown() override { log->Stop(); }

    // A button with its own rectangle, placed off the origin and under a 1000 × 500 canvas.
    GameObject* MakeButton(Vector2 sizeDelta) {
        canvas = GameObject::Create("Canvas")->AddComponent<RectTransform>();
        canvas->sizeDelta = {1000.f, 500.f};
        GameObject* button = GameObject::Create("Button", canvas->gameObject());
        // The button is moved off the origin on purpose: a child that took over the button's
        // position would show it as a local offset.
        button->transform().localPosition = {120.f, -40.f, 0.f};
        buttonRect = button->AddComponent<RectTransform>();
        buttonRect->sizeDelta = sizeDelta;
        return button;
    }

    static GameObject* ResizedChild(GameObject* button) {
        // Null comes back for no child and for several alike, so a check against null also proves
        // that just one was made.
        return button->ChildCount() == 1 ? button->GetChild(0) : nullptr;
    }

    // Members are built in the order of declaration, so the capture is already listening when the
    // engine starts.
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
    RectTransform* canvas = nullptr;
    RectTransform* buttonRect = nullptr;
};

struct ResizeCase {
    Vector2 buttonSize;
    float multiplier;
    // Size times multiplier, halved: 50 by 30 times 3 gives 75 by 45.
    Vector2 expectedSizeDelta;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << "(" << c.buttonSize.x << ", " << c.buttonSize.y << ") times " << c.multiplier; }

// Joins the plain fixture with a parameter, so that the table and the single tests share one
// setup.
class ResizerTable : public Resizer, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizerTable, MakesOneTransparentStretchedChildWidenedByHalfTheScaledSize) {
    const ResizeCase& c = GetParam();
    GameObject* button = MakeButton(c.buttonSize);
    auto* resizer = button->AddComponent<ButtonResizer>(c.multiplier);
    EXPECT_EQ(resizer->rectTransform.Get(), buttonRect);

    GameObject* child = ResizedChild(button);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name, "ResizedButton");
    EXPECT_EQ(child->Parent(), button);
    // Local coordinates: the button's offset is not carried into the child.
    EXPECT_EQ(child->transform().localPosition, eng::Vector3::zero());
    EXPECT_EQ(child->transform().localScale, eng::Vector3::one());

    auto* rect = child->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    ExpectVector(rect->anchoredPosition, {0.f, 0.f});
    ExpectVector(rect->anchorMin, {0.f, 0.f});
    // With anchors at the parent's corners, sizeDelta is added to the parent's size instead of
    // being the size itself.
    ExpectVector(rect->anchorMax, {1.f, 1.f});
    ExpectVector(rect->pivot, {0.5f, 0.5f});
    ExpectVector(rect->sizeDelta, c.expectedSizeDelta);

    auto* image = child->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, (eng::Color{0.f, 0.f, 0.f, 0.f}));
    // The image is fully transparent but still a raycast target, which is what lets the wider area
    // receive presses.
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

// A multiplier of 0 adds nothing, so the child is as large as the button. A negative sizeDelta is
// halved like any other: -20 becomes -10.
INSTANTIATE_TEST_SUITE_P(Table, ResizerTable,
                         ::testing::Values(ResizeCase{{200.f, 80.f}, 2.f, {200.f, 80.f}},
                                           ResizeCase{{200.f, 80.f}, 1.f, {100.f, 40.f}},
                                           ResizeCase{{50.f, 30.f}, 3.f, {75.f, 45.f}},
                                           ResizeCase{{200.f, 80.f}, 0.f, {0.f, 0.f}},
                                           ResizeCase{{-20.f, 10.f}, 1.f, {-10.f, 5.f}}));

TEST_F(Resizer, TheTouchAreaStretchesWithTheButton) {
    GameObject* button = MakeButton({200.f, 80.f});
    button->AddComponent<ButtonResizer>(1.f);
    auto* area = ResizedChild(button)->GetComponent<RectTransform>();
    // The pivot is in the middle, so the rectangle starts at minus half its size: -100 and -40 for
    // 200 by 80.
    ExpectRect(buttonRect->rect(), {-100.f, -40.f, 200.f, 80.f});
    ExpectRect(area->rect(), {-150.f, -60.f, 300.f, 120.f});   // 200 + 100 by 80 + 40, centred

    // A later resize of the button moves the touch area with it; the widening stays.
    buttonRect->sizeDelta = {400.f, 100.f};
    // The added 100 by 40 was fixed when the child was made, so the new area is 400 + 100 by 100 +
    // 40.
    ExpectRect(area->rect(), {-250.f, -70.f, 500.f, 140.f});
}

TEST_F(Resizer, AStretchedButtonIsWidenedByItsOwnSizeDeltaOnly) {
    GameObject* button = MakeButton({-100.f, -300.f});
    buttonRect->anchorMin = {0.f, 0.f};
    buttonRect->anchorMax = {1.f, 1.f};   // 900 × 200 inside the canvas
    button->AddComponent<ButtonResizer>(1.f);
    auto* area = ResizedChild(button)->GetComponent<RectTransform>();
    // The component works from sizeDelta, not from the visible 900 by 200. Half of -100 and -300
    // is -50 and -150, which makes the child 850 by 50.
    ExpectVector(area->sizeDelta, {-50.f, -150.f});
    ExpectRect(area->rect(), {-425.f, -25.f, 850.f, 50.f});
}

TEST_F(Resizer, WithoutARectItLogsAnErrorAndMakesNothing) {
    GameObject* plain = GameObject::Create("PlainButton");
    auto* resizer = plain->AddComponent<ButtonResizer>(2.f);
    EXPECT_EQ(plain->ChildCount(), 0);
    EXPECT_FALSE(resizer->rectTransform);
    // One error that mentions the missing type is expected, and stepping a frame must not make a
    // late child either.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "RectTransform"), 1);
    engine.Step();   // and the frame goes on
    EXPECT_EQ(plain->ChildCount(), 0);
}

TEST_F(Resizer, AGivenRectIsUsedInsteadOfSearching) {
    GameObject* button = MakeButton({60.f, 20.f});
    GameObject* holder = GameObject::Create("Holder");   // no rectangle of its own
    holder->AddComponent<ButtonResizer>(2.f, eng::Ref<RectTransform>(buttonRect));
    // The child goes under the object of the given rectangle, so the holder stays empty and needs
    // no rectangle, and no error is logged.
    EXPECT_EQ(holder->ChildCount(), 0);
    GameObject* child = ResizedChild(button);
    ASSERT_NE(child, nullptr);
    ExpectVector(child->GetComponent<RectTransform>()->sizeDelta, {60.f, 20.f});
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(Resizer, ValuesSetBeforeTheFirstActivationAreUsedAndTheChildIsMadeOnce) {
    GameObject* button = MakeButton({100.f, 40.f});
    button->SetActive(false);
    auto* resizer = button->AddComponent<ButtonResizer>();
    EXPECT_EQ(button->ChildCount(), 0);   // not created yet
    // The component has not woken up yet, so this value still counts: 100 × 4 / 2 = 200 and 40 × 4
    // / 2 = 80.
    resizer->scaleMutiplier = 4.f;

    button->SetActive(true);
    GameObject* child = ResizedChild(button);
    ASSERT_NE(child, nullptr);
    ExpectVector(child->GetComponent<RectTransform>()->sizeDelta, {200.f, 80.f});

    // Waking up happens once. Switching the button off and on again, or running a frame, must not
    // add a second child.
    button->SetActive(false);
    button->SetActive(true);
    engine.Step();
    EXPECT_EQ(button->ChildCount(), 1);
}

}  // namespace
