#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ItemLog.h"
#include "platform/engine/Engine.h"

namespace {

class LogWindow;

// A slot that writes what it was asked to show.
class LogSlot : public bm::ItemLogCore {
public:
    // The entry number is the page's first entry plus the slot's place: slot 1 of page 2 shows 12
    // + 1 = 13.
    void Configure(int i, int startIndex) override { shown = "entry " + std::to_string(startIndex + i); }
    void DisableSlot() override { shown = "empty"; }
    std::string shown;
};

class LogPage : public bm::ItemLogPageCore<LogWindow, LogSlot> {
public:
    // This is the highest page number, not the number of pages: 4 allows pages 0 to 4, and
    // stepping past either end wraps to the other.
    int limit = 4;
    int PageLimit() const override { return limit; }
    int TotalSlots() const override { return 6; }
    // Fifteen items in pages of six fill pages 0 and 1 and half of page 2, which leaves pages 3
    // and 4 without items.
    int TotalItems() const override { return 15; }
    void OnPageHasChenged(int i) override { centred.push_back(i); }
    std::vector<int> centred;
};

class LogWindow : public bm::ItemLogGridWindow<LogPage, LogSlot, LogWindow> {
public:
    int entries = 15;
    int TotalOrderedItems() const override { return entries; }
    void UpdatePageCounter(int Page) override {
        ++counterUpdates;
        // The base method still has to run, since it is what moves the marker; the override only
        // counts the calls.
        ItemLogGridWindow::UpdatePageCounter(Page);
    }
    int counterUpdates = 0;
};

// A window in a viewport with two pages of six slots each, 1000 local units (2 world units) apart,
// three page dots and arrows; one physics step a frame.
class ItemLogViews : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* viewport = eng::GameObject::Create("Viewport");
        eng::GameObject* scroller = eng::GameObject::Create("Content", viewport);
        scroller->transform().localScale = {0.002f, 0.002f, 1.f};   // 1000 local units are 2 world units
        eng::GameObject* windowObject = eng::GameObject::Create("Window");
        // Activation configures the window, so it has to wait until pages, dots, token and arrows
        // are all assigned.
        windowObject->SetActive(false);
        window = windowObject->AddComponent<LogWindow>();
        for (int p = 0; p < 2; ++p) {
            eng::GameObject* pageObject = eng::GameObject::Create("Page" + std::to_string(p), scroller);
            pageObject->transform().localPosition = {1000.f * static_cast<float>(p), 0.f, 0.f};
            LogPage* page = pageObject->AddComponent<LogPage>();
            page->SlotsParent = eng::GameObject::Create("Slots", pageObject);
            for (int s = 0; s < 6; ++s) eng::GameObject::Create("Slot", page->SlotsParent)->AddComponent<LogSlot>();
            pages.push_back(page);
            window->pages.push_back(page);
        }
        // Each page knows the other as its partner, and a page that leaves the view is placed
        // relative to that partner.
        pages[0]->LinkedPage = pages[1];
        pages[1]->LinkedPage = pages[0];
        for (int d = 0; d < 3; ++d) window->PageCircles.push_back(&eng::GameObject::Create("Dot", windowObject)->transform());
        window->PageIndexToken = &eng::GameObject::Create("Token", windowObject)->transform();
        window->leftArrow = eng::GameObject::Create("Left", windowObject)->AddComponent<eng::Button>();
        window->rightArrow = eng::GameObject::Create("Right", windowObject)->AddComponent<eng::Button>();
        windowObject->SetActive(true);
        // One frame lets the page at the centre report itself, which makes it the main page before
        // a test starts.
        engine.Tick(0.02);
    }
    std::vector<std::string> Shown(const LogPage* page) const {
        std::vector<std::string> out;
        // Slots are read in child order, and each child of the slots' parent must carry a LogSlot
        // because the result is used at once.
        for (eng::GameObject* child : page->SlotsParent->Children()) out.push_back(child->GetComponent<LogSlot>()->shown);
        return out;
    }

    eng::Engine engine;
    LogWindow* window = nullptr;
    std::vector<LogPage*> pages;
};

