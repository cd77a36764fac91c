/*
 * Covers the layout of lists: a vertical group, a grid, and a scroller that builds only the rows
 * near its viewport. The first tests call the layout directly and compare anchored positions,
 * which run negative downwards from the top. The late-layout cases instead step the engine and see
 * whether a child moved by hand is put back. The scroller tests feed it from Rows, which supplies
 * heights and views and records which rows were asked for, and the last of them joins scroller and
 * vertical group through a container.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTemplateTypes.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

// Creation order is sibling order, which is the order the groups lay out in. The pivot stays at
// its default, the centre, so expected positions include half the height.
eng::RectTransform* Child(eng::GameObject* parent, const std::string& name, float height) {
    auto* rect = eng::GameObject::Create(name, parent)->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {100.f, height};
    return rect;
}

TEST(VerticalLayout, StacksTheActiveChildrenFromThePaddingByTheirHeights) {
    eng::Engine engine;
    eng::GameObject* column = eng::GameObject::Create("Column");
    auto* group = column->AddComponent<eng::VerticalLayoutGroup>();
    group->padding.top = 5;
    group->padding.bottom = 7;
    group->spacing = 10.f;
    eng::RectTransform* first = Child(column, "First", 40.f);
    eng::RectTransform* second = Child(column, "Second", 10.f);
    second->gameObject()->AddComponent<eng::LayoutElement>()->preferredHeight = 60.f;   // over its rectangle
    Child(column, "Hidden", 500.f)->gameObject()->SetActive(false);
    eng::RectTransform* third = Child(column, "Third", 20.f);
    third->pivot = {0.5f, 1.f};   // hangs from its top edge
    group->SetLayoutVertical();
    // The centre lies half the height, 20, below the top padding of 5.
    EXPECT_FLOAT_EQ(first->anchoredPosition.y, -(5.f + 20.f));
    // Half of the preferred 60 counts here, not half of the rectangle's 10: 5 + 40 + 10 + 30 = 85.
    EXPECT_FLOAT_EQ(second->anchoredPosition.y, -(5.f + 40.f + 10.f + 30.f));
    // A pivot on the top edge adds no half height, so this is the plain running sum, 125.
    EXPECT_FLOAT_EQ(third->anchoredPosition.y, -(5.f + 40.f + 10.f + 60.f + 10.f));
    // Three visible children make two gaps, 152 in all; the hidden one adds neither its 500 nor a
    // gap.
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 5.f + 40.f + 60.f + 20.f + 2 * 10.f + 7.f);

    // Switched off and on again it lays out at once with what it holds then.
    group->spacing = 0.f;
    group->SetEnabled(false);
    group->spacing = 30.f;
    // No layout call follows: enabling alone must place the children, with the spacing of 30 set
    // while the group was off.
    group->SetEnabled(true);
    EXPECT_FLOAT_EQ(third->anchoredPosition.y, -(5.f + 40.f + 30.f + 60.f + 30.f));
}

TEST(GridLayout, FillsRowsFromTheTopLeftWithAsManyCellsAsTheWidthHoldsAndSizesThem) {
    eng::Engine engine;
    eng::GameObject* page = eng::GameObject::Create("Page");
    page->AddComponent<eng::RectTransform>()->sizeDelta = {250.f, 400.f};
    auto* grid = page->AddComponent<eng::GridLayoutGroup>();
    grid->padding.left = 5;
    grid->padding.top = 5;
    grid->cellSize = {100.f, 80.f};
    grid->spacing = {10.f, 10.f};
    eng::RectTransform* first = Child(page, "First", 10.f);
    Child(page, "Hidden", 10.f)->gameObject()->SetActive(false);
    eng::RectTransform* second = Child(page, "Second", 10.f);
    eng::RectTransform* third = Child(page, "Third", 10.f);
    grid->SetLayout();
    // 250 wide holds two 100-wide cells 10 apart after the 5 of padding: the third starts a row.
    for (eng::RectTransform* cell : {first, second, third}) {
        EXPECT_EQ(cell->sizeDelta, (eng::Vector2{100.f, 80.f})) << cell->gameObject()->name;
        // Cells are anchored to the parent's upper left corner, so the positions below are
        // measured from there.
        EXPECT_EQ(cell->anchorMin, (eng::Vector2{0.f, 1.f})) << cell->gameObject()->name;
    }
    // Centres lie at padding plus half a cell, 5 + 50 and 5 + 40. The next column is 110 further
    // right and the next row 90 further down. A third column would need 5 + 3 * 100 + 2 * 10 =
    // 325, more than 250.
    EXPECT_EQ(first->anchoredPosition, (eng::Vector2{55.f, -45.f}));
    EXPECT_EQ(second->anchoredPosition, (eng::Vector2{165.f, -45.f}));
    EXPECT_EQ(third->anchoredPosition, (eng::Vector2{55.f, -135.f}));
    // Narrower than one cell, it still places one to a row.
    page->GetComponent<eng::RectTransform>()->sizeDelta = {50.f, 400.f};
    grid->SetLayout();
    // With one column the three cells are 90 apart, at 45, 135 and 225 below the top; the hidden
    // child takes no place in either layout.
    EXPECT_EQ(second->anchoredPosition, (eng::Vector2{55.f, -135.f}));
    EXPECT_EQ(third->anchoredPosition, (eng::Vector2{55.f, -225.f}));
}

// Late in a frame the group lays out again only after a change it can see, or when marked dirty:
// a row moved by hand stays where it was put while nothing else changed.
struct LateLayoutCase {
    const char* name;
    // The hidden child is handed over because one case shows it; the others reach what they need
    // through the group.
    std::function<void(eng::VerticalLayoutGroup&, eng::GameObject& hidden)> change;
    bool laidOut;
};
// Names the case in a failure message, where GoogleTest would otherwise fall back to the raw bytes
// of the struct.
void PrintTo(const LateLayoutCase& c, std::ostream* os) { *os << c.name; }
class LateLayout : public ::testing::TestWithParam<LateLayoutCase> {};

TEST_P(LateLayout, FollowsOnlyTheChangesItSees) {
    eng::Engine engine({.stepped = true});
    eng::GameObject* column = eng::GameObject::Create("Column");
    auto* group = column->AddComponent<eng::VerticalLayoutGroup>();
    group->spacing = 10.f;
    eng::RectTransform* first = Child(column, "First", 40.f);
    eng::RectTransform* second = Child(column, "Second", 20.f);
    eng::GameObject* hidden = Child(column, "Hidden", 30.f)->gameObject();
    hidden->SetActive(false);
    // The first frame does the initial layout, so what the later frames do depends on the change
    // alone.
    engine.Step();
    ASSERT_FLOAT_EQ(second->anchoredPosition.y, -(40.f + 10.f + 10.f));
    // Positive on purpose: a layout puts children at or below the top, so a negative value later
    // means that the group ran again.
    second->anchoredPosition.y = 999.f;   // by hand
    first->sizeDelta.y = 80.f;            // a resize the group does not see
    GetParam().change(*group, *hidden);
    engine.Step();
    engine.Step();   // a destroy takes effect at the end of the frame it was asked in
    // Only the sign is checked, because the place differs by case: with spacing 4 it is -(80 + 4 +
    // 10) = -94, and with the first child hidden it is -10.
    if (GetParam().laidOut) EXPECT_LT(second->anchoredPosition.y, 0.f);
    else EXPECT_FLOAT_EQ(second->anchoredPosition.y, 999.f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LateLayout,
    ::testing::Values(LateLayoutCase{"Nothing", [](eng::VerticalLayoutGroup&, eng::GameObject&) {}, false},
                      LateLayoutCase{"MarkedDirty", [](eng::VerticalLayoutGroup& g, eng::GameObject&) { g.SetDirty(); }, true},
                      LateLayoutCase{"ChildShown", [](eng::VerticalLayoutGroup&, eng::GameObject& h) { h.SetActive(true); }, true},
                      LateLayoutCase{"ChildAdded",
                                     [](eng::VerticalLayoutGroup& g, eng::GameObject&) { Child(g.gameObject(), "Added", 5.f); }, true},
                      LateLayoutCase{"ChildMovedLast",
                                     [](eng::VerticalLayoutGroup& g, eng::GameObject&) { g.gameObject()->GetChild(0)->SetAsLastSibling(); },
                                     true},
                      LateLayoutCase{"ChildHidden",
                                     [](eng::VerticalLayoutGroup& g, eng::GameObject&) { g.gameObject()->GetChild(0)->SetActive(false); },
                                     true},
                      LateLayoutCase{"ChildDestroyed",
                                     [](eng::VerticalLayoutGroup& g, eng::GameObject&) { eng::Destroy(g.gameObject()->GetChild(0)); }, true},
                      LateLayoutCase{"ChildMovedAway",
                                     [](eng::VerticalLayoutGroup& g, eng::GameObject&) {
                                         // The new parent lies outside the column, so the group
                                         // loses the child while the object lives on.
                                         g.gameObject()->GetChild(0)->SetParent(eng::GameObject::Create("Elsewhere"));
                                     },
                                     true},
                      // The tree changed, but not among the group's children.
                      LateLayoutCase{"ObjectAddedElsewhere",
                                     [](eng::VerticalLayoutGroup&, eng::GameObject&) { eng::GameObject::Create("Other"); }, false},
                      LateLayoutCase{"SpacingChanged", [](eng::VerticalLayoutGroup& g, eng::GameObject&) { g.spacing = 4.f; }, true},
                      LateLayoutCase{"PaddingChanged", [](eng::VerticalLayoutGroup& g, eng::GameObject&) { g.padding.top = 3; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows of their own heights; each cell records the row it shows.
struct Rows : eng::ScrollerDelegate {
    std::vector<float> heights;
    // Rows in the order in which the scroller asked for them; tests clear it before the call they
    // want to look at.
    std::vector<int> asked;
    // Built once for each Rows by a lambda called on the spot. The types are registered first,
    // because the template names its component by a string.
    std::shared_ptr<eng::Template> cell = [] {
        eng::RegisterUiTemplateTypes();
        auto made = std::make_shared<eng::Template>();
        made->root.name = "Row";
        // Hanging from their top edge, as the list places them.
        made->root.components.push_back({"RectTransform", true, eng::Json{{"type", "RectTransform"}, {"pivot", {0.5, 1.0}}}});
        return made;
    }();
    int GetNumberOfCells(eng::RecyclingScroller&) override { return static_cast<int>(heights.size()); }
    float GetCellViewSize(eng::RecyclingScroller&, int row) override { return heights[static_cast<size_t>(row)]; }
    // The view comes from the scroller, which may hand back one that showed another row, so the
    // name is written on each request and not once at creation.
    eng::GameObject* GetCellView(eng::RecyclingScroller& list, int row, int) override {
        asked.push_back(row);
        eng::GameObject* view = list.GetCellView(cell);
        view->name = "Row" + std::to_string(row);
        return view;
    }
};

class RecyclingList : public ::testing::Test {
protected:
    void SetUp() override {
        list = eng::GameObject::Create("List")->AddComponent<eng::RecyclingScroller>();
        // The scroller holds a pointer to the fixture's own rows, so heights set later in a test
        // count from the next reload.
        list->Delegate = &rows;
    }
    // Reads the cells' own positions and so fits lists without a container. Zero is the viewport's
    // top and a positive value lies above it, scrolled out of view.
    std::vector<float> ShownTops() const {
        std::vector<float> tops;
        for (const auto& cell : list->ShownCells()) tops.push_back(cell.view->GetComponent<eng::RectTransform>()->anchoredPosition.y);
        return tops;
    }
    // Where a cell's top edge lies below the viewport's top, through the container when there is one.
    static float TopOf(const eng::GameObject& cell) {
        const auto* rect = cell.GetComponent<eng::RectTransform>();
        const auto* parent = cell.Parent()->GetComponent<eng::RectTransform>();
        // With a container the scroll offset sits in the container's position and the row offset
        // in the cell's, so both are added. The sign is turned to make distances downwards
        // positive.
        return -(rect->anchoredPosition.y + (parent != nullptr ? parent->anchoredPosition.y : 0.f));
    }

    eng::Engine engine;
    Rows rows;
    eng::RecyclingScroller* list = nullptr;
};

TEST_F(RecyclingList, BuildsTheRowsOfTheViewportAndItsLookAheadAtTheirOwnHeights) {
    rows.heights = {100.f, 50.f, 200.f, 80.f, 120.f};
    list->viewportSize = 200.f;
    list->ReloadData();
    // The rows start at 0, 100, 150, 350 and 430 and end at 550. A viewport of 200 reaches into
    // row 2 but not to row 3.
    EXPECT_EQ(rows.asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ShownTops(), (std::vector<float>{0.f, -100.f, -150.f}));
    EXPECT_FLOAT_EQ(list->ScrollSize(), 550.f - 200.f);

    rows.asked.clear();
    list->lookAheadAfter = 200.f;
    list->ReloadData();
    // Looking 200 ahead moves the limit to 400, which takes in row 3 at 350 but not row 4 at 430.
    EXPECT_EQ(rows.asked, (std::vector<int>{0, 1, 2, 3}));

    rows.asked.clear();
    list->lookAheadAfter = 0.f;
    list->lookAheadBefore = 100.f;
    // The window is now 200 to 500. Row 1 ends at 150 and drops out, while row 2 reaches up to 350
    // and stays. Its top lies 300 - 150 = 150 above the viewport. Rows 2 and 3 were already shown,
    // yet they are asked for again.
    list->SetScrollPosition(300.f);
    EXPECT_EQ(rows.asked, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ShownTops(), (std::vector<float>{150.f, -50.f, -130.f}));

    rows.asked.clear();
    list->SetScrollPosition(0.f);
    list->ScrollToEnd();   // the last row's bottom on the viewport's bottom, at once
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 350.f);
    EXPECT_EQ(list->ShownCells().back().dataIndex, 4);
    // The last row starts at 430, which is 80 below the viewport's top once scrolled to 350, so
    // its 120 ends exactly at 200.
    EXPECT_FLOAT_EQ(ShownTops().back(), -(430.f - 350.f));
}

TEST_F(RecyclingList, AViewportAsHighAsAFloatGoesBuildsEveryRowAndAsksForTheLastOneLast) {
    rows.heights = std::vector<float>(40, 25.f);
    auto* rect = list->gameObject()->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {300.f, 100.f};
    // Once a viewport rectangle is given, its height decides how much is shown.
    list->viewport = rect;
    list->ReloadData();
    // Four rows of 25 fill the 100 exactly; row 4 starts on the lower edge and is not built.
    EXPECT_EQ(list->ShownCells().size(), 4u);
    rows.asked.clear();
    // The largest finite float: the search for the last visible row has to stop at the end of the
    // data, not at the viewport's end.
    rect->sizeDelta.y = std::numeric_limits<float>::max();
    list->ReloadData();
    ASSERT_EQ(rows.asked.size(), 40u);
    EXPECT_EQ(rows.asked.back(), 39);
    // Content shorter than the viewport gives no scroll range, not a negative one.
    EXPECT_FLOAT_EQ(list->ScrollSize(), 0.f);
}

// A container with a vertical layout group: its padding and spacing count in the rows' places,
// and the group lays the shown cells out in row order, also when pooled cells come back in another
// order.
TEST_F(RecyclingList, AContainersLayoutGroupPlacesTheShownCellsInRowOrderWithItsSpacing) {
    rows.heights = {100.f, 50.f, 200.f};
    auto* viewportRect = list->gameObject()->AddComponent<eng::RectTransform>();
    viewportRect->sizeDelta = {300.f, 300.f};
    list->viewport = viewportRect;
    eng::GameObject* container = eng::GameObject::Create("Container", list->gameObject());
    container->AddComponent<eng::RectTransform>();
    auto* group = container->AddComponent<eng::VerticalLayoutGroup>();
    group->padding.top = 10;
    group->padding.bottom = 20;
    group->spacing = 30.f;
    list->container = container;

    list->ReloadData();
    // Two gaps of 30 and both paddings join the 350 of rows: 440 of content less 300 of viewport
    // leaves 140.
    EXPECT_FLOAT_EQ(list->ScrollSize(), 10.f + 350.f + 60.f + 20.f - 300.f);
    ASSERT_EQ(list->ShownCells().size(), 3u);
    // Each start is the previous start plus its height plus 30: 10 + 100 + 30 = 140, then 140 + 50
    // + 30 = 220.
    const std::vector<float> expected{10.f, 140.f, 220.f};
    for (int row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(list->RowOffset(row), expected[static_cast<size_t>(row)]);
        EXPECT_FLOAT_EQ(TopOf(*list->ShownCells()[static_cast<size_t>(row)].view), expected[static_cast<size_t>(row)]) << row;
    }

    list->ScrollToEnd();
    // Scrolled by 140, row 0 has ended at 110 and is given up; row 1 starts right on the
    // viewport's top.
    ASSERT_EQ(list->ShownCells().size(), 2u);
    EXPECT_FLOAT_EQ(TopOf(*list->ShownCells()[0].view), 140.f - 140.f);
    EXPECT_FLOAT_EQ(TopOf(*list->ShownCells()[1].view), 220.f - 140.f);

    list->SetScrollPosition(0.f);   // the pooled cells come back in another order
    ASSERT_EQ(list->ShownCells().size(), 3u);
    std::vector<std::string> order;
    // The group places children by sibling order, so the order under the container is what counts.
    // Children that are switched off take no part in the layout and are skipped.
    for (const eng::GameObject* child : container->Children())
        if (child->ActiveSelf()) order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Row0", "Row1", "Row2"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_FLOAT_EQ(TopOf(*list->ShownCells()[static_cast<size_t>(row)].view), expected[static_cast<size_t>(row)]) << row;
    // Row 2 is checked because its place depends on the two rows before it; a wrong order or
    // spacing would move it.
    engine.Step();   // the group's own pass keeps them there
    EXPECT_FLOAT_EQ(TopOf(*list->ShownCells()[2].view), 220.f);
}

}  // namespace
