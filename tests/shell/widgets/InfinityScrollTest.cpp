/*
 * Scrolls a list whose children move from one end to the other, and checks their places, their
 * scale and the slot on which the content comes to rest. A drag changes the scroll value, the
 * listener passes that to the list, which wraps children past a threshold, and the frames after
 * the release glide the content to a slot. What counts for wrapping and scaling is a child's
 * height in the view, the content's y plus the child's own local y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/widgets/InfinityScroll.h"

namespace {

using bm::InfinityScroll;

// A list of five children in a scroll view of three visible slots of 100 units, the wrap bound to
// the scroll value as designers bind it; 0.05 s frames.
class EndlessList : public ::testing::Test {
protected:
    void SetUp() override {
        view = eng::GameObject::Create("List");
        // The object stays inactive until the slot size, the content and the five children are in
        // place, so that activation finds a complete list.
        view->SetActive(false);
        view->AddComponent<eng::RectTransform>()->sizeDelta = {300.f, 300.f};
        list = view->AddComponent<InfinityScroll>();
        list->slotSize = 100.f;
        list->visibleItems = 3.f;
        scroll = view->AddComponent<eng::ScrollRect>();
        eng::GameObject* content = eng::GameObject::Create("Content", view);
        scroll->content = content->AddComponent<eng::RectTransform>();
        for (int i = 0; i < 5; ++i) eng::GameObject::Create("Item" + std::to_string(i), content);
        view->SetActive(true);
        scroll->onValueChanged.Add([this](eng::Vector2) { list->OnScrollValueChanged(); });
        list->RefreshContent();
    }
    // The index is the current sibling position. Wrapping reorders the children, so the same index
    // can give another item after a scroll.
    eng::GameObject* Item(int sibling) const { return scroll->content->gameObject()->GetChild(sibling); }
    float Y(int sibling) const { return Item(sibling)->transform().localPosition.y; }
    float Scale(int sibling) const { return Item(sibling)->transform().localScale.y; }
    float ContentY() const { return scroll->content->anchoredPosition.y; }
    // The child whose height in the view is `y`, or none.
    eng::GameObject* At(float y) const {
        for (eng::GameObject* child : scroll->content->gameObject()->Children())
            if (std::abs(ContentY() + child->transform().localPosition.y - y) < 1e-3f) return child;
        return nullptr;
    }
    // No frame passes during the drag, so a test can look at the wrapped children before the glide
    // has moved them.
    void Drag(float dy) {
        eng::PointerEvents::BeginDrag(*view, {{0.f, 0.f}});
        eng::PointerEventData moved{{0.f, dy}};
        moved.delta = {0.f, dy};
        eng::PointerEvents::Drag(*view, moved);
        eng::PointerEvents::EndDrag(*view, moved);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.05);
    }

    eng::Engine engine;
    eng::GameObject* view = nullptr;
    InfinityScroll* list = nullptr;
    eng::ScrollRect* scroll = nullptr;
};

TEST_F(EndlessList, ChildrenFillSlotsFromTheTopAndThoseOutsideTheBandShrinkToNothing) {
    EXPECT_EQ(scroll->movementType, eng::ScrollRect::MovementType::Unrestricted);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FALSE(scroll->horizontal);
    // Three slots of 100 span 300, so the thresholds lie half of that, 150, on either side of the
    // middle.
    EXPECT_FLOAT_EQ(list->ForwardThreshold(), 150.f);
    EXPECT_FLOAT_EQ(list->BackwardThreshold(), -150.f);
    EXPECT_FLOAT_EQ(Y(0), 100.f);
    EXPECT_FLOAT_EQ(Y(4), -300.f);
    EXPECT_FLOAT_EQ(Scale(2), 1.f);
    EXPECT_FLOAT_EQ(Scale(3), 0.f);
    EXPECT_FLOAT_EQ(Scale(4), 0.f);
}

TEST_F(EndlessList, SnapsToTheNearestSlot) {
    // 250 lies exactly half way between two slots and goes to 300; the other heights have one
    // nearest slot.
    const std::pair<float, float> cases[] = {{130.f, 100.f}, {160.f, 200.f}, {-40.f, 0.f}, {-160.f, -200.f},
                                             {100.f, 100.f}, {0.f, 0.f},     {250.f, 300.f}, {-260.f, -300.f}};
    for (const auto& [height, snapped] : cases) EXPECT_FLOAT_EQ(list->Snap(height), snapped) << height;
}

TEST_F(EndlessList, ChildrenShrinkLinearlyOverSixTenthsOfASlotBeyondTheBand) {
    // Up to 100 from the middle the scale is 1, then it falls as 1 - (distance - 100) / 60. At 130
    // that is 0.5, at -145 it is 0.25, and at 160 it reaches 0.
    const std::pair<float, float> cases[] = {{0.f, 1.f}, {100.f, 1.f}, {-100.f, 1.f}, {130.f, 0.5f}, {-145.f, 0.25f}, {160.f, 0.f}};
    for (const auto& [y, scale] : cases) EXPECT_NEAR(list->ScaleAt(y), scale, 1e-5f) << y;
}

TEST_F(EndlessList, ADragUpWrapsTheTopChildBelowAndComesToRestOnASlot) {
    Drag(130.f);
    // The first child passed the top threshold and now follows the last.
    EXPECT_EQ(Item(4)->name, "Item0");
    // Item0 stood at 100 + 130 = 230 in the view, past 150, so it moved down by five slots, from
    // 100 to -400.
    EXPECT_FLOAT_EQ(Y(4), -400.f);
    EXPECT_TRUE(list->IsSnapping());
    Frames(4);
    EXPECT_FALSE(list->IsSnapping());
    EXPECT_FLOAT_EQ(ContentY(), 100.f);
    // The glide down wraps from the bottom again until the list is balanced around the band:
    // every slot is filled, the three in the band at full size.
    const char* expected[] = {"Item4", "Item0", "Item1", "Item2", "Item3"};
    const float slots[] = {300.f, 200.f, 100.f, 0.f, -100.f};
    // With the content at 100, Item0 at -400 and Item4 at -300 lie below -150 in the view. Each
    // goes up five slots, to 100 and 200, which shows as 200 and 300.
    for (int i = 0; i < 5; ++i) {
        eng::GameObject* child = At(slots[i]);
        ASSERT_NE(child, nullptr) << slots[i];
        EXPECT_EQ(child->name, expected[i]);
        EXPECT_FLOAT_EQ(child->transform().localScale.y, i >= 2 ? 1.f : 0.f) << expected[i];
    }
}

TEST_F(EndlessList, ADragDownWrapsTheLastChildAbove) {
    Drag(-40.f);
    EXPECT_EQ(Item(0)->name, "Item4");
    // Item4 was at -300 - 40 = -340, below -150, and rose by five slots to 200. Item3 at -240 is
    // past the threshold too, but has not been moved above it at this point.
    EXPECT_FLOAT_EQ(Y(0), 200.f);
    Frames(4);
    EXPECT_FLOAT_EQ(ContentY(), 0.f);
}

TEST_F(EndlessList, StepsMoveOneSlotButNotDuringADrag) {
    list->MoveDown();
    Frames(4);
    EXPECT_FLOAT_EQ(ContentY(), 100.f);
    list->MoveUp();
    Frames(4);
    EXPECT_FLOAT_EQ(ContentY(), 0.f);

    // The drag is begun and left open, and in that state the step must be refused.
    eng::PointerEvents::BeginDrag(*view, {{0.f, 0.f}});
    list->MoveUp();
    EXPECT_FALSE(list->IsSnapping());
    Frames(4);
    EXPECT_FLOAT_EQ(ContentY(), 0.f);
}

}  // namespace
