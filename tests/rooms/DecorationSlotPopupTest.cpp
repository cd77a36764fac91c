/*
 * Drives the decoration slot popup through the real decorator: a tap on a slot or selector brings
 * the popup up, and the tests then read its list, press its buttons and compare the stored room
 * layout. Most steps wait on the decorator's state, because the popup and the decorator move in
 * and out over several frames and a check made too early would see a transition state. Closing one
 * popup and reaching idle comes before opening the next. The last test leaves the room aside and
 * checks the recycling list alone, with a source that records which cells are asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/RecyclingScroller.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/onboarding/OnboardingManager.h"
#include "tests/rooms/RoomTestSupport.h"

namespace bm::roomstest {
namespace {

// The room in decoration mode with the game's slot popup template, the onboarding's pointer hand
// and a chosen set of owned decoration.
class SlotPopup : public RoomWorld {
protected:
    // The order matters: ownership is set before the room is built, and the onboarding is hung on
    // the references only after the build. Decoration mode comes last, since the tests tap slots
    // straight away.
    void SetUp() override {
        RoomWorld::SetUp();
        onboarding = eng::GameObject::Create("Onboarding", refs->gameObject())->AddComponent<OnboardingManager>();
        onboarding->handsCanvas = eng::GameObject::Create("HandsCanvas", refs->gameObject());
        hand = eng::GameObject::Create("PointerHand", onboarding->handsCanvas.Get());
        onboarding->pointerHandParticleTransform = hand;
        // The rug is owned although it fits neither small floor slot, so its absence from their
        // lists shows filtering by size and not by ownership. Floors are not added here.
        for (const char* id : {"rec-furniture-chair", "rec-furniture-lamp", "rec-furniture-rug"}) Own(catalogue->GetFurnitureDataByUniqueID(id));
        for (const auto& background : catalogue->Backgrounds()) Own(background);
        ASSERT_TRUE(BuildRoom());
        refs->onboardingManager = onboarding;   // after the opening, so no welcome step runs
        ASSERT_TRUE(OpenDecorationMode());
    }

    // Passes over a null record, and leaves an owned one at its amount so that a starting item is
    // not doubled.
    static void Own(const std::shared_ptr<SellablePartnerItemData>& record) {
        if (record && record->GetAmountFromInventory() == 0) record->AddItemToInventory(1, false);
    }

    // Taps the slot (or selector) and waits until the popup is up and the decorator slot-selected.
    DecorationSlotPopup* OpenFor(const std::function<void()>& tap) {
        // Gives null both when the decorator does not reach slot-selected within the limit and
        // when the top popup is of another type, so callers assert the result before using it.
        tap();
        if (!engine->StepUntil([this] { return InDecoratorState(decorator->SlotSelectedState()); }, 200)) return nullptr;
        return dynamic_cast<DecorationSlotPopup*>(Quarn::PopUp()->Top());
    }
    DecorationSlotPopup* OpenForSlot(const std::string& id) { return OpenFor([this, id] { Slot(id)->OnSelected(); }); }

    // Reads the data behind the list, so records scrolled out of view count too, in list order.
    // ButtonFor sees only live cells.
    static std::vector<std::string> Listed(const DecorationSlotPopup& popup) {
        std::vector<std::string> ids;
        for (const auto& record : popup.scrollData) ids.push_back(record->UniqueID());
        return ids;
    }
    // The buttons of the shown cells, by record id.
    template <class Button>
    static Button* ButtonFor(const DecorationSlotPopup& popup, const std::string& id) {
        // Null means that no shown cell carries the record, which can also happen when its cell
        // lies outside the viewport. Buttons without data are passed over, as a cell may have no
        // record bound.
        for (const auto& cell : popup.rollvaneController->scroller->ShownCells())
            if (cell.view)
                if (auto* button = cell.view->GetComponentInChildren<Button>(); button && button->data && button->data->UniqueID() == id)
                    return button;
        return nullptr;
    }

    OnboardingManager* onboarding = nullptr;
    eng::GameObject* hand = nullptr;
};

TEST_F(SlotPopup, FurnitureStandingInOneSlotIsListedOnlyThere) {
    DecorationSlotPopup* left = OpenForSlot("slot-floor-small-left");
    ASSERT_NE(left, nullptr);
    // The lamp stands in the right slot; the chair stands nowhere; the rug does not fit.
    EXPECT_EQ(Listed(*left), std::vector<std::string>{"rec-furniture-chair"});
    EXPECT_FALSE(left->putAwayButton->IsHidden());
    EXPECT_TRUE(left->furnitureStoreButton->IsHidden());
    // The decorator has to be back in idle before the other slot is tapped, hence the wait after
    // closing.
    left->Unpresent();
    ASSERT_TRUE(engine->StepUntil([this] { return InDecoratorState(decorator->IdleState()); }, 200));

    DecorationSlotPopup* right = OpenForSlot("slot-floor-small-right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(Listed(*right), (std::vector<std::string>{"rec-furniture-chair", "rec-furniture-lamp"}));
    ASSERT_NE(ButtonFor<FurnitureButton>(*right, "rec-furniture-lamp"), nullptr);
    // Both pieces are offered here, but only the one standing in this very slot is marked; the
    // chair is merely available.
    EXPECT_TRUE(ButtonFor<FurnitureButton>(*right, "rec-furniture-lamp")->IsSelected());
    EXPECT_FALSE(ButtonFor<FurnitureButton>(*right, "rec-furniture-chair")->IsSelected());
}

TEST_F(SlotPopup, NothingThatFitsOffersTheStoreWithThePointerHand) {
    DecorationSlotPopup* popup = OpenForSlot("slot-wall-left");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Listed(*popup).empty());
    EXPECT_FALSE(popup->furnitureStoreButton->IsHidden());
    EXPECT_TRUE(popup->putAwayButton->IsHidden());
    // The hand is moved by reparenting: under the popup's waypoint while the store is offered,
    // back under the hands canvas afterwards.
    EXPECT_EQ(hand->Parent(), popup->handWaypoint.Get());
    EXPECT_TRUE(popup->rollvaneController->scroller->ShownCells().empty());

    popup->Unpresent();   // closing stops the hand
    // No frame runs between the close and this check, so the hand must be given back within
    // Unpresent itself and not at the end of the closing animation.
    EXPECT_EQ(hand->Parent(), onboarding->handsCanvas.Get());
    ASSERT_TRUE(engine->StepUntil([this] { return InDecoratorState(decorator->IdleState()); }, 200));

    popup = OpenForSlot("slot-wall-left");
    ASSERT_NE(popup, nullptr);
    popup->furnitureStoreButton->onClick.Invoke();
    // Stand-by is entered within the click. The store itself arrives on the stack, above the room,
    // only once things have settled.
    EXPECT_TRUE(InDecoratorState(decorator->StandByState()));
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom", "FurnitureStore"}));
}

TEST_F(SlotPopup, PlacingAFurnitureMarksItsButtonAndSavesTheSlot) {
    DecorationSlotPopup* popup = OpenForSlot("slot-floor-small-left");
    ASSERT_NE(popup, nullptr);
    FurnitureButton* chair = ButtonFor<FurnitureButton>(*popup, "rec-furniture-chair");
    ASSERT_NE(chair, nullptr);
    int successes = 0;
    chair->onSuccess.Add([&successes] { ++successes; });
    chair->onClick.Invoke();
    Frames(2);
    const eng::Json stored = eng::Json::parse(StoredLayout());
    bool saved = false;
    // The room holds other furniture too, such as the lamp, so every entry is scanned for one that
    // has both the chair and the left slot.
    for (const auto& item : stored["rooms"][0]["furnitureItems"])
        saved |= item["itemUniqueID"] == "rec-furniture-chair" && item["itemSlotUniqueID"] == "slot-floor-small-left";
    EXPECT_TRUE(saved);
    EXPECT_EQ(successes, 1);
    // Looked up again because placing may refresh the list and bind the record to another cell;
    // the earlier pointer need not be the chair's button any more.
    FurnitureButton* placed = ButtonFor<FurnitureButton>(*popup, "rec-furniture-chair");
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->IsSelected());

    // A second tap on the placed record only reports success.
    const std::string before = StoredLayout();
    placed->onSuccess.Add([&successes] { ++successes; });
    placed->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(StoredLayout(), before);
    // A lower bound, because the count depends on cell reuse. If the same button still has the
    // first listener, this tap adds two and gives 3; on another button it adds one and gives 2.
    EXPECT_GE(successes, 2);
}

TEST_F(SlotPopup, ASecondBackgroundReplacesTheFirstAndPuttingAwayRestoresTheDefault) {
    DecorationSlotPopup* popup = OpenFor([this] { decorator->BackgroundSelector()->OnSelected(); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Listed(*popup), (std::vector<std::string>{"rec-bg-meadow", "rec-bg-night"}));
    ButtonFor<BackgroundButton>(*popup, "rec-bg-night")->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(eng::Json::parse(StoredLayout())["rooms"][0]["backgroundItem"]["itemUniqueID"], "rec-bg-night");
    EXPECT_TRUE(ButtonFor<BackgroundButton>(*popup, "rec-bg-night")->IsSelected());
    EXPECT_FALSE(ButtonFor<BackgroundButton>(*popup, "rec-bg-meadow")->IsSelected());

    // A room is not left without a background: putting the night one away writes the meadow as the
    // item in its place.
    popup->putAwayButton->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(eng::Json::parse(StoredLayout())["rooms"][0]["backgroundItem"]["itemUniqueID"], "rec-bg-meadow");
    EXPECT_TRUE(ButtonFor<BackgroundButton>(*popup, "rec-bg-meadow")->IsSelected());

    // Putting away again, with the default in place, still writes it.
    StoreLayout("");
    // The stored text was replaced just above, so the meadow read below can only have been written
    // by this second press.
    popup->putAwayButton->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(eng::Json::parse(StoredLayout())["rooms"][0]["backgroundItem"]["itemUniqueID"], "rec-bg-meadow");
}

TEST_F(SlotPopup, FewItemsSwitchTheLoopOff) {
    DecorationSlotPopup* popup = OpenFor([this] { decorator->FloorSelector()->OnSelected(); });
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->rollvaneController->scroller->loop);
    // Only the owned floors are listed.
    for (const std::string& id : Listed(*popup)) EXPECT_GT(catalogue->GetFloorDataByUniqueID(id)->GetAmountFromInventory(), 0);
}

TEST_F(SlotPopup, ClosingReturnsTheDecoratorToIdleThroughItsWayOut) {
    DecorationSlotPopup* popup = OpenForSlot("slot-floor-small-left");
    ASSERT_NE(popup, nullptr);
    popup->Unpresent();
    // The way out starts inside Unpresent, before any frame. Idle follows later, and only then is
    // the slot checked for being available again.
    EXPECT_TRUE(InDecoratorState(decorator->SlotSelectedTransitionOutState()));
    ASSERT_TRUE(engine->StepUntil([this] { return InDecoratorState(decorator->IdleState()); }, 200));
    EXPECT_TRUE(Slot("slot-floor-small-left")->IsAvailable());
}

TEST_F(SlotPopup, APopupClosedOnTheWayInStillTakesTheDecoratorOut) {
    Slot("slot-floor-small-left")->OnSelected();
    // OpenFor cannot serve here, since it waits until the way in is over. Waiting for the popup
    // alone stops in the middle of the transition.
    ASSERT_TRUE(engine->StepUntil([] { return Quarn::PopUp()->Top() != nullptr; }, 200));
    ASSERT_TRUE(InDecoratorState(decorator->SlotSelectedTransitionInState()));
    dynamic_cast<DecorationSlotPopup*>(Quarn::PopUp()->Top())->Unpresent();
    EXPECT_TRUE(InDecoratorState(decorator->SlotSelectedTransitionOutState()));
    ASSERT_TRUE(engine->StepUntil([this] { return InDecoratorState(decorator->IdleState()); }, 200));
    Frames(60);   // the stopped way in never lands in slot-selected
    EXPECT_TRUE(InDecoratorState(decorator->IdleState()));
    EXPECT_EQ(Quarn::PopUp()->NavigationStackCount(), 0);
}

// The list on its own: only the viewport's cells live, and a scrolled-out cell's object is reused.
struct CountingSource : eng::ScrollerDelegate {
    int count = 0;
    std::shared_ptr<const eng::Template> cell = std::make_shared<eng::Template>();
    // Data indices in the order the list asked for them; the test clears it before each scroll to
    // see that scroll's requests alone.
    std::vector<int> asked;
    int GetNumberOfCells(eng::RecyclingScroller&) override { return count; }
    float GetCellViewSize(eng::RecyclingScroller&, int) override { return 100.f; }
    // The list decides whether to hand out a used object or make one from the template. One
    // template for all indices lets any freed cell serve any row.
    eng::GameObject* GetCellView(eng::RecyclingScroller& list, int dataIndex, int) override {
        asked.push_back(dataIndex);
        return list.GetCellView(cell);
    }
};

TEST_F(RoomWorld, TheRecyclingListShowsTheViewportAndReusesCells) {
    auto* list = eng::GameObject::Create("List")->AddComponent<eng::RecyclingScroller>();
    CountingSource source;
    source.count = 10;
    list->Delegate = &source;
    list->viewportSize = 250.f;
    list->ReloadData(0.f);
    // Cells are 100 long and the viewport 250, so position 0 covers 0 to 250: cells 0 and 1 whole
    // and half of cell 2.
    EXPECT_EQ(source.asked, (std::vector<int>{0, 1, 2}));
    const size_t made = list->gameObject()->Children().size();
    EXPECT_EQ(made, 3u);

    source.asked.clear();
    // Position 720 covers 720 to 970, which touches cells 7, 8 and 9. None of the first three is
    // still in view, so all three objects can be reused and the child count stays at 3.
    list->SetScrollPosition(720.f);   // the last cells; nothing new is made
    EXPECT_EQ(source.asked, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(list->gameObject()->Children().size(), made);

    list->loop = true;
    source.asked.clear();
    // With ten cells the content is 1000 long. From 950 the view runs to 1200: the end of cell 9,
    // then 1000 to 1200, which wraps round to cells 0 and 1.
    list->SetScrollPosition(950.f);   // wraps to the first cells
    EXPECT_EQ(source.asked, (std::vector<int>{9, 0, 1}));
}

}  // namespace
}  // namespace bm::roomstest
