/*
 * Drives the store scene with a state machine: entering a state starts a routine on the
 * controller, and the loading, opening and restock routines end by moving the machine on, so
 * control runs from loading to opening to idle. The slider selected in slidersHandler is the
 * shared reference point, read afresh by the countdown, the popups and the purchase handling. A
 * restock, begun by the countdown or by the reload state, goes through ReloadStore, starts a new
 * countdown and returns to idle. Popups report back through callbacks. Closing stops the countdown
 * and the restock first, because either could bring the machine back to idle.
 */
#include "rooms/dressupstore/DressUpStoreController.h"

#include "economy/shop/IAPPopup.h"
#include "framework/clock/NTimeManager.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rooms/dressupstore/DressUpStoreSlidersHandler.h"
#include "rooms/dressupstore/DressUpStoreUIController.h"
#include "rooms/dressupstore/MannequinStands.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/SliderStoreBuyPopup.h"
#include "rooms/stores/StandSliderController.h"
#include "rooms/stores/StoreTemplateTypes.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/ProjectPopup.h"
#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/timers/TimersManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {

namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }

// Tests each link from the references to the canvas to the display, so a missing link yields
// nullptr and callers skip the bar with a single check.
QuarnDisplay* CurrencyBar() {
    GlobalCanvasManager* canvas = Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr;
    return canvas != nullptr ? canvas->CurrencyDisplay() : nullptr;
}

TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }

}  // namespace

std::string SliderTypeName(DressUpSliderType type) {
    switch (type) {
        case DressUpSliderType::MainBody: return "MainBody";
        case DressUpSliderType::Limbs: return "Limbs";
        case DressUpSliderType::Head: return "Head";
        case DressUpSliderType::Bundles: return "Bundles";
    }
    // Reached by a value that has no case above; it comes back as its number in text, so 9 would
    // give "9". Leaving out a default label lets a compiler warn when a new enumerator has no name
    // here.
    return std::to_string(static_cast<int>(type));
}

// ---- States ----------------------------------------------------------------------------------

void DressUpStoreLoadingState::Enter() {
    sceneController->StartRoutine(sceneController->LoadingRoutine());
    if (Refs() != nullptr && Refs()->Audio() != nullptr) Refs()->Audio()->PlayShopMusic();
}

void DressUpStoreOpeningState::Enter() { sceneController->StartRoutine(sceneController->OpeningRoutine()); }

// Entering idle restores both things that HideStore takes away, the currency bar and the UI, so a
// routine that ends in idle needs no showing code of its own.
void DressUpStoreIdleState::Enter() {
    State::Enter();
    if (QuarnDisplay* bar = CurrencyBar()) bar->Show();
    sceneController->ShowAllUI();
}

void DressUpStoreReloadSliderState::Enter() {
    State::Enter();
    sceneController->StartRoutine(sceneController->ReloadStore());
}

void DressUpStoreClosingState::Enter() {
    // A restock left running would end by changing to idle, and a running countdown could start
    // one, so both are stopped before the closing routine begins.
    sceneController->StopStoreRoutines();
    sceneController->StartRoutine(sceneController->ClosingRoutine());
}

// ---- Controller ------------------------------------------------------------------------------

DressUpStoreSaveDataManager* DressUpStoreController::SaveKeeper() {
    SaveDataManager* keepers = Refs() != nullptr ? Refs()->SaveData() : nullptr;
    return keepers != nullptr ? keepers->DressUpStore() : nullptr;
}

void DressUpStoreController::Init() {
    loadingState = std::make_unique<DressUpStoreLoadingState>(*this);
    openingState = std::make_unique<DressUpStoreOpeningState>(*this);
    closingState = std::make_unique<DressUpStoreClosingState>(*this);
    idleState = std::make_unique<DressUpStoreIdleState>(*this);
    reloadSliderState = std::make_unique<DressUpStoreReloadSliderState>(*this);
    showingTutorialState = std::make_unique<DressUpStoreShowingTutorialState>(*this);
    showingPopupState = std::make_unique<DressUpStoreShowingPopupState>(*this);
    // The states have to exist by this point: entering loadingState starts LoadingRoutine, which
    // dereferences openingState, and the routines after it dereference idleState. The new machine
    // carries nothing over from an earlier call.
    stateMachine = bm::StateMachine();
    stateMachine.ChangeState(*loadingState);
}

