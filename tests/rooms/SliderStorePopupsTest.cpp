/*
 * Drives the buy popup and the restock popup through a test store, from opening to the return to
 * idle. A purchase runs from stand tap to popup button to inventory, then back through the store
 * to the stand, which turns to sold. Video rewards take a detour through the ad service, whose
 * next outcome a test can choose before pressing the button. The popup's button lock ties these
 * together: it stops double purchases and early closing, and must be released whenever an attempt
 * fails.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/items/SellablePartnerItemData.h"
#include "tests/rooms/StoreTestSupport.h"

namespace bm::test {
namespace {

// Gives the value of the first entry with this key. A missing event and a missing key yield two
// different marker texts, so a failed comparison shows which one was absent and a null event is
// never read.
std::string Param(const EventRecorder::Sent* event, const std::string& key) {
    if (event == nullptr) return "<no event>";
    for (const auto& [k, v] : event->data)
        if (k == key) return v;
    return "<none>";
}

// An idle store whose stand holds the lamp (150 soft coins); a tap on it opens the game's buy
// popup, made from its template.
class BuyPopup : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        MakeLampStand();
    }
    // Goes through the stand instead of making the popup directly, so the store's own path is
    // exercised. The first-tapped flag must be set or the tap is ignored. The result is null when
    // no popup opened, so callers assert on it before use.
    SliderStoreBuyPopup* Open(std::shared_ptr<TestItemData> item) {
        SetStand(stand, item);
        stand->SetFirstTapped(true);
        stand->Tap();
        engine->Step();
        return store->buyPopup.Get();
    }
    static int Owned(const std::string& id) { return Item(id)->GetAmount(); }
    // Invokes the tap event directly, so a press reaches the listeners even when the button is
    // hidden. The assertion ends only this helper; the calling test carries on after a null
    // button.
    static void PressTap(const eng::Ref<TuftButton>& button) {
        ASSERT_TRUE(button);
        button->onTap.Invoke();
    }
    // Waits for both conditions, because an empty popup stack alone does not show that the store
    // has left its popup state.
    bool Closed(int maxFrames = 60) {
        return engine->StepUntil([this] { return popups->NavigationStackCount() == 0 && store->IsIdle(); }, maxFrames);
    }
};

TEST_F(BuyPopup, ShowsTheItemWithItsPriceAndOnlyTheBuyButton) {
    // A four-digit price makes the thousands separator visible in the button text.
    SetPrice("furniture-lamp", 1234);
    SliderStoreBuyPopup* popup = Open(lamp);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(store->In(store->popup));
    EXPECT_FALSE(store->uiShown);
    EXPECT_EQ(popups->Top(), popup);
    EXPECT_EQ(popup->buttonPriceText->text, "1,234");
    EXPECT_TRUE(popup->buyButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->adsButton->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->thumbnail->sprite, "Thumbnails/furniture-lamp");
    EXPECT_EQ(popup->_title->text, "[Decoration_Furniture_Lamp]");
    EXPECT_EQ(popup->itemName, "Furniture_Lamp");
}

TEST_F(BuyPopup, TwoBuyPressesBuyOnceThenTheStandIsSoldAndTheStoreIdleAgain) {
    SliderStoreBuyPopup* popup = Open(lamp);
    ASSERT_NE(popup, nullptr);
    PressTap(popup->buyButton);
    // The second press must find the buttons locked: 1000 coins less one price of 150 leaves 850,
    // with one lamp owned and one event sent. Two purchases would leave 700.
    PressTap(popup->buyButton);
    EXPECT_EQ(Soft(), 850);
    EXPECT_EQ(Owned("furniture-lamp"), 1);
    EXPECT_TRUE(Item("furniture-lamp")->GetIsRecentlyUnlock());
    EXPECT_EQ(recorder->Count("Item_Purchased"), 1);
    EXPECT_EQ(Param(recorder->Last("Item_Purchased"), "Store_Slider"), "Furniture_All");
    EXPECT_EQ(Param(recorder->Last("Item_Purchased"), "Item"), "Furniture_Lamp");
    engine->Step();
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Sold) << "the stand refreshes a frame later";
    EXPECT_TRUE(popup->purchaseMessageGtx->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->buyButton->gameObject()->ActiveSelf());
    // A third press, now on the hidden button, must buy nothing either; the balance is checked
    // again once the popup has closed.
    PressTap(popup->buyButton);
    popup->ClosePopup();   // locked until the popup has closed
    EXPECT_EQ(popups->NavigationStackCount(), 1);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Soft(), 850);
    EXPECT_TRUE(store->uiShown == false || store->IsIdle());
}

TEST_F(BuyPopup, APurchaseWithoutAPurchaseCallbackStillClosesThePopup) {
    SliderStoreBuyPopup* popup = Open(lamp);
    ASSERT_NE(popup, nullptr);
    // Without the callback the lamp is still granted, but WasPurchased stays false and the popup
    // has only 3 frames to close instead of the usual 60.
    popup->onPurchased = nullptr;
    PressTap(popup->buyButton);
    EXPECT_EQ(Owned("furniture-lamp"), 1);
    EXPECT_FALSE(popup->WasPurchased());
    ASSERT_TRUE(Closed(3));
}

TEST_F(BuyPopup, TooLittleCurrencyShakesTheButtonLogsAndSpendsNothing) {
    // 100 coins are less than the price of 150, so the purchase is refused before anything is
    // spent.
    Item("cur-soft")->SetAmount(100);
    SliderStoreBuyPopup* popup = Open(lamp);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->buyButton->containerRectTransform, nullptr);
    PressTap(popup->buyButton);
    EXPECT_EQ(log->Count("No moneys"), 1);
    EXPECT_EQ(Soft(), 100);
    EXPECT_EQ(Owned("furniture-lamp"), 0);
    // A refusal must leave the buttons unlocked, or the player could neither try again nor close
    // the popup.
    EXPECT_FALSE(popup->LockButtons());
    engine->Step();
    EXPECT_LT(popup->buyButton->containerRectTransform->anchoredPosition.x, 0.f) << "the shake swings left first";
    // Half a second gives the shake time to end before the button is pressed again. The log count
    // rising from 1 to 2 then shows that the second press was handled.
    engine->StepFor(0.5);
    EXPECT_EQ(popups->Top(), popup);
    EXPECT_TRUE(store->In(store->popup));
    EXPECT_EQ(recorder->Count("Item_Purchased"), 0);
    PressTap(popup->buyButton);
    EXPECT_EQ(log->Count("No moneys"), 2) << "the button answers again";
}

TEST_F(BuyPopup, APremiumItemShowsOnlyTheAdButtonAndAWatchedVideoGivesItForFree) {
    SliderStoreBuyPopup* popup = Open(Record("bg-night", "Decoration_Background_Night", true));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->adsButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->buyButton->gameObject()->ActiveSelf());
    PressTap(popup->adsButton);
    // Pressed again while the first video is still out; the count of shown videos must stay at 1.
    PressTap(popup->adsButton);
    EXPECT_EQ(eng::AdMediation::ShownVideos(), 1);
    PlayVideo();
    EXPECT_EQ(Owned("bg-night"), 1);
    // The balance stays at its starting 1000, since the video pays for the item.
    EXPECT_EQ(Soft(), 1000);
    // Two events with nearly the same name are sent. "AdWatched" carries the placement, while
    // "Ad_Watched" carries the ad name, the reward and whether the video was completed.
    EXPECT_EQ(recorder->Count("AdWatched"), 1);
    EXPECT_EQ(Param(recorder->Last("AdWatched"), "placement"), "Buy_Furniture_All");
    const EventRecorder::Sent* watched = recorder->Last("Ad_Watched");
    EXPECT_EQ(Param(watched, "Ad_Name"), "Furniture_All_Purchased");
    EXPECT_EQ(Param(watched, "Reward_type"), "Item");
    EXPECT_EQ(Param(watched, "Reward"), "Background_Night");
    EXPECT_EQ(Param(watched, "Completed"), "True");
    EXPECT_EQ(log->Count("<color=orange>ON AD COMPLETED (completed=true): </color> from FurnitureStoreBuyPopup "), 1);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Sold);
}

TEST_F(BuyPopup, ACancelledVideoLeavesTheItemUnownedAndThePopupOpen) {
    SliderStoreBuyPopup* popup = Open(Record("bg-night", "Decoration_Background_Night", true));
    ASSERT_NE(popup, nullptr);
    // The outcome applies to the next video, so it has to be set before the button is pressed.
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::ClosedWithoutReward);
    PressTap(popup->adsButton);
    PlayVideo();
    EXPECT_EQ(Owned("bg-night"), 0);
    // The lock is released while the popup stays on top and the store stays in its popup state, so
    // the player can retry or close.
    EXPECT_FALSE(popup->LockButtons());
    EXPECT_EQ(popups->Top(), popup);
    EXPECT_TRUE(store->In(store->popup));
    EXPECT_EQ(Param(recorder->Last("Ad_Watched"), "Completed"), "False");
    EXPECT_EQ(log->Count("<color=orange>ON AD COMPLETED (completed=false): </color> from FurnitureStoreBuyPopup "), 1);
    // Closing without a purchase must bring the store back to idle and leave the stand selling.
    popup->ClosePopup();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Selling);
}

TEST_F(BuyPopup, AVideoThatIsNotReadyAnswersAtOnceAndUnlocksTheButton) {
    eng::AdMediation::SetVideoAvailable(false);
    SliderStoreBuyPopup* popup = Open(Record("bg-night", "Decoration_Background_Night", true));
    ASSERT_NE(popup, nullptr);
    PressTap(popup->adsButton);
    // No video is played and no frame is stepped here: the refusal arrives within the tap itself,
    // so the lock is already off.
    EXPECT_FALSE(popup->LockButtons());
    EXPECT_EQ(Owned("bg-night"), 0);
    EXPECT_EQ(popups->Top(), popup);
}

TEST_F(BuyPopup, AVideoThatNeverAnswersTimesOutAsNotWatchedSoThePopupIsUsableAgain) {
    SliderStoreBuyPopup* popup = Open(Record("bg-night", "Decoration_Background_Night", true));
    ASSERT_NE(popup, nullptr);
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::NeverAnswers);
    PressTap(popup->adsButton);
    EXPECT_TRUE(popup->LockButtons());
    popup->ClosePopup();
    EXPECT_EQ(popups->Top(), popup) << "no close while the video is out";
    // Steps one second past the ad service's own time limit, so the missing answer has been turned
    // into "not watched" by then.
    engine->StepFor(ads->answerTimeoutSeconds + 1.0);
    EXPECT_FALSE(popup->LockButtons());
    EXPECT_EQ(Owned("bg-night"), 0);
    popup->ClosePopup();
    ASSERT_TRUE(Closed());
}

TEST_F(BuyPopup, TheBackKeyWhileAPopupIsUpClosesThePopupNotTheStore) {
    navigation->PushScene("A");
    ASSERT_TRUE(Settle());
    navigation->PushScene("B");
    ASSERT_TRUE(Settle());
    // Two scenes are on the stack so that a back action wrongly reaching the store would show as a
    // lost "B".
    const std::vector<std::string> scenes = StackNames();
    ASSERT_NE(Open(lamp), nullptr);
    // Two ways back are tried. TryClose must not leave the store while the popup is up, and the
    // back key must then close the popup alone.
    store->TryClose();
    Settle();
    EXPECT_EQ(StackNames(), scenes);
    eng::Input::InjectBackKey();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(StackNames(), scenes);
}

// A restock popup over the idle store, opened from the restock button.
class ReloadPopup : public StoreWorld {
protected:
    // Calls the store's restock handler and gives it a frame. The result is null when no popup was
    // made, so callers assert on it.
    StoreSliderReloadPopup* Open() {
        store->OpenReloadPopup();
        engine->Step();
        return store->reloadPopup.Get();
    }
};

TEST_F(ReloadPopup, AWatchedVideoRestocksTheStoreAndClosesThePopup) {
    StoreSliderReloadPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(store->In(store->popup));
    popup->adsButton->onTap.Invoke();
    // As with buying, the second press must start no second video, so a single restock is counted
    // below.
    popup->adsButton->onTap.Invoke();
    EXPECT_EQ(eng::AdMediation::ShownVideos(), 1);
    PlayVideo();
    EXPECT_EQ(store->reloads, 1);
    EXPECT_TRUE(store->In(store->reload)) << "the close does not cut the restock short";
    EXPECT_EQ(Param(recorder->Last("AdWatched"), "placement"), "Reload_FurnitureStore_All");
    const EventRecorder::Sent* watched = recorder->Last("Ad_Watched");
    EXPECT_EQ(Param(watched, "Ad_Name"), "FurnitureStore_All_Reloaded");
    EXPECT_EQ(Param(watched, "Reward_type"), "Skip_Cooldown");
    EXPECT_EQ(Param(watched, "Completed"), "True");
    Settle();
    EXPECT_EQ(popups->NavigationStackCount(), 0);
}

TEST_F(ReloadPopup, AnUnwatchedVideoKeepsThePopupOpenAndTheStockAsItWas) {
    StoreSliderReloadPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::ClosedWithoutReward);
    popup->adsButton->onTap.Invoke();
    PlayVideo();
    EXPECT_EQ(store->reloads, 0);
    EXPECT_FALSE(popup->LockButtons());
    EXPECT_EQ(popups->Top(), popup);
    EXPECT_EQ(Param(recorder->Last("Ad_Watched"), "Completed"), "False");
    // Closed directly instead of through a button; the store must still notice and return to idle.
    popup->Unpresent();
    Settle();
    EXPECT_TRUE(store->IsIdle());
}

}  // namespace
}  // namespace bm::test
