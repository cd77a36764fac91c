/*
 * Drives the hair colours of the dress-up grid through a running game and checks that they spread
 * over two pages that arrows and drags can reach. The fixture presses its way from the main room
 * to the colour list for each test and goes on only once both pages and both dots exist. The tests
 * then act through button presses or pointer events and advance the engine themselves, because a
 * page change is a glide that takes several steps. The selected index, the dots, the arrows and
 * the panel's position are read as separate signs of the same page change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "partner/dressup/DressUpGrid.h"
#include "shell/items/SellablePartnerItemData.h"
#include "framework/ui/QuarnButton.h"
#include "partner/controller/PartnerController.h"
#include "partner/dressup/DressUpSceneController.h"
#include "partner/wearables/HairController.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/PaginationSystem.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app {
namespace {

// The game as the device runs it on a new save, in the dress-up scene on the hair colours, of which
// the shipped data gives a new player more than a page (17 of 16 a page).
class DressUpGridPages : public test::NewPlayerInTheMainRoom {
protected:
    // A fatal failure in the base SetUp returns only from that call, so reached is checked before
    // the first press. When an assertion here fails, gtest skips the test body, which is why the
    // tests use grid and pages without null checks.
    void SetUp() override {
        NewPlayerInTheMainRoom::SetUp();
        ASSERT_TRUE(reached);
        ASSERT_TRUE(Press("DressUpButton"));
        ASSERT_TRUE(Engine().StepUntil([] { return Idle(); }, 30 * 10));
        ASSERT_TRUE(Press("HairCategoryButton"));
        ASSERT_TRUE(Engine().StepUntil([] { return Idle(); }, 30 * 5));
        ASSERT_TRUE(Press("Hair_Color"));
        grid = eng::GameObject::FindObjectOfType<DressUpGridController>();
        ASSERT_NE(grid, nullptr);
        pages = grid->pagesSystem;
        // Idle alone is not enough: the tests index the second page and the second dot directly,
        // so both lists must have their two entries first.
        ASSERT_TRUE(Engine().StepUntil([this] { return Idle() && pages->PagesList().size() == 2 && pages->Dots().size() == 2; },
                                       30 * 5))
            << pages->PagesList().size() << " pages, " << pages->Dots().size() << " dots, " << grid->GetTotalItemCount() << " entries";
        Engine().StepFor(0.5);
    }
    // A missing object, an object without a Button and a refused press all give false, so one
    // assertion at the caller covers all three.
    static bool Press(const char* name) {
        eng::GameObject* object = eng::GameObject::Find(name);
        auto* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // A scene controller that is not there yet counts as not idle, so a wait can begin before the
    // dress-up scene has loaded.
    static bool Idle() {
        auto* scene = eng::GameObject::FindObjectOfType<DressUpSceneController>();
        return scene != nullptr && scene->StateMachine()->CurrentState() == scene->IdleState();
    }
    // The page holding the cell of the named item; -1 when it has none.
    int PageOf(const std::string& item) const {
        for (size_t p = 0; p < pages->PagesList().size(); ++p)
            for (eng::GameObject* cell : pages->PagesList()[p]->Children())
                if (cell->name == item) return static_cast<int>(p);
        return -1;
    }
    // False means the glide was still running after 150 steps. It does not tell which page was
    // reached, so callers check the index or the position as well.
    bool Glided() { return Engine().StepUntil([this] { return !pages->Snap()->DoLerpToPage; }, 30 * 5); }
    float PanelX() const { return pages->MovingPanel()->anchoredPosition.x; }
    // A finger on the pages moving by dx, let go in a later frame.
    void DragBy(float dx) {
        eng::GameObject& view = *pages->panelScrollRect->gameObject();
        eng::Input::InjectPointerDown(540.f, 960.f);
        Engine().Step();
        eng::PointerEvents::BeginDrag(view, {{540.f, 960.f}});
        Engine().Step();
        eng::PointerEventData moved{{540.f + dx, 960.f}};
        // The delta is filled in by hand to match the move from the drag's start, and the same
        // data serves the drag and its end.
        moved.delta = {dx, 0.f};
        eng::PointerEvents::Drag(view, moved);
        eng::PointerEvents::EndDrag(view, moved);
        eng::Input::InjectPointerUp(540.f + dx, 960.f);
        Engine().Step();
    }
    // A null arrow counts as hidden, so only an expectation of true also proves that the arrow
    // exists.
    bool Shown(eng::GameObject* arrow) const { return arrow != nullptr && arrow->ActiveSelf(); }

    // Both are borrowed from the running scene, set by SetUp and never deleted here.
    DressUpGridController* grid = nullptr;
    PaginationSystem* pages = nullptr;
};

TEST_F(DressUpGridPages, EveryOwnedColourHasACellOnOneOfTwoPagesWithItsDotsAndArrows) {
    const std::vector<std::string> colours{"HairChestnut", "HairHoney", "HairRaven", "HairCopper", "HairLilac", "HairRose",
                                           "HairSky", "HairSnow", "HairFern", "HairPlum", "HairSand", "HairAsh",
                                           "HairCoral", "HairMoss", "HairAutumn", "HairMidnight", "HairSunset"};
    for (const std::string& colour : colours) EXPECT_GE(PageOf(colour), 0) << colour;
    // The total counts the filler entries too: 17 colours at 16 a page need two pages, so 2 * 16 =
    // 32 entries, 15 of them fillers.
    EXPECT_EQ(grid->GetTotalItemCount(), 32);   // two pages, the second filled up
    EXPECT_TRUE(pages->panelScrollRect->enabled());
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
    EXPECT_TRUE(pages->Dots()[0]->isOn());
    EXPECT_FALSE(pages->Dots()[1]->isOn());
    EXPECT_FALSE(Shown(pages->LeftButton));
    EXPECT_TRUE(Shown(pages->RightButton));
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(DressUpGridPages, TheArrowsStepToTheSecondPageAndBack) {
    const int distance = pages->Snap()->PagesDistance();
    // With a distance of zero both pages would rest at the same position, and the panel checks
    // below would prove nothing.
    ASSERT_GT(distance, 0);
    ASSERT_TRUE(Press("NextPageButton"));
    // The index has changed right after the press, before the engine steps again; the panel
    // catches up during the glide.
    EXPECT_EQ(pages->SelectedPageIndex(), 1);
    ASSERT_TRUE(Glided());
    EXPECT_FLOAT_EQ(PanelX(), static_cast<float>(-distance));
    EXPECT_TRUE(pages->Dots()[1]->isOn());
    EXPECT_TRUE(Shown(pages->LeftButton));
    EXPECT_FALSE(Shown(pages->RightButton));

    ASSERT_TRUE(Press("PreviousPageButton"));
    ASSERT_TRUE(Glided());
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
    EXPECT_FLOAT_EQ(PanelX(), 0.f);
}

TEST_F(DressUpGridPages, ADragReachesTheSecondPageWhoseCellsWearTheirColour) {
    // A negative dx pulls the panel left towards the second page. With a page distance of 1000,
    // for example, the finger would go from x 540 to -60.
    DragBy(-0.6f * pages->Snap()->PagesDistance());
    ASSERT_TRUE(Glided());
    EXPECT_EQ(pages->SelectedPageIndex(), 1);
    EXPECT_FLOAT_EQ(PanelX(), static_cast<float>(-pages->Snap()->PagesDistance()));

    // The partner wears a style, so that a colour shows on it.
    PartnerController* partner = DressUpSceneController::Partner();
    ASSERT_NE(partner, nullptr);
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    auto* hairs = dynamic_cast<HairDatabaseManager*>(refs->Databases()->Hair());
    // The cast gives null for another kind of manager, and front() on an empty list is undefined,
    // so both are ruled out first.
    ASSERT_TRUE(hairs != nullptr && !hairs->Hairs().empty());
    partner->HairController()->Wear(hairs->Hairs().front());

    // A colour that only the second page holds.
    eng::GameObject* cell = nullptr;
    // Seventeen colours cannot fit on one page of 16, so at least one is here. The loop has no
    // break and keeps the last match.
    for (eng::GameObject* c : pages->PagesList()[1]->Children())
        if (c->name.starts_with("Hair")) cell = c;
    ASSERT_NE(cell, nullptr);
    auto* item = cell->GetComponent<DressUpGridItemController>();
    auto* button = cell->GetComponent<QuarnButton>();
    ASSERT_TRUE(item != nullptr && button != nullptr);
    ASSERT_TRUE(button->Press());
    Engine().Step();
    EXPECT_TRUE(button->IsSelected()) << cell->name;
    EXPECT_TRUE(item->IsWearing()) << cell->name;
    ASSERT_TRUE(partner->HairController()->SelectedHairColor());
    EXPECT_EQ(partner->HairController()->SelectedHairColor()->name, cell->name);

    DragBy(0.6f * pages->Snap()->PagesDistance());
    ASSERT_TRUE(Glided());
    EXPECT_EQ(pages->SelectedPageIndex(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm::app