void DressUpStoreController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

void DressUpStoreController::OnCloseRewardsPopup() { StartRoutine(OnRewardCloseCorutine()); }

eng::Routine DressUpStoreController::OnRewardCloseCorutine() {
    co_await eng::WaitForSeconds{RewardsClosedWait};
    IAPPopup::ReleaseOpenShop();
}

eng::Routine DressUpStoreController::LoadFromSaveManager() { co_return; }

eng::Routine DressUpStoreController::LoadingRoutine() {
    // The camera object stays off for the whole of InitializeStore, which may span many frames,
    // and is on again before the opening state hides the curtain.
    if (virtualCamera) virtualCamera->SetActive(false);
    co_await InitializeStore();
    // The engine's camera rig has no brain component to restart.
    if (virtualCamera) virtualCamera->SetActive(true);
    stateMachine.ChangeState(*openingState);
}

eng::Routine DressUpStoreController::InitializeStore() {
    if (!slidersHandler) co_return;
    // The slider to open on comes from the shared references; without them the store falls back to
    // MainBody.
    const DressUpSliderType first = Refs() != nullptr ? Refs()->sliderFromPages : DressUpSliderType::MainBody;
    co_await slidersHandler->Init(sliders, first, mainBodyStandTypesToAdd, limbStandTypesToAdd, headStandTypeToAdd,
                                  bundlesStandTypeToAdd, this);
}

eng::Routine DressUpStoreController::OpeningRoutine() {
    SwitchBackgroundPattern();
    TransitionBackground* curtain = Curtain();
    if (curtain != nullptr) {
        curtain->Hide();
        // The store is shown halfway through the curtain's hiding, not after it. With a
        // HideDuration of 0.8 seconds, ShowStore runs at 0.4 and idle follows OpeningWait later,
        // at 1.4.
        co_await eng::WaitForSeconds{curtain->HideDuration() / 2.f};
    }
    ShowStore();
    co_await eng::WaitForSeconds{OpeningWait};
    stateMachine.ChangeState(*idleState);
    // The game-wide machine is moved to its idle state after the store's own, so whatever reacts
    // to it finds the store already idle.
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::IdleState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
}

eng::Routine DressUpStoreController::ClosingRoutine() {
    if (QuarnDisplay* bar = CurrencyBar()) bar->Hide();
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Show();
        // Waits for the full duration, unlike the opening, so the refresh and FinishClosing happen
        // behind a fully shown curtain. Without a curtain there is no wait.
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    if (ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr)
        co_await hub->RefreshRecentlyUnlockedItems();
    FinishClosing();
}

void DressUpStoreController::StopStoreRoutines() {
    // Only these: the navigation's close runs as a routine of this controller too.
    if (timerCoroutine.IsValid()) StopRoutine(timerCoroutine);
    if (reloadStoreCoroutine.IsValid()) StopRoutine(reloadStoreCoroutine);
    if (slidersHandler) {
        slidersHandler->StopAllRoutines();
        // A routine stopped midway runs none of its remaining lines, so the flag is cleared here
        // by hand.
        slidersHandler->isBusy = false;
    }
}

void DressUpStoreController::HideStore() {
    HideAllUI();
    if (QuarnDisplay* bar = CurrencyBar()) bar->Hide();
}

void DressUpStoreController::ShowAllUI() {
    if (uIController) uIController->ShowAllUI();
}

void DressUpStoreController::HideAllUI() {
    if (uIController) uIController->HideAllUI();
}

void DressUpStoreController::FocusSlider(DressUpSliderType type) {
    if (slidersHandler) slidersHandler->FocusSlider(type);
}

void DressUpStoreController::GoFurnitureStore() {
    if (!IsIdle() || Refs() == nullptr || Refs()->SceneNavigation() == nullptr) return;
    Refs()->SceneNavigation()->SwitchOutScene(FurnitureStoreScene);
}

void DressUpStoreController::ReloadSlider() { ChangeToReloadState(); }

// ---- Restock and countdown -------------------------------------------------------------------

eng::Routine DressUpStoreController::ReloadStore() {
    // One restock runs at a time: a new request stops the unfinished one and starts over with the
    // slider selected at that moment.
    if (reloadStoreCoroutine.IsValid() && !reloadStoreCoroutine.Done()) StopRoutine(reloadStoreCoroutine);
    reloadStoreCoroutine = StartRoutine(ReloadStoreCoroutine());
    // Awaits a copy of the handle, because a later call may replace the member while this one is
    // still waiting.
    const eng::RoutineHandle running = reloadStoreCoroutine;
    co_await running;
}

