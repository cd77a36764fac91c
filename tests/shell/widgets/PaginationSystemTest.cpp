/*
 * Builds a paged grid by hand and checks how an item count turns into pages, dots and arrows, and
 * on which page buttons, SetPage and drags end. Load sets the count and runs the grid's loading
 * routine frame by frame, after which the pagination holds its pages and the snap knows their
 * distance. Choosing a page changes the selected index at once, and the panel then glides there
 * over later frames while DoLerpToPage is true. Page i rests at x = -400 * i, which is what the
 * position checks compare with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/GridController.h"
#include "shell/widgets/PaginationSystem.h"
#include "tests/shell/widgets/WidgetsTestSupport.h"

namespace {

using bm::PaginationSystem;

// A grid of a set number of items that puts nothing on its pages.
class CountedGrid : public bm::GridController {
public:
    int items = 0;
    // One load runs the reset once, so this tells how many times the grid was built.
    int resets = 0;
    bm::SceneController* SceneController() const override { return nullptr; }
    eng::Routine ResetGridContent() override {
        ++resets;
        co_return;
    }
    eng::Routine LoadGridData() override { co_return; }
    int GetTotalItemCount() override { return items; }
    eng::Routine RefreshNewBages(bm::GridItemController*) override { co_return; }
};

// A 400 × 400 viewport whose scroll view drags the moving panel; pages 400 wide side by side
// (so 400 apart), cells of 100, page dots and two arrows; frames of 1/60 s, at which a glide that
// waited for the exact page position would stall a float step short of it for ever.
class PagedGrid : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* root = eng::GameObject::Create("Grid");
        // The root stays inactive until every reference is wired, so the grid and the pagination
        // do not wake with half their fields set.
        root->SetActive(false);
        eng::GameObject* view = eng::GameObject::Create("Viewport", root);
        view->AddComponent<eng::RectTransform>()->sizeDelta = {400.f, 400.f};
        scroll = view->AddComponent<eng::ScrollRect>();
        scroll->movementType = eng::ScrollRect::MovementType::Unrestricted;
        scroll->vertical = false;
        // Without inertia the panel moves only through a drag or a glide, and does not drift on
        // after the release.
        scroll->inertia = false;
        eng::GameObject* panel = eng::GameObject::Create("Panel", view);
        scroll->content = panel->AddComponent<eng::RectTransform>();
        panel->AddComponent<eng::HorizontalLayoutGroup>();
        right = eng::GameObject::Create("Right", root);
        left = eng::GameObject::Create("Left", root);
        eng::GameObject* dots = eng::GameObject::Create("Dots", root);

        grid = root->AddComponent<CountedGrid>();
        pages = root->AddComponent<PaginationSystem>();
        pages->pagePrefab = widgetstest::TemplateOf(
            R"({"name":"Page","components":[{"type":"RectTransform","sizeDelta":[400,400]},{"type":"GridLayoutGroup"}]})");
        pages->pageCounterPrefab = widgetstest::TemplateOf(R"({"name":"Dot","components":[{"type":"Toggle","isOn":false}]})");
        pages->pageParent = &panel->transform();
        pages->movingPanel = scroll->content;
        pages->panelScrollRect = scroll;
        pages->counterParent = &dots->transform();
        pages->RightButton = right;
        pages->LeftButton = left;
        grid->pagesSystem = pages;
        root->SetActive(true);
        // The grid and the cell size are handed over before the first load, since the number of
        // items on a page follows from the cell size.
        pages->Set(grid, {100.f, 100.f});
    }

    void Frame() { engine.Tick(1.0 / 60.0); }
    // Loads the grid with `items` items and runs frames until it is done.
    int Load(int items) {
        grid->items = items;
        const eng::RoutineHandle run = grid->StartRoutine(grid->LoadGrid());
        int frames = 0;
        // The routine advances only with frames. The limit keeps a load that never finishes from
        // hanging the test; the caller's checks then see the incomplete grid.
        while (!run.Done() && frames < 400) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // A drag of the scroll view by dx, released in a later frame, as the player does it.
    void DragBy(float dx) {
        // The drag needs both channels: the injected pointer tells the snap of the press and
        // release, while the drag events move the panel through the scroll view.
        eng::Input::InjectPointerDown(500.f, 500.f);
        Frame();
        eng::GameObject& view = *scroll->gameObject();
        eng::PointerEvents::BeginDrag(view, {{500.f, 500.f}});
        Frame();   // the snap notes where the drag began
        eng::PointerEventData moved{{500.f + dx, 500.f}};
        moved.delta = {dx, 0.f};
        eng::PointerEvents::Drag(view, moved);
        eng::PointerEvents::EndDrag(view, moved);
        eng::Input::InjectPointerUp(500.f + dx, 500.f);
        Frame();
    }
    // Frames until the glide has ended (at most `max`); how many ran.
    int Glide(int max = 200) {
        int frames = 0;
        while (pages->Snap()->DoLerpToPage && frames < max) {
            Frame();
            ++frames;
        }
        return frames;
    }
    float PanelX() const { return pages->MovingPanel()->anchoredPosition.x; }
    int DotsOn() const {
        int on = 0;
        // An empty entry in the list counts as a dot that is off.
        for (eng::Toggle* dot : pages->Dots()) on += dot != nullptr && dot->isOn() ? 1 : 0;
        return on;
    }

    eng::Engine engine;
    CountedGrid* grid = nullptr;
    PaginationSystem* pages = nullptr;
    eng::ScrollRect* scroll = nullptr;
    eng::GameObject* right = nullptr;
    eng::GameObject* left = nullptr;
};

// One row gives an item count and what it should produce. A single page has no dots, no scrolling
// and no arrows, so dots is 0 there although pages is 1.
struct PageCountCase {
    int items;
    int pages;
    int dots;
    bool scrolls;
    bool arrows;
};

TEST_F(PagedGrid, ItemsMakePagesOfSixteenWithDotsScrollingAndArrowsOnlyForMoreThanOne) {
    // Sixteen items fill a page, so 17 need two pages and 33 need three. One grid serves all rows,
    // so each row after the first also rebuilds from the size before it: 2 pages, then 1, then
    // none, then 3.
    const PageCountCase cases[] = {{17, 2, 2, true, true}, {16, 1, 0, false, false}, {0, 0, 0, false, false}, {33, 3, 3, true, true}};
    for (const PageCountCase& c : cases) {
        // The arrows are first set to the opposite of what is expected, so a load that leaves them
        // alone cannot pass on the arrow for the right.
        right->SetActive(!c.arrows);
        left->SetActive(!c.arrows);
        Load(c.items);
        EXPECT_EQ(pages->CalculateNumberOfPages(), c.pages) << c.items;
        EXPECT_EQ(static_cast<int>(pages->PagesList().size()), c.pages) << c.items;
        EXPECT_EQ(static_cast<int>(pages->Dots().size()), c.dots) << c.items;
        EXPECT_EQ(scroll->enabled(), c.scrolls) << c.items;
        EXPECT_EQ(right->ActiveSelf(), c.arrows) << c.items;
        EXPECT_FALSE(left->ActiveSelf()) << c.items;   // the first page is shown
        EXPECT_EQ(pages->SelectedPageIndex(), 0);
        EXPECT_EQ(DotsOn(), c.dots > 0 ? 1 : 0) << c.items;
    }
}

TEST_F(PagedGrid, PagesTakeTheSpacingCellSizeAndTheirDistanceIsMeasured) {
    // 40 items fill two pages and put 8 on a third; the tests below use this count whenever they
    // need three pages.
    Load(40);
    ASSERT_EQ(pages->PagesList().size(), 3u);
    const auto* layout = pages->PagesList()[1]->GetComponent<eng::GridLayoutGroup>();
    EXPECT_EQ(layout->spacing, eng::Vector2(25.f, 25.f));
    EXPECT_EQ(layout->cellSize, eng::Vector2(100.f, 100.f));
    EXPECT_EQ(pages->Snap()->PagesDistance(), 400);
    EXPECT_TRUE(pages->Snap()->initialized);
}

TEST_F(PagedGrid, SetPageClampsAndShowsOnlyTheArrowsThatLeadSomewhere) {
    Load(40);
    // The last index is 2, so 5 is clamped to it. The index, dots and arrows are checked before
    // the glide, because they do not wait for the panel.
    pages->SetPage(5);
    EXPECT_EQ(pages->SelectedPageIndex(), 2);
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_TRUE(pages->Dots()[2]->isOn());
    EXPECT_EQ(DotsOn(), 1);
    Glide();
    EXPECT_FLOAT_EQ(PanelX(), -800.f);
    pages->SetPage(-1);
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    // The first page is already selected, so the left action has nowhere to go and must not wrap
    // to the last page.
    pages->LeftButtonAction();
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
    pages->RightButtonAction();
    EXPECT_EQ(pages->SelectedPageIndex(), 1);
}

TEST_F(PagedGrid, IgnoringTheButtonsLeavesTheirDesignedVisibility) {
    // The flag is set before the load, because building the pages sets the arrows as well.
    pages->ignoreButtons = true;
    right->SetActive(false);
    left->SetActive(true);
    Load(40);
    pages->SetPage(2);
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_TRUE(left->ActiveSelf());
}

TEST_F(PagedGrid, ADragOfOneAndAFifthPagesFromTheFirstLandsOnTheThird) {
    Load(40);
    // 480 is one page of 400 and 80 more. The 80 is more than half a cell, 50, so the drag counts
    // as two pages; rounding 1.2 to the nearest page would have given only one.
    DragBy(-480.f);
    EXPECT_EQ(pages->SelectedPageIndex(), 2);
    EXPECT_TRUE(pages->Dots()[2]->isOn());
    Glide();
    EXPECT_FALSE(pages->Snap()->DoLerpToPage);
    EXPECT_FLOAT_EQ(PanelX(), -800.f);
}

TEST_F(PagedGrid, TheSameDragFromTheSecondIsClampedToTheThird) {
    Load(40);
    pages->SetPage(1);
    Glide();
    // Two pages on from index 1 would be 3, which is past the last index, 2.
    DragBy(-480.f);
    EXPECT_EQ(pages->SelectedPageIndex(), 2);
}

TEST_F(PagedGrid, ADragToTheRightOnTheFirstPageChangesNothing) {
    Load(40);
    // A drag to the right leads to earlier pages, and there are none before index 0.
    DragBy(300.f);
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
    EXPECT_TRUE(pages->Dots()[0]->isOn());
}

TEST_F(PagedGrid, AShortDragGlidesBackAndTheGlideEndsOnItsPage) {
    Load(40);
    pages->SetPage(1);
    Glide();
    ASSERT_FLOAT_EQ(PanelX(), -400.f);
    DragBy(-30.f);   // less than half a cell
    EXPECT_EQ(pages->SelectedPageIndex(), 1);
    EXPECT_TRUE(pages->Snap()->DoLerpToPage);
    // Glide stops counting at 200, so a glide that never ended would return exactly 200 and fail
    // the check below.
    const int frames = Glide();
    // The approach slows near the page; it must still end, exactly on the page.
    EXPECT_LT(frames, 200);
    EXPECT_FALSE(pages->Snap()->DoLerpToPage);
    EXPECT_FLOAT_EQ(PanelX(), -400.f);
}

TEST_F(PagedGrid, ADragThatNobodyStartedNeverSnaps) {
    Load(40);
    // The panel moved without a begin-drag reaching the pagination.
    scroll->content->anchoredPosition.x = -480.f;
    eng::Input::InjectPointerUp(0.f, 0.f);
    Frame();
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
}

TEST_F(PagedGrid, ARebuildDestroysTheOldDotsOnePerFrameBeforeNewPagesAppear) {
    Load(48);
    ASSERT_EQ(pages->Dots().size(), 3u);
    grid->items = 48;
    const eng::RoutineHandle run = grid->StartRoutine(grid->LoadGrid());
    // The old pages stay listed until the three old dots are gone, one a frame.
    int framesBeforePages = 0;
    // The old list and the new one both hold three pages, so their size cannot tell them apart.
    // This flag stays set once the list has been seen empty, and the loop ends when pages appear
    // after that.
    bool cleared = false;
    while (!(cleared && !pages->PagesList().empty()) && framesBeforePages < 50) {
        Frame();
        ++framesBeforePages;
        cleared = cleared || pages->PagesList().empty();
        if (!cleared) {
            EXPECT_EQ(pages->PagesList().size(), 3u);
        }
    }
    // The three old dots go one per frame, so new pages cannot come before the third frame.
    EXPECT_GE(framesBeforePages, 3);
    EXPECT_LT(framesBeforePages, 50);
    while (!run.Done()) Frame();
    EXPECT_EQ(pages->PagesList().size(), 3u);
    EXPECT_EQ(pages->Dots().size(), 3u);
    // Counting the children of the parents shows that the old pages and dots have left the scene,
    // not just the lists.
    EXPECT_EQ(pages->pageParent->childCount(), 3);
    EXPECT_EQ(pages->counterParent->childCount(), 3);
    EXPECT_EQ(grid->resets, 2);
}

}  // namespace
