/*
 * Common behaviour of the slider stores, run through the scene's state machine. Opening a popup
 * moves the store to its popup state, closing it returns the store to idle, and a watched restock
 * video moves it to the reload state. The two Present methods fetch a popup, connect its callbacks
 * to this store and show it. Callbacks hold an eng::Ref, so a popup that outlives its store calls
 * nothing.
 */
#include "rooms/stores/BaseSliderStoreController.h"

#include <vector>

#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/SliderStoreBuyPopup.h"
#include "rooms/stores/StandSliderController.h"
#include "rooms/stores/StoreSliderReloadPopup.h"
#include "rooms/stores/StoreTemplateTypes.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }

// Each link from the references to the bar may be null; the bar is then simply not shown.
void ShowCurrencyBar() {
    ProjectReferencesManager* refs = Refs();
    GlobalCanvasManager* canvas = refs != nullptr ? refs->GlobalCanvas() : nullptr;
    if (QuarnDisplay* bar = canvas != nullptr ? canvas->CurrencyDisplay() : nullptr) bar->Show();
}

}  // namespace

bool BaseSliderStoreController::IsIdle() const {
    // IdleState is not const, hence the cast. The state is just compared by address, and a store
    // without an idle state is never idle.
    State* idle = const_cast<BaseSliderStoreController*>(this)->IdleState();
    return idle != nullptr && stateMachine.CurrentState() == idle;
}

void BaseSliderStoreController::ShowStore() {
    ShowCurrencyBar();
    ShowAllUI();
}

void BaseSliderStoreController::BackButton() { TryClose(); }

void BaseSliderStoreController::TryClose() {
    // Leaving works from idle alone, so the back button does nothing during a popup or a restock.
    if (!IsIdle()) return;
    ProjectReferencesManager* refs = Refs();
    if (SceneNavigationManager* navigation = refs != nullptr ? refs->SceneNavigation() : nullptr) navigation->PopScene();
}

// The stand is unused here: this base version changes the state and does not present the popup
// itself.
void BaseSliderStoreController::OpenBuyPopup(BaseStandController*) {
    if (State* popup = ShowingPopupState()) stateMachine.ChangeState(*popup);
}

void BaseSliderStoreController::OpenReloadPopup() {
    if (State* popup = ShowingPopupState()) stateMachine.ChangeState(*popup);
}

void BaseSliderStoreController::OnReloadWithAdSuccess() { ChangeToReloadState(); }

void BaseSliderStoreController::ChangeToReloadState() {
    if (State* reload = ReloadSliderState()) stateMachine.ChangeState(*reload);
}

// Only from the popup state: the restock popup closes after its video has already moved the store
// into restocking, which must run to its end.
void BaseSliderStoreController::OnPopupAccept() {
    State* popup = ShowingPopupState();
    State* idle = IdleState();
    if (popup == nullptr || idle == nullptr || stateMachine.CurrentState() != popup) return;
    stateMachine.ChangeState(*idle);
}

void BaseSliderStoreController::OnItemPurchased() {
    // The sale goes to the slider, which knows which stand is selected.
    if (StandSliderController* slider = sliderController.Get()) slider->SelectedStandPruchased();
}

void BaseSliderStoreController::SwitchBackgroundPattern() {
    ProjectReferencesManager* refs = Refs();
    WorldBackgroundController* world = refs != nullptr ? refs->WorldBackground() : nullptr;
    // Without background data the current pattern stays.
    if (world != nullptr && backgroundData) world->SwitchPattern(backgroundData);
}

// Shortens a record name to two of its underscore-separated parts. "Hat_Red_Big" gives "Red_Big",
// "A_B_C_D" gives "B_C", "Hat_Red" stays whole, and so does "Hat".
std::string BaseSliderStoreController::AnalyticsItemName(const std::string& recordName) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t cut = recordName.find('_'); cut != std::string::npos; cut = recordName.find('_', start)) {
        parts.push_back(recordName.substr(start, cut - start));
        start = cut + 1;
    }
    // The text after the last underscore has no closing separator, so it is added after the loop.
    // A name without underscores ends up as this single part.
    parts.push_back(recordName.substr(start));
    if (parts.size() > 2) return parts[1] + "_" + parts[2];
    if (parts.size() == 2) return parts[0] + "_" + parts[1];
    return recordName;
}

// With no popup there will be no close callback, so the return to idle is made here and the
// interface is shown again.
void BaseSliderStoreController::RecoverFromMissingPopup() {
    OnPopupAccept();
    ShowStore();
}

// Returns the presented popup, or null after putting the store back to idle when the popup or the
// stand's item is missing.
SliderStoreBuyPopup* BaseSliderStoreController::PresentBuyPopup(BaseStandController& stand, const std::string& storeName,
                                                                const std::string& sliderName) {
    RegisterStoreTemplateTypes();   // the popup is made from its template
    PopupNavigationController* popups = Quarn::PopUp();
    SliderStoreBuyPopup* popup = popups != nullptr ? popups->GetPopup<SliderStoreBuyPopup>(BuyPopupName) : nullptr;
    const std::shared_ptr<SellablePartnerItemData> item = stand.Data();
    if (popup == nullptr || item == nullptr) {
        // A popup that was fetched for a stand without an item is never presented, so it is
        // destroyed here rather than left behind.
        if (popup != nullptr) eng::Destroy(popup->gameObject());
        RecoverFromMissingPopup();
        return nullptr;
    }
    const eng::Ref<BaseSliderStoreController> self(this);
    // Both callbacks are connected before Present, so they are in place by the time the player can
    // close the popup or buy.
    popup->SetCustomOnClose([self] {
        if (self) self->OnPopupAccept();
    });
    popup->Setup(storeName, sliderName, AnalyticsItemName(item->name), item, store, [self] {
        if (self) self->OnItemPurchased();
    });
    popup->Present();
    return popup;
}

StoreSliderReloadPopup* BaseSliderStoreController::PresentReloadPopup(const std::string& storeName,
                                                                      const std::string& sliderName) {
    RegisterStoreTemplateTypes();   // the popup is made from its template
    PopupNavigationController* popups = Quarn::PopUp();
    StoreSliderReloadPopup* popup = popups != nullptr ? popups->GetPopup<StoreSliderReloadPopup>(ReloadPopupName) : nullptr;
    if (popup == nullptr) {
        RecoverFromMissingPopup();
        return nullptr;
    }
    const eng::Ref<BaseSliderStoreController> self(this);
    popup->SetCustomOnClose([self] {
        if (self) self->OnPopupAccept();
    });
    // Success starts the restock. When the popup then closes, OnPopupAccept finds the store out of
    // its popup state and leaves the restock running.
    popup->Setup(
        [self] {
            if (self) self->OnReloadWithAdSuccess();
        },
        storeName, sliderName);
    popup->Present();
    return popup;
}

}  // namespace bm