TEST_F(ItemLogViews, ThePageNumberWrapsAtBothEnds) {
    const std::pair<int, int> cases[] = {{5, 0}, {-1, 4}, {4, 4}, {0, 0}, {2, 2}};
    for (const auto& [set, got] : cases) {
        pages[0]->SetCurrentPage(set);
        EXPECT_EQ(pages[0]->CurrentPage(), got) << set;
    }
}

TEST_F(ItemLogViews, APagePastTheEndOfTheListShowsItsFirstSlotsAndEmptiesTheRest) {
    // Page 2 starts at 2 × 6 = 12, so 12, 13 and 14 are left of the fifteen items and three slots
    // are emptied. Page 3 starts at 18, past the end, and empties all six.
    pages[0]->SetCurrentPage(2);
    pages[0]->DrawItems();
    EXPECT_EQ(Shown(pages[0]), (std::vector<std::string>{"entry 12", "entry 13", "entry 14", "empty", "empty", "empty"}));
    pages[0]->SetCurrentPage(3);
    pages[0]->DrawItems();
    EXPECT_EQ(Shown(pages[0]), std::vector<std::string>(6, "empty"));
}

TEST_F(ItemLogViews, TheMarkerSitsOnTheCurrentDotAndHidesPastTheLast) {
    window->UpdatePageCounter(1);
    EXPECT_EQ(window->PageIndexToken->parent(), window->PageCircles[1]);
    EXPECT_EQ(window->PageIndexToken->localPosition, eng::Vector3::zero());
    EXPECT_TRUE(window->PageIndexToken->gameObject()->ActiveSelf());
    // There are dots for pages 0 to 2 only. Page 3 has nowhere to put the marker, so it is
    // switched off instead of staying on a wrong dot.
    window->UpdatePageCounter(3);
    EXPECT_FALSE(window->PageIndexToken->gameObject()->ActiveSelf());
}

TEST_F(ItemLogViews, ConfiguringTwiceSubscribesThePagesOnce) {
    window->Configure();
    // The count is taken after the extra Configure, so that only the single Invoke is measured. A
    // doubled subscription would add 2.
    const int before = window->counterUpdates;
    pages[0]->OnPageChanged.Invoke(2);
    EXPECT_EQ(window->counterUpdates, before + 1);
    EXPECT_EQ(pages[1]->ParentWindow(), window);
}

TEST_F(ItemLogViews, ArrowsStepEveryPageAndRedrawIt) {
    window->rightArrow->Press();
    EXPECT_EQ(pages[0]->CurrentPage(), 1);
    EXPECT_EQ(Shown(pages[0])[0], "entry 6");
    window->leftArrow->Press();
    // From page 1 the two presses go to 0 and then round to 4, whose first entry would be 24 of
    // 15, hence the empty slot.
    window->leftArrow->Press();
    EXPECT_EQ(pages[0]->CurrentPage(), 4);   // wrapped
    EXPECT_EQ(Shown(pages[0])[0], "empty");
}

TEST_F(ItemLogViews, APageDraggedOffTheLeftComesBackBeyondItsPartnerShowingTheNextPage) {
    // The first page sits centred: it becomes the main page.
    EXPECT_EQ(window->mainPage, 0);
    EXPECT_EQ(pages[0]->centred, std::vector<int>{0});
    // The partner shows page 1, so the returning page must take 2, the number after it.
    pages[1]->SetCurrentPage(1);
    pages[0]->transform().localPosition.x = -2000.f;   // 4 world units left of the centre
    engine.Tick(0.02);
    // The partner stands at 1000 and pages are 1000 apart, so the page reappears at 1000 + 1000 =
    // 2000 and redraws from entry 2 × 6 = 12.
    EXPECT_FLOAT_EQ(pages[0]->transform().localPosition.x, 2000.f);
    EXPECT_EQ(pages[0]->CurrentPage(), 2);
    EXPECT_EQ(Shown(pages[0])[0], "entry 12");
    // The partner reaches the centre and becomes the main page; the marker follows.
    pages[1]->transform().localPosition.x = 0.5f;
    engine.Tick(0.02);
    EXPECT_EQ(window->mainPage, 1);
    EXPECT_EQ(window->PageIndexToken->parent(), window->PageCircles[1]);
}

}  // namespace
