/*
 * Checks scrolling, the switching of event systems, horizontal layout and text measurement by
 * calling the components directly. The scroll fixture sends drag events to its view, collects
 * callbacks in counters and a list, and uses engine ticks to let the content glide or spring back.
 * The other tests each build their own engine and objects. Layout is read before and after a
 * frame, because positions are assigned during the step, while text height is read at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

using eng::ScrollRect;
using eng::Vector2;

// A 200 × 200 scroll view over content 600 wide and 400 tall; 0.1 s frames.
class ScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* view = eng::GameObject::Create("View");
        view->AddComponent<eng::RectTransform>()->sizeDelta = {200.f, 200.f};
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = eng::GameObject::Create("Content", view)->AddComponent<eng::RectTransform>();
        // The content is 400 wider and 200 taller than the view, so its position stays within x
        // -400..0 and y 0..200 when clamped.
        scroll->content->sizeDelta = {600.f, 400.f};
        // These callbacks capture the fixture, so the counters and the list must live as long as
        // the view can call them.
        scroll->onValueChanged.Add([this](Vector2 at) { moves.push_back(at); });
        scroll->onBeginDrag.Add([this] { ++begins; });
        scroll->onEndDrag.Add([this] { ++ends; });
    }
    // Performs a whole drag without a tick in between, so all of the movement belongs to the
    // current frame. The distance travels in delta; the pointer position is left at its default.
    void DragBy(Vector2 delta) {
        eng::GameObject& view = *scroll->gameObject();
        eng::PointerEvents::BeginDrag(view);
        eng::PointerEventData moved;
        moved.delta = delta;
        eng::PointerEvents::Drag(view, moved);
        eng::PointerEvents::EndDrag(view);
    }
    Vector2 At() const { return scroll->content->anchoredPosition; }

    eng::Engine engine;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> moves;
    int begins = 0;
    int ends = 0;
};

struct DragCase {
    const char* name;
    ScrollRect::MovementType movement;
    bool horizontal, vertical;
    Vector2 delta;
    // The content's position after one drag that starts from the origin.
    Vector2 expected;
};

TEST_F(ScrollView, ADragMovesTheContentAlongTheAllowedAxesWithinItsBounds) {
    const DragCase cases[] = {
        {"free", ScrollRect::MovementType::Unrestricted, true, true, {-900.f, 50.f}, {-900.f, 50.f}},
        {"horizontal only", ScrollRect::MovementType::Unrestricted, true, false, {-100.f, 50.f}, {-100.f, 0.f}},
        {"clamped left and up", ScrollRect::MovementType::Clamped, true, true, {-900.f, 500.f}, {-400.f, 200.f}},
        {"clamped at the start", ScrollRect::MovementType::Clamped, true, true, {300.f, -10.f}, {0.f, 0.f}},
    };
    for (const DragCase& c : cases) {
        // The cases share one view, so each must start from the origin again. This direct write is
        // not reported to onValueChanged, or the count of moves below would be higher.
        scroll->content->anchoredPosition = {};
        scroll->movementType = c.movement;
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        scroll->inertia = false;
        DragBy(c.delta);
        EXPECT_EQ(At(), c.expected) << c.name;
    }
    // A drag that is clamped to no movement still begins and ends.
    EXPECT_EQ(begins, 4);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(moves.size(), 3u);   // the last drag moved nothing
}

TEST_F(ScrollView, AReleasedDragGlidesOnSlowingDownUntilStopped) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // Gives the engine a first 0.1 s frame, the time the drag's distance is divided by to get a
    // speed.
    engine.Tick(0.1);
    DragBy({-10.f, 0.f});   // 10 units in a 0.1 s frame: 100 a second
    EXPECT_FLOAT_EQ(scroll->velocity().x, -100.f);
    engine.Tick(0.1);
    // Remembers where the glide has got to. After StopMovement one more tick must leave the
    // content exactly there.
    const float after = At().x;
    EXPECT_LT(after, -10.f);
    EXPECT_LT(std::abs(scroll->velocity().x), 100.f);
    scroll->StopMovement();
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(At().x, after);
}

TEST_F(ScrollView, AnElasticViewPullsAContentDraggedPastItsBoundsBack) {
    // Without inertia the release leaves no glide, so any later movement comes from the pull back
    // to the bounds.
    scroll->inertia = false;
    // The content's start edge is at x = 0, so the whole 100 lies out of bounds. The drag is
    // allowed to go there, and five ticks of 0.1 s bring the content back to the edge.
    DragBy({100.f, 0.f});
    EXPECT_FLOAT_EQ(At().x, 100.f);
    for (int i = 0; i < 5; ++i) engine.Tick(0.1);
    EXPECT_FLOAT_EQ(At().x, 0.f);
}

TEST_F(ScrollView, ADisabledViewIgnoresDrags) {
    // The events still go to the view's object, but the disabled component does not react, so not
    // even the begin callback runs.
    scroll->SetEnabled(false);
    DragBy({-50.f, 0.f});
    EXPECT_EQ(At(), Vector2());
    EXPECT_EQ(begins, 0);
}

TEST(EventSystems, AllSwitchedOffMeansNoInterfaceInputWhileNoneAtAllMeansInput) {
    eng::Engine engine;
    auto* button = eng::GameObject::Create("Button")->AddComponent<eng::Button>();
    // No event system exists yet, and that counts as input allowed.
    EXPECT_TRUE(button->Press());
    eng::GameObject* first = eng::GameObject::Create("Events");
    auto* events = first->AddComponent<eng::EventSystem>();
    EXPECT_EQ(eng::EventSystem::Current(), events);
    // Now one exists but is inactive. There is no current system, and the button refuses the
    // press, unlike in the case above.
    first->SetActive(false);
    EXPECT_EQ(eng::EventSystem::Current(), nullptr);
    EXPECT_FALSE(eng::EventSystem::InputAllowed());
    EXPECT_FALSE(button->Press());
    auto* second = eng::GameObject::Create("Events2")->AddComponent<eng::EventSystem>();
    EXPECT_EQ(eng::EventSystem::Current(), second);
    // Second was created later, yet first becomes current again: the order of enabling decides,
    // not the order of creation.
    first->SetActive(true);
    EXPECT_EQ(eng::EventSystem::Current(), events);   // the latest enabled
    EXPECT_TRUE(button->Press());
}

TEST(HorizontalLayout, ChildrenSitSideBySideByTheirWidthsLateInTheFrame) {
    eng::Engine engine;
    eng::GameObject* row = eng::GameObject::Create("Row");
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 10.f;
    layout->padding.left = 5;
    std::vector<eng::RectTransform*> cells;
    for (float width : {100.f, 50.f, 80.f}) {
        auto* cell = eng::GameObject::Create("Cell", row)->AddComponent<eng::RectTransform>();
        cell->sizeDelta = {width, 10.f};
        cells.push_back(cell);
    }
    // The preferred width of 60 takes the place of the cell's own 50 in the sums below.
    cells[1]->gameObject()->AddComponent<eng::LayoutElement>()->preferredWidth = 60.f;
    eng::GameObject::Create("Hidden", row)->SetActive(false);
    // Nothing has been placed yet; the positions are assigned during the step that follows.
    EXPECT_FLOAT_EQ(cells[2]->anchoredPosition.x, 0.f);
    engine.Step();
    // The position is that of the cell's centre, so half of its own width is added to the padding,
    // the widths and the spacing before it.
    EXPECT_FLOAT_EQ(cells[0]->anchoredPosition.x, 55.f);    // 5 + 100 × 0.5
    EXPECT_FLOAT_EQ(cells[1]->anchoredPosition.x, 145.f);   // 5 + 100 + 10 + 60 × 0.5
    EXPECT_FLOAT_EQ(cells[2]->anchoredPosition.x, 225.f);   // 5 + 100 + 10 + 60 + 10 + 80 × 0.5
}

TEST(TextLabelModel, PreferredHeightCountsLinesAndOnlySetTextAnnouncesAChange) {
    eng::Engine engine;
    eng::GameObject* object = eng::GameObject::Create("Label");
    object->AddComponent<eng::RectTransform>()->sizeDelta = {40.f, 10.f};
    auto* text = object->AddComponent<eng::Text>();
    text->fontSize = 20.f;   // cells 10 wide, lines 24 high: four to a line
    std::vector<const eng::Text*> changed;
    // Declared after the vector, so the subscription is destroyed first and its callback cannot
    // write to a vector that is gone.
    eng::Subscription seen = eng::Text::TextChanged().Subscribe([&](const eng::Text* t) { changed.push_back(t); });
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 0.f);
    // Six characters at four to a line need two lines, 2 × 24 = 48.
    text->SetText("abcdef");
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48.f);
    text->SetText("abcdef");   // the same text: no change
    text->text = "a";          // a plain write is not announced
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 24.f);
    // One entry for three writes: only the SetText that changed the text was announced.
    EXPECT_EQ(changed, std::vector<const eng::Text*>{text});
}

}  // namespace