eng::Routine DressUpStoreController::ReloadStoreCoroutine() {
    DressUpStoreSlidersHandler* handler = slidersHandler.Get();
    DressUpStoreSlider* slider = handler != nullptr ? handler->SelectedSlider() : nullptr;
    if (slider == nullptr) co_return;
    // Taken before the first co_await, so the same type is restocked, set and focused even if the
    // selection moves in the meantime.
    const DressUpSliderType type = slider->type;
    co_await handler->ReloadSlider(type);
    co_await handler->FocusSliderOut(slider);
    co_await handler->SetSlider(type);
    handler->FocusSlider(type);
    // Has to follow the handler's steps: it reads the selected slider's outOfStock and starts a
    // countdown on the reload time they leave behind.
    UpdateReloadTimer();
    stateMachine.ChangeState(*idleState);
}

void DressUpStoreController::UpdateReloadTimer() {
    DressUpStoreSlider* slider = slidersHandler ? slidersHandler->SelectedSlider() : nullptr;
    if (slider == nullptr) return;
    eng::Log::Info(std::string("UpdateReloadTimer:OutOfStock ") + (slider->outOfStock ? "True" : "False"));
    // Without this stop two countdowns would run side by side, both writing the labels and both
    // able to start a restock.
    if (timerCoroutine.IsValid()) StopRoutine(timerCoroutine);
    // The restock button is shown for a slider that still has stock and is not the bundles one;
    // OpenReloadPopup turns bundles away as well.
    if (uIController)
        uIController->ShowRestockButton(slider->type != DressUpSliderType::Bundles && !slider->outOfStock);
    timerCoroutine = StartRoutine(TimerEnumerator(slider->type));
}

eng::Routine DressUpStoreController::TimerEnumerator(DressUpSliderType type) {
    while (true) {
        // Read on every tick: the device's clock may be put back while the store shows.
        const eng::DateTime reloadTime = slidersHandler ? slidersHandler->HeldReloadTime(type) : eng::DateTime::MinValue();
        eng::TimeSpan remaining = reloadTime - NTimeManager::CurrentTime();
        // For a restock at 12:00:00, a tick at 11:59:30 leaves 30 seconds, while one at 12:00:05
        // leaves minus 5, which is due and displayed as zero. The minimum date-time used when
        // there is no handler is due in the same way.
        const bool due = remaining <= eng::TimeSpan::Zero();
        if (due) remaining = eng::TimeSpan::Zero();
        const std::string countdown = TimersManager::GetRemainingTimeForSpan(remaining);
        DressUpStoreSlider* slider = slidersHandler ? slidersHandler->SelectedSlider() : nullptr;
        // The time belongs to the type given at the start, while the label follows the slider
        // selected now. A change of focus therefore needs UpdateReloadTimer, or the new slider
        // shows the old one's countdown.
        if (slider != nullptr && slider->type != DressUpSliderType::Bundles) {
            if (uIController)
                for (const auto& label : uIController->TimerGtx())
                    if (label) label->text = countdown;
        } else if (slider != nullptr && slider->slider) {
            // The bundles countdown is written on the selected stand itself, so the stand is
            // looked up on each tick; the cast gives nullptr for a stand of another kind.
            auto* stand = dynamic_cast<BundlesSliderMannequinStand*>(slider->slider->SelectedStand());
            if (stand != nullptr && stand->Timer() != nullptr)
                stand->Timer()->text = Localization::Get(SaleEndsKey) + " " + countdown;
        }
        // The restock is started as a routine of its own and not awaited, since its
        // UpdateReloadTimer stops timerCoroutine, which is this very routine.
        if (due) {
            // One restock; its own UpdateReloadTimer starts the next countdown from the new time.
            StartRoutine(ReloadStore());
            co_return;
        }
        co_await eng::WaitForSeconds{TimerTick};
    }
}

// ---- Popups ----------------------------------------------------------------------------------

void DressUpStoreController::OpenReloadPopup() {
    DressUpStoreSlider* slider = slidersHandler ? slidersHandler->SelectedSlider() : nullptr;
    if (!IsIdle() || slider == nullptr || slider->type == DressUpSliderType::Bundles) return;
    BaseSliderStoreController::OpenReloadPopup();
    HideStore();
    PresentReloadPopup(ReloadPopupStoreName, SliderTypeName(slider->type));
}

