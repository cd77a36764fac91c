/*
 * Sells one stand's item, for currency through Buy or for a watched video through WatchAd and
 * OnAdCompleted. Setup must run first, as it supplies the item, the store and the callback. Both
 * ways of paying take lockButtons, which also makes Close and Unpresent return early, so the popup
 * stays up while an answer is pending. Success calls onPurchased and then ClosingRoutine, which
 * shows the message, releases the lock and unpresents; failure releases the lock and leaves the
 * popup open for another try.
 */
#include "rooms/stores/SliderStoreBuyPopup.h"

#include "economy/levels/LevelManager.h"
#include "economy/trading/NStoreObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/StorePopupSupport.h"
#include "services/localization/Localization.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/widgets/TuftButton.h"

namespace bm {
namespace {

constexpr const char* LogTag = " from FurnitureStoreBuyPopup ";

void SetShown(eng::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

}  // namespace

// A popup that is shown again starts unlocked, whatever state its last use ended in; a lock left
// over would make it ignore presses and refuse to close.
void SliderStoreBuyPopup::OnEnable() {
    ProjectPopup::OnEnable();
    lockButtons = false;
}

void SliderStoreBuyPopup::Start() {
    ProjectPopup::Start();
    storepopups::BindTap<SliderStoreBuyPopup, &SliderStoreBuyPopup::Buy>(buyButton.Get(), this);
    storepopups::BindTap<SliderStoreBuyPopup, &SliderStoreBuyPopup::WatchAd>(adsButton.Get(), this);
}

void SliderStoreBuyPopup::Present() {
    ProjectPopup::Present();
    storepopups::LowMusic(true);
}

// The music is restored only when the close goes ahead; a refused close leaves it lowered,
// matching the popup still on screen.
void SliderStoreBuyPopup::Close() {
    if (lockButtons) return;
    ProjectPopup::Close();
    storepopups::LowMusic(false);
}

void SliderStoreBuyPopup::Unpresent() {
    if (lockButtons) return;
    ProjectPopup::Unpresent();
}

void SliderStoreBuyPopup::ClosePopup() { Unpresent(); }

void SliderStoreBuyPopup::OnOpenAnimationEnds() { ProjectPopup::OnOpenAnimationEnds(); }

// Resets what ClosingRoutine changed, then fills in the item. Without data it stops after the
// reset, leaving the title, price and both payment buttons as they were.
void SliderStoreBuyPopup::Setup(const std::string& storeName_, const std::string& slider, const std::string& itemName_,
                                std::shared_ptr<SellablePartnerItemData> sellableData_, NStoreObject* store_,
                                OnPurchased onPurchased_) {
    storeName = storeName_;
    sliderName = slider;
    itemName = itemName_;
    sellableData = std::move(sellableData_);
    store = store_;
    onPurchased = std::move(onPurchased_);
    wasPurchased = false;
    // A cached popup may come back from an earlier purchase with its message showing.
    SetShown(purchaseMessageGtx.Get(), false);
    SetShown(_message.Get(), true);
    SetShown(_acceptButton.Get(), true);
    if (!sellableData) return;
    sellableData->Thumbnail();
    if (thumbnail) thumbnail->sprite = sellableData->thumbnailResourcePath;
    if (_title) _title->text = Localization::Get(sellableData->name);
    // Exactly one payment button is offered: the video for a premium item, the price for the
    // others.
    const bool premium = sellableData->IsPremium();
    storepopups::SetShown(adsButton.Get(), premium);
    storepopups::SetShown(buyButton.Get(), !premium);
    if (!premium && buttonPriceText)
        buttonPriceText->text = BaseStandController::FormatPrice(sellableData->GetPriceFromStore(store));
}

// The lock is taken before the store is asked, so a second press during the purchase returns at
// once.
void SliderStoreBuyPopup::Buy() {
    if (lockButtons) return;
    lockButtons = true;
    // Missing data or a missing store takes the same path as a failed purchase: the button refuses
    // and the popup unlocks.
    if (sellableData && store != nullptr && sellableData->TryBuyingItemFromStore(store)) {
        if (ProjectAudioManager* cues = storepopups::Cues()) cues->PlayPurchaseItem();
        CallPurchasedAnalytic();
        sellableData->SetRecentlyUnlocked(true);
        // wasPurchased is set only when there is a callback, and before it runs, so the callback
        // already reads it as true. Without a callback ClosingRoutine skips the message and closes
        // after one frame.
        if (onPurchased) {
            wasPurchased = true;
            onPurchased();
        }
        StartRoutine(ClosingRoutine());
        return;
    }
    storepopups::Refuse(buyButton.Get());
    lockButtons = false;
    eng::Log::Info(NoMoneyLog);
}

// The lock stays on after this returns and is released by OnAdCompleted. The placement text joins
// both names, so "Shop" and "Left" give "Shop_Left".
void SliderStoreBuyPopup::WatchAd() {
    if (lockButtons) return;
    lockButtons = true;
    eng::Log::Info(std::string("<color=orange>SHOW VIDEO AD: </color>") + LogTag);
    storepopups::ShowVideo(storepopups::Video::StoreBuy, storeName + "_" + sliderName, storepopups::AnswerTo(this));
}

// Unlocks first, so an unfinished video leaves both retrying and closing possible. That path gives
// no item but still reports the attempt to analytics.
void SliderStoreBuyPopup::OnAdCompleted(PlacementReward, bool completed) {
    lockButtons = false;
    eng::Log::Info(std::string("<color=orange>ON AD COMPLETED (executed): </color>") + LogTag);
    if (!completed) {
        eng::Log::Info(std::string("<color=orange>ON AD COMPLETED (completed=false): </color>") + LogTag);
        storepopups::Refuse(adsButton.Get());
        CallAdAnalytic(false);
        return;
    }
    ProjectAudioManager* cues = storepopups::Cues();
    eng::Log::Info(std::string("<color=orange>ON AD COMPLETED (completed=true): </color>") + LogTag);
    // The item is the popup's until it has closed: no press may get it a second time.
    lockButtons = true;
    if (cues) cues->PlayPurchaseItem();
    // The item is granted before onPurchased runs, as in Buy, where the purchase also precedes the
    // callback.
    if (sellableData) sellableData->AddItemToInventory(1, true);
    CallAdAnalytic(true);
    if (onPurchased) {
        if (experienceBooster) experienceBooster->Boost();
        wasPurchased = true;
        onPurchased();
    }
    StartRoutine(ClosingRoutine());
}

void SliderStoreBuyPopup::CallPurchasedAnalytic() {
    if (PartnerAnalyticsManager* analytics = storepopups::Analytics())
        analytics->Send_Store_Slider_Purchased(storeName, sliderName, itemName);
}

void SliderStoreBuyPopup::CallAdAnalytic(bool completed) {
    if (PartnerAnalyticsManager* analytics = storepopups::Analytics())
        analytics->Send_AdWatched_Store_Slider_Purchased(storeName, sliderName, itemName, completed);
}

// After a purchase the popup holds the message for one frame plus one second with every button
// hidden; otherwise it waits a single frame.
eng::Routine SliderStoreBuyPopup::ClosingRoutine() {
    if (wasPurchased) {
        lockButtons = true;
        co_await eng::NextFrame{};
        SetShown(purchaseMessageGtx.Get(), true);
        storepopups::SetShown(buyButton.Get(), false);
        storepopups::SetShown(adsButton.Get(), false);
        SetShown(_acceptButton.Get(), false);
        SetShown(_message.Get(), false);
        if (animator) animator->SetTrigger(BuyTrigger);
        co_await eng::WaitForSeconds{PurchasedMessageSeconds};
    } else {
        co_await eng::NextFrame{};
    }
    // Unlocked in both cases, or the close would be refused and the popup left on screen.
    lockButtons = false;
    Unpresent();
}

}  // namespace bm
