// Until the slider stores' stand base has its sources in the tree, the mannequin stand tests run
// over this stand-in of its documented behaviour; it drops out by itself once they are there.
#if !__has_include("rooms/stores/BaseStandController.cpp")
#include "economy/trading/NStoreObject.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rooms/stores/BaseSliderStoreController.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/StandSliderController.h"
#include "services/project/ProjectSettings.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {
namespace {

// Looks for a named child below a marker and returns its component of type C. An unset marker, a
// missing child or a child without the component all give null, so the fields filled from here
// have to be tested before use.
template <class C>
C* Under(const eng::Ref<eng::GameObject>& marker, const char* name) {
    eng::GameObject* found = marker ? Helper::FindInChildren(marker.Get(), name) : nullptr;
    return found ? found->GetComponent<C>() : nullptr;
}

// Skips a marker that is not set, so ClearStand can go through the full set on a stand that lacks
// some of them.
void ShowMarker(const eng::Ref<eng::GameObject>& marker, bool shown) {
    if (marker) marker->SetActive(shown);
}

}  // namespace

// The stands' tests run without a store: never idle, and nothing to open or restock.
bool BaseSliderStoreController::IsIdle() const { return false; }
void BaseSliderStoreController::ShowStore() {}
void BaseSliderStoreController::BackButton() {}
void BaseSliderStoreController::OpenBuyPopup(BaseStandController*) {}
void BaseSliderStoreController::OpenReloadPopup() {}
void BaseSliderStoreController::OnReloadWithAdSuccess() {}
void BaseSliderStoreController::ChangeToReloadState() {}
void BaseSliderStoreController::OnPopupAccept() {}
void BaseSliderStoreController::OnItemPurchased() {}
void BaseSliderStoreController::TryClose() {}

// Only the selected stand matters to the stands; the shelf itself is not under test here.
void StandSliderController::Init(BaseSliderStoreController*) {}
void StandSliderController::Update() {}
void StandSliderController::FocusSlider(bool) {}
// The co_return is what makes this a coroutine: the caller gets a routine that ends without doing
// anything.
eng::Routine StandSliderController::ClearSlider() { co_return; }
void StandSliderController::SetSliderStands(std::vector<eng::Ref<BaseStandController>>) {}
// OnTap calls this before it opens a popup, so the selection is already known by then;
// OpenIAPPopup is not told the stand.
void StandSliderController::SetSelectedStand(BaseStandController* stand) { selectedStand = stand; }
void StandSliderController::SelectedStandPruchased() {}
void StandSliderController::UpdateSelectedStand() {}
void StandSliderController::UnlockStands() {}
void StandSliderIdleState::LogicUpdate() {}
void StandSliderSlidingState::Enter() {}
void StandSliderSlidingState::HandleInput() {}
void StandSliderSlidingState::LogicUpdate() {}
void StandSliderInertiaState::LogicUpdate() {}
void StandSliderSnappingState::Enter() {}
void StandSliderSnappingState::LogicUpdate() {}