void DressUpStoreController::OnReloadWithAdSuccess() {
    BaseSliderStoreController::OnReloadWithAdSuccess();
    DressUpStoreSlider* slider = slidersHandler ? slidersHandler->SelectedSlider() : nullptr;
    if (DressUpStoreSaveDataManager* keeper = SaveKeeper(); keeper != nullptr && slider != nullptr)
        keeper->AddInteractedOnSlider(slider->type);
}

std::string DressUpStoreController::BuyPopupItemName(const std::string& assetName) {
    const size_t first = assetName.find('_');
    if (first == std::string::npos) return assetName;
    // For "hat_red_02" the underscores are at 3 and 7, so the first 7 characters, "hat_red", are
    // returned. "hat_red" has no second underscore and is returned whole.
    const size_t second = assetName.find('_', first + 1);
    return second == std::string::npos ? assetName : assetName.substr(0, second);
}

void DressUpStoreController::OpenBuyPopup(BaseStandController* stand) {
    DressUpStoreSlider* slider = slidersHandler ? slidersHandler->SelectedSlider() : nullptr;
    if (!IsIdle() || stand == nullptr || slider == nullptr) return;
    BaseSliderStoreController::OpenBuyPopup(stand);
    // Unlike OpenReloadPopup, which calls HideStore, this makes no call to hide the currency bar.
    HideAllUI();
    RegisterStoreTemplateTypes();   // the popup is made from its template
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups != nullptr ? popups->GetPopup<SliderStoreBuyPopup>(BuyPopupName) : nullptr;
    if (popup == nullptr || !stand->Data()) {
        // The popup may exist while the stand has no data; it is destroyed unpresented. The UI is
        // already hidden by now, so a bare return would leave it that way.
        if (popup != nullptr) eng::Destroy(popup->gameObject());
        RecoverFromMissingPopup();
        return;
    }
    const std::string itemName = BuyPopupItemName(stand->Data() ? stand->Data()->name : std::string());
    // The callbacks outlive this call, so they hold a Ref and test it when they run, in case the
    // controller is gone by then.
    const eng::Ref<DressUpStoreController> self(this);
    popup->SetCustomOnClose([self] { if (self) self->OnPopupAccept(); });
    popup->Setup(BuyPopupStoreName, SliderTypeName(slider->type), itemName, stand->Data(), stand->Store(),
                 [self] { if (self) self->OnItemPurchased(); });
    popup->Present();
}

void DressUpStoreController::OnItemPurchased() {
    DressUpStoreSlider* slider = slidersHandler ? slidersHandler->SelectedSlider() : nullptr;
    // The stand is updated first and the slider's interaction recorded next, so the base class's
    // handling runs after both.
    if (slider != nullptr && slider->slider) slider->slider->SelectedStandPruchased();
    if (DressUpStoreSaveDataManager* keeper = SaveKeeper(); keeper != nullptr && slider != nullptr)
        keeper->AddInteractedOnSlider(slider->type);
    BaseSliderStoreController::OnItemPurchased();
}

void DressUpStoreController::OpenIAPPopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    // The currency shop is found by its name; its own class lives with the currencies.
    auto* popup = popups != nullptr ? popups->GetPopup<ProjectPopup>(IAPPopup::PopupName) : nullptr;
    // Returning before the state change leaves the machine where it was; otherwise it would wait
    // in showingPopupState for a close callback that never comes.
    if (popup == nullptr) return;
    const eng::Ref<DressUpStoreController> self(this);
    popup->SetCustomOnClose([self] { if (self) self->OnIAPPopupClosed(); });
    popup->Present();
    stateMachine.ChangeState(*showingPopupState);
}

void DressUpStoreController::OnIAPPopupClosed() {
    eng::Log::Info("OnIAPPopupClosed");
    ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr;
    // Stands are unlocked here once the hub counts no locked subcategories; a missing hub or any
    // remaining locked one leaves them as they are.
    if (hub != nullptr && hub->GetLockedsubcategories() == 0) {
        eng::Log::Info("Unlock");
        if (slidersHandler) slidersHandler->UnlockStands();
    }
    ShowAllUI();
    stateMachine.ChangeState(*idleState);
}

}  // namespace bm
