/*
 * Presents one consumable record as a shop button with three looks, and deals with failed
 * purchases and rewarded videos. SetButton stores the record and its seller, then Refresh chooses
 * the look from the inventory and the record. Consuming fires the event and refreshes again, which
 * is how a button leaves the owned look once the amount reaches 0.
 */
#include "activities/inroom/ConsumableBaseButton.h"

#include <string>

#include "activities/inroom/ConsumableRecords.h"
#include "economy/trading/NStoreObject.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {
namespace {

void SetShown(eng::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// The position is as of the last Update, so a reader can see a value from the previous frame.
void ConsumableBaseButton::Update() { globalPosition = transform().position(); }

void ConsumableBaseButton::SetButton(std::shared_ptr<OldConsumableData> record, std::shared_ptr<NStoreObject> seller) {
    data = std::move(record);
    store = std::move(seller);
    if (iconImage != nullptr && data) iconImage->sprite = data->thumbnailResourcePath;
    // Reset here because Refresh returns early without a record and would leave the previous
    // item's amount in place.
    amount = 0;
    Refresh();
}

void ConsumableBaseButton::Refresh() {
    if (!data) return;
    // Ownership is tested first, so a record earned with videos still shows its amount while some
    // are left: with 2 owned it shows "2", with 0 the video look.
    if (data->GetAmountFromInventory() > 0) ShowOwnedLook();
    else if (data->UsesAds()) ShowVideoLook();
    else ShowBuyLook();
}

// Callers pass exactly one true, which keeps the three labels mutually exclusive.
void ConsumableBaseButton::ShowLabels(bool owned, bool buy, bool video) {
    SetShown(availableLabel, owned);
    SetShown(buyLabel, buy);
    SetShown(adLabel, video);
}

void ConsumableBaseButton::ShowOwnedLook() {
    ShowLabels(true, false, false);
    // The record is read without a test here, so callers must make sure one is set, as Refresh
    // does.
    amount = data->GetAmountFromInventory();
    if (availableTextGtx != nullptr) availableTextGtx->text = std::to_string(amount);
}

void ConsumableBaseButton::ShowBuyLook() {
    ShowLabels(false, true, false);
    const bool defaultCurrency = data->UsesDefaultCurrency(store.get());
    SetShown(softCurrencyIconGameObject, defaultCurrency);
    SetShown(hardCurrencyIconGameObject, !defaultCurrency);
    // The amount counts owned items, not the price, so it is 0 in this look.
    amount = 0;
    if (buyTextGtx != nullptr) buyTextGtx->text = std::to_string(data->GetPriceFromStore(store.get()));
}

void ConsumableBaseButton::ShowVideoLook() {
    ShowLabels(false, false, true);
    amount = 0;
}

void ConsumableBaseButton::FailPurchase() {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayWrongAction();
    onFailToBuy.Invoke();
    eng::Log::Error("<color=red> DINEROS NEEDED: </color>" + (data ? data->name : std::string()) + "<color=#ADFF2F> [ADD MONEYS]</color>");
}

void ConsumableBaseButton::InvokeOnConsume() {
    // Listeners run before the refresh, so an inventory change they make already shows in the new
    // look.
    onConsume.Invoke();
    Refresh();
}

void ConsumableBaseButton::ShowRewardedVideo() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    ProjectAdsManager* placements = refs != nullptr ? refs->Ads() : nullptr;
    if (placements == nullptr) {
        eng::Log::Warning("No ad placements in the registry; the video Consumable_" + adName + " is answered as not watched");
        // The failure is answered at once, before this method returns, so an override of
        // OnAdCompleted gets its answer in this case too.
        OnAdCompleted(PlacementReward{}, false);
        return;
    }
    const eng::Ref<ConsumableBaseButton> self(this);
    placements->ShowConsumable(
        [self](PlacementReward reward, bool completed) {
            // The video can finish after the button is gone; the Ref is tested so that a late
            // answer is dropped.
            if (self) self->OnAdCompleted(std::move(reward), completed);
        },
        adName);
}

// The lookup names equal the field names, so renaming one in a template leaves that widget
// unfound.
void ReadConsumableButton(ConsumableBaseButton& b, const eng::TemplateValues& v) {
    ReadTuftButton(b, v);
    b.iconImage = v.Find<eng::Image>("iconImage");
    b.availableLabel = v.Object("availableLabel");
    b.buyLabel = v.Object("buyLabel");
    b.adLabel = v.Object("adLabel");
    b.softCurrencyIconGameObject = v.Object("softCurrencyIconGameObject");
    b.hardCurrencyIconGameObject = v.Object("hardCurrencyIconGameObject");
    b.availableTextGtx = v.Find<eng::Text>("availableTextGtx");
    b.buyTextGtx = v.Find<eng::Text>("buyTextGtx");
}

}  // namespace bm