// Finds the labels and images below the markers, then ties the trigger's events to the stand's
// handlers. The markers have to be set by now, because a field left null here is not looked up
// again.
void BaseStandController::Awake() {
    priceTextMesh = Under<eng::Text>(priceMarker, PriceLabelName);
    priceItemImage = Under<eng::Image>(priceMarker, PriceImageName);
    unlockLevelTextMesh = Under<eng::Text>(lockedMarker, UnlockLevelLabelName);
    lockedItemImage = Under<eng::Image>(lockedMarker, LockedImageName);
    soldItemImage = Under<eng::Image>(soldMarker, SoldImageName);
    popJuiceEffect = gameObject()->GetComponent<PopJuiceEffect>();
    if (standGroupObject) squashEffect = standGroupObject->GetComponent<SquashJuiceEffect>();
    // The handlers capture a reference that they test on each call, instead of using a bare this.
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

// The flag is cleared after the base call, so a handler run by that call still finds it set; OnTap
// refuses a tap without it.
void BaseStandController::PointerUp() {
    WorldTapTrigger::PointerUp();
    standIsFirstTapped = false;
}

// A tap counts only on a selling stand, with the first-tap flag set and an idle store. Without a
// store, or with the IsIdle above, it ends at the first check.
void BaseStandController::OnTap() {
    BaseSliderStoreController* owner = storeController.Get();
    if (currentState != StandState::Selling || !standIsFirstTapped || owner == nullptr || !owner->IsIdle()) return;
    if (StandSliderController* slider = sliderController.Get()) slider->SetSelectedStand(this);
    if (isLocked) owner->OpenIAPPopup();
    else owner->OpenBuyPopup(this);
}

void BaseStandController::Show() {
    if (popJuiceEffect) popJuiceEffect->On();
}
void BaseStandController::Hide() {
    if (popJuiceEffect) popJuiceEffect->Off();
}

// Only stores the arguments. Nothing on show changes until UpdateStand or one of the SetAs methods
// runs.
void BaseStandController::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                   BaseSliderStoreController* owner, StandSliderController* slider, bool locked) {
    data = std::move(item);
    store = itemStore;
    storeController = owner;
    sliderController = slider;
    isLocked = locked;
}

// The lock is lifted first, or UpdateStand would choose the locked state again. ClearStand takes
// away the locked marker, which ShowItemBuyMethod does not do when the item is for sale.
void BaseStandController::UnlockStand() {
    isLocked = false;
    ClearStand();
    UpdateStand();
}

void BaseStandController::ItemPurchased() { StartRoutine(ItemPurchasedCorutine()); }

eng::Routine BaseStandController::ItemPurchasedCorutine() {
    // Waits one frame, so the state is chosen again after the code that reported the purchase has
    // run.
    co_await eng::NextFrame{};
    UpdateStand();
}

// The missing item is tested before the lock, so an empty stand is out of stock even when it is
// locked.
void BaseStandController::UpdateStand() {
    if (!data) SetAsOutOfStock();
    else if (isLocked) SetAsLocked();
    else SetBuyMethod();
}

void BaseStandController::SetAsOutOfStock() {
    currentState = StandState::OutOfStock;
    // Clearing has to come before showing, since ClearStand hides this marker along with the
    // others.
    ClearStand();
    ShowMarker(outOfStockMarker, true);
}

void BaseStandController::SetAsSold() {
    currentState = StandState::Sold;
    ClearStand();
    ShowMarker(soldMarker, true);
}

// Leaves currentState alone, so a locked stand whose state is Selling still gets through OnTap's
// first check and reaches the IAP popup.
void BaseStandController::SetAsLocked() { ShowMarker(lockedMarker, true); }

void BaseStandController::ClearStand() {
    for (const auto* marker : {&adMarker, &priceMarker, &soldMarker, &outOfStockMarker, &lockedMarker})
        ShowMarker(*marker, false);
}

void BaseStandController::BounceStand() {
    if (squashEffect) squashEffect->Play();
}

// Puts a comma before each group of three digits, working from the right so that earlier
// insertions do not shift later positions. For 1234567 it inserts at 4 and then at 1, giving
// 1,234,567; for 999 the position starts at 0 and nothing is inserted. The sign is set aside
// first, so -1500 becomes -1,500.
std::string BaseStandController::FormatPrice(int price) {
    std::string digits = std::to_string(price < 0 ? -price : price);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return price < 0 ? "-" + digits : digits;
}

void BaseStandController::ShowItemBuyMethod() {
    if (!data) return;
    // Ownership is tested before the way of paying, so an owned ad item shows as sold and not with
    // its ad badge.
    if (data->ExistsInInventory()) {
        SetAsSold();
        return;
    }
    currentState = StandState::Selling;
    if (data->UsesAds() || data->IsPremium()) {
        // A premium item gets the same badge as an ad item, and no price is written for either.
        ShowMarker(adMarker, true);
    } else if (priceMarker && priceTextMesh) {
        ShowMarker(priceMarker, true);
        priceTextMesh->SetText(FormatPrice(data->GetPriceFromStore(store)));
    }
}

}  // namespace bm
#endif
