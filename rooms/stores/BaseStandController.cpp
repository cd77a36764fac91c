/*
 * Drives one stand: which marker it shows, how it answers a tap and how it plays its effects.
 * Awake finds the labels and effects and binds the press callbacks; SetStand then stores the item
 * and its owners, and UpdateStand picks the marker from data, isLocked and the concrete
 * SetBuyMethod. A tap passes through OnTap to the store controller, which opens the popup. After a
 * purchase, ItemPurchased runs UpdateStand again, so an owned item turns to sold.
 */
#include "rooms/stores/BaseStandController.h"

#include "economy/trading/NStoreObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rooms/stores/BaseSliderStoreController.h"
#include "rooms/stores/StandSliderController.h"
#include "services/project/ProjectSettings.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {
namespace {

// Gives nullptr both when no child has that name and when the child lacks the component, so
// callers must test the result before use.
template <class T>
T* FindUnder(eng::GameObject* root, const char* name) {
    eng::GameObject* found = Helper::FindInChildren(root, name);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void SetShown(const eng::Ref<eng::GameObject>& marker, bool shown) {
    if (marker) marker->SetActive(shown);
}

}  // namespace

std::string BaseStandController::FormatPrice(int price) { return CurrencyPopup::GroupThousands(price); }

// The stand reacts to its own presses: every stand binds the same three reactions.
void BaseStandController::Awake() {
    priceTextMesh = FindUnder<eng::Text>(priceMarker.Get(), PriceLabelName);
    priceItemImage = FindUnder<eng::Image>(priceMarker.Get(), PriceImageName);
    unlockLevelTextMesh = FindUnder<eng::Text>(lockedMarker.Get(), UnlockLevelLabelName);
    lockedItemImage = FindUnder<eng::Image>(lockedMarker.Get(), LockedImageName);
    soldItemImage = FindUnder<eng::Image>(soldMarker.Get(), SoldImageName);
    popJuiceEffect = gameObject()->GetComponent<PopJuiceEffect>();
    if (standGroupObject) squashEffect = standGroupObject->GetComponent<SquashJuiceEffect>();
    // The callbacks capture a Ref and test it on each call instead of capturing a bare this, so
    // they do nothing once the reference is empty.
    const eng::Ref<BaseStandController> self(this);
    onTap.Add([self] {
        if (self) self->OnTap();
    });
    onPointerDown.Add([self] {
        if (self) self->OnPointerDown();
    });
    onPointerUp.Add([self] {
        if (self) self->OnPointerUp();
    });
}

// The flag is cleared only after the base call, because OnTap reads it during the release; cleared
// earlier, no tap would open a popup.
void BaseStandController::PointerUp() {
    WorldTapTrigger::PointerUp();
    standIsFirstTapped = false;
}

void BaseStandController::OnTap() {
    BaseSliderStoreController* storeOwner = storeController.Get();
    if (currentState != StandState::Selling || !standIsFirstTapped || storeOwner == nullptr || !storeOwner->IsIdle())
        return;
    // The stand is selected before the popup opens, since the slider later sends the purchase
    // refresh to whichever stand is selected.
    if (StandSliderController* slider = sliderController.Get()) slider->SetSelectedStand(this);
    if (isLocked)
        storeOwner->OpenIAPPopup();
    else
        storeOwner->OpenBuyPopup(this);
}

void BaseStandController::Show() {
    if (popJuiceEffect) popJuiceEffect->On();
}

void BaseStandController::Hide() {
    if (popJuiceEffect) popJuiceEffect->Off();
}

void BaseStandController::BounceStand() {
    if (squashEffect) squashEffect->Play();
}

// Only stores the values; the markers stay as they were until UpdateStand runs.
void BaseStandController::SetStand(std::shared_ptr<SellablePartnerItemData> data_, NStoreObject* store_,
                                   BaseSliderStoreController* storeController_, StandSliderController* sliderController_,
                                   bool isLocked_) {
    data = std::move(data_);
    store = store_;
    storeController = storeController_;
    sliderController = sliderController_;
    isLocked = isLocked_;
}

// Clearing comes first because neither UpdateStand nor the selling path hides the locked marker.
void BaseStandController::UnlockStand() {
    isLocked = false;
    ClearStand();
    UpdateStand();
}

void BaseStandController::ItemPurchased() { StartRoutine(ItemPurchasedCorutine()); }

eng::Routine BaseStandController::ItemPurchasedCorutine() {
    co_await eng::NextFrame{};
    UpdateStand();
}

// Missing data wins over the lock: a locked stand without an item shows as out of stock.
void BaseStandController::UpdateStand() {
    if (!data) {
        SetAsOutOfStock();
        return;
    }
    if (isLocked)
        SetAsLocked();
    else
        SetBuyMethod();
}

void BaseStandController::SetAsOutOfStock() {
    currentState = StandState::OutOfStock;
    ClearStand();
    SetShown(outOfStockMarker, true);
}

void BaseStandController::SetAsSold() {
    currentState = StandState::Sold;
    ClearStand();
    SetShown(soldMarker, true);
}

// Leaves currentState alone, as locked is not a state of its own; a locked stand still in Selling
// passes the check in OnTap and reaches OpenIAPPopup.
void BaseStandController::SetAsLocked() { SetShown(lockedMarker, true); }

void BaseStandController::ClearStand() {
    for (const eng::Ref<eng::GameObject>* marker : {&adMarker, &priceMarker, &soldMarker, &outOfStockMarker, &lockedMarker})
        SetShown(*marker, false);
}

// Ownership is tested before price or ads, so an owned item is never offered again. The selling
// branch only adds a marker; a price of 12500 reads "12,500".
void BaseStandController::ShowItemBuyMethod() {
    if (!data) return;
    if (data->ExistsInInventory()) {
        SetAsSold();
        return;
    }
    currentState = StandState::Selling;
    if (data->UsesAds() || data->IsPremium()) {
        SetShown(adMarker, true);
    } else if (priceMarker && priceTextMesh) {
        SetShown(priceMarker, true);
        priceTextMesh->text = FormatPrice(data->GetPriceFromStore(store));
    }
}

// The caller owns the sequence, which is replaced through the reference. Killing it and resetting
// the scale to one keeps quick presses from building on a half-finished tween.
void BaseStandController::SquashOnPress(eng::Sequence& sequence) {
    sequence.Kill();
    transform().localScale = eng::Vector3::one();
    sequence = eng::Tweens::NewSequence().Append(eng::Tweens::Scale(transform(), {1.1f, 0.9f, 1.1f}, PressDuration));
}

// Runs 0.15 s of stretch and then 0.1 s back to scale one, 0.25 s in all.
void BaseStandController::StretchOnRelease(eng::Sequence& sequence) {
    sequence.Kill();
    transform().localScale = eng::Vector3::one();
    sequence = eng::Tweens::NewSequence()
                   .Append(eng::Tweens::Scale(transform(), {0.9f, 1.1f, 0.9f}, PressDuration))
                   .Append(eng::Tweens::Scale(transform(), eng::Vector3::one(), SettleDuration));
}

}  // namespace bm
