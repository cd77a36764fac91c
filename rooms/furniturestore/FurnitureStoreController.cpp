/*
 * Drives the furniture store scene through a state machine: loading, opening and restocking each
 * run a coroutine that asks for the next state when its work is done. Loading reads the saved
 * record, then either restocks or dresses the stands with the saved items. A one-second timer
 * updates the countdown and sends an idle store into a restock. A restock draws unowned items,
 * saves their identities, resolves them and hands them to the stands. These steps share
 * furnitureStoreSaveData, so it must be loaded before the timer or the stands use it.
 */
#include "rooms/furniturestore/FurnitureStoreController.h"

#include <algorithm>
#include <array>

#include "economy/shop/IAPPopup.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/stores/StandSliderController.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/timers/TimersManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

namespace {

constexpr float RewardsClosedWait = 1.f;
constexpr float OpeningSettleSeconds = 1.f;

// May be null, so callers test the result before going through it.
ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }

void ShowCurrencyBar(bool show) {
    GlobalCanvasManager* canvas = Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr;
    QuarnDisplay* bar = canvas != nullptr ? canvas->CurrencyDisplay() : nullptr;
    if (bar == nullptr) return;
    if (show) bar->Show();
    else bar->Hide();
}

// A missing catalogue counts as out of stock, which keeps the restock button hidden when there is
// nothing to draw from.
bool CatalogueOutOfStock() {
    RoomDecoratorDatabaseManager* catalogue = DecorationCatalogue();
    return catalogue == nullptr || catalogue->CalculateOutOfStock();
}

void SetButtonShown(TuftButton* button, bool show) {
    if (button == nullptr) return;
    if (show) button->Show();
    else button->Hide();
}

// Gathers every match before drawing, so each candidate has the same chance whatever its place in
// the list. Null records are skipped, and keep adds the caller's own condition.
template <class T, class Keep>
std::shared_ptr<T> RandomUnowned(const std::vector<std::shared_ptr<T>>& list, bool isPremium, Keep keep) {
    std::vector<std::shared_ptr<T>> candidates;
    for (const auto& record : list)
        if (record && record->GetAmountFromInventory() == 0 && record->IsPremium() == isPremium && keep(*record))
            candidates.push_back(record);
    if (candidates.empty()) return nullptr;
    // The upper bound is exclusive: three candidates give index 0, 1 or 2. The empty list has
    // returned above, so the index always names an element.
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

// ---- Interface -------------------------------------------------------------------------------

void FurnitureStoreUIController::ShowAllUI() {
    SetButtonShown(BackButton(), true);
    for (const auto& display : StoreSwitchDisplay())
        if (display) display->Show();
    SetButtonShown(ResetTimerButton(), !CatalogueOutOfStock());
}

void FurnitureStoreUIController::HideAllUI() {
    SetButtonShown(BackButton(), false);
    for (const auto& display : StoreSwitchDisplay())
        if (display) display->Hide();
    SetButtonShown(ResetTimerButton(), false);
}

// ---- States ----------------------------------------------------------------------------------

void FurnitureStoreLoadingState::Enter() {
    // The state itself does not wait for anything; LoadingRoutine moves the machine on to the
    // opening state.
    sceneController->StartRoutine(sceneController->LoadingRoutine());
    if (ProjectAudioManager* audio = Refs() != nullptr ? Refs()->Audio() : nullptr) audio->PlayShopMusic();
}

void FurnitureStoreOpeningState::Enter() { sceneController->StartRoutine(sceneController->OpeningRoutine()); }

void FurnitureStoreIdleState::Enter() {
    sceneController->ShowStore();
    // The stock is asked for again on each entry into idle, so the button follows what the
    // catalogue reports after a restock or a popup.
    if (FurnitureStoreUIController* ui = sceneController->UIController())
        SetButtonShown(ui->ResetTimerButton(), !CatalogueOutOfStock());
}

void FurnitureStoreReloadSliderState::Enter() { sceneController->StartRoutine(sceneController->ReloadStore()); }

void FurnitureStoreClosingState::Enter() { sceneController->StartRoutine(sceneController->ClosingRoutine()); }

// ---- Controller ------------------------------------------------------------------------------

void FurnitureStoreController::Init() {
    loadingState = std::make_unique<FurnitureStoreLoadingState>(*this);
    openingState = std::make_unique<FurnitureStoreOpeningState>(*this);
    closingState = std::make_unique<FurnitureStoreClosingState>(*this);
    idleState = std::make_unique<FurnitureStoreIdleState>(*this);
    reloadSliderState = std::make_unique<FurnitureStoreReloadSliderState>(*this);
    showingTutorialState = std::make_unique<FurnitureStoreShowingTutorialState>(*this);
    showingPopupState = std::make_unique<FurnitureStoreShowingPopupState>(*this);
    stateMachine = bm::StateMachine();
    // Must come last: entering the loading state starts LoadingRoutine, which goes on to
    // dereference openingState and, through later routines, idleState.
    stateMachine.ChangeState(*loadingState);
}

void FurnitureStoreController::CloseSceneController() { stateMachine.ChangeState(*closingState); }

void FurnitureStoreController::OnCloseRewardsPopup() { StartRoutine(RewardsClosedRoutine()); }

eng::Routine FurnitureStoreController::RewardsClosedRoutine() {
    co_await eng::WaitForSeconds{RewardsClosedWait};
    IAPPopup::ReleaseOpenShop();
}

eng::Routine FurnitureStoreController::LoadingRoutine() {
    // The camera object stays off while the store is built and comes back only once
    // InitializeStore has finished, just before the opening state.
    if (virtualCamera) virtualCamera->SetActive(false);
    co_await InitializeStore();
    if (virtualCamera) virtualCamera->SetActive(true);
    stateMachine.ChangeState(*openingState);
}

eng::Routine FurnitureStoreController::OpeningRoutine() {
    SwitchBackgroundPattern();
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Hide();
        // Waiting for half the hide time lets the store appear while the curtain is still leaving.
        // With a HideDuration of 0.8 seconds, ShowStore runs after 0.4 seconds and the idle state
        // follows at 1.4. Without a curtain the store shows at once.
        co_await eng::WaitForSeconds{curtain->HideDuration() / 2.f};
    }
    ShowStore();
    co_await eng::WaitForSeconds{OpeningSettleSeconds};
    stateMachine.ChangeState(*idleState);
    // The game-wide machine goes idle after the store's own machine, and only if both it and its
    // idle state exist.
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::IdleState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
}

eng::Routine FurnitureStoreController::ClosingRoutine() {
    ShowCurrencyBar(false);
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Show();
        // Waits the full show time here, unlike the opening, so that the curtain has covered the
        // scene before the closing goes on.
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    // Awaited so that the refresh is over before FinishClosing runs.
    if (ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr) co_await hub->RefreshRecentlyUnlockedItems();
    FinishClosing();
}

eng::Routine FurnitureStoreController::InitializeStore() {
    // Comes first because the timer and the check below both read the reload time from the loaded
    // record.
    co_await LoadFromSaveManager();
    if (sliderController) sliderController->Init(this);
    timerRoutine = StartRoutine(TimerEnumerator());
    // A new record holds the minimum date, so a first visit restocks. With a stored time of 10:00,
    // arriving at 10:01 restocks and arriving at 09:59 shows the saved items. Arriving at exactly
    // 10:00 also shows them, and the timer restocks once the store is idle.
    if (furnitureStoreSaveData.ReloadTime() < NTimeManager::CurrentTime()) co_await ReloadStore();
    else co_await SetDecoration();
}

eng::Routine FurnitureStoreController::ReloadStore() {
    // The slider loses focus while its stands change; SetDecoration gives the focus back after
    // handing over the new shelf.
    if (sliderController) sliderController->FocusSlider(false);
    // Has to finish before SetDecoration, which shows the items that this step resolves into the
    // record.
    co_await SelectRandomDecorationItems();
    co_await SetDecoration();
    stateMachine.ChangeState(*idleState);
}

eng::Routine FurnitureStoreController::LoadFromSaveManager() {
    co_await ReadFurnitureStoreSaveData();
}

eng::Routine FurnitureStoreController::ReadFurnitureStoreSaveData() {
    const std::string text = rawStoreData.Value();
    // Record and flag are both reset first, so an empty saved text leaves a default record with a
    // restock due, and a hold from an earlier read does not linger.
    furnitureStoreSaveData = FurnitureStoreSave{};
    holdWrites = false;
    if (!text.empty()) {
        // An unreadable record, also one with a member of the wrong type (a default there would
        // empty the stands until the next restock), is kept aside and the store starts afresh (a
        // restock is due); when the copy cannot be kept, the only copy is left alone for this visit.
        StoredRecord<FurnitureStoreSave> stored =
            ReadStoredRecord<FurnitureStoreSave>(text, UnreadableKey, "FurnitureStore", RecordReading::Strict);
        if (stored.record) furnitureStoreSaveData = std::move(*stored.record);
        holdWrites = !stored.kept;
    }
    // Turns the saved identities into catalogue records; until this runs, PremiumStand and
    // RegularStands are empty.
    furnitureStoreSaveData.ProcessSavedData(DecorationCatalogue());
    HoldReloadTime();
    co_await eng::WaitForEndOfFrame{};
    WriteFurnitureStoreSaveData();
}

void FurnitureStoreController::HoldReloadTime() {
    eng::DateTime reloadAt = furnitureStoreSaveData.ReloadTime();
    // A true result means reloadAt was changed. With reloadTimeInHours at 8 and the clock at
    // 12:00, a stored 23:00 is brought back to 20:00 at the latest. Returning early otherwise
    // matters because the timer calls this every second, and the record should not be saved on
    // each tick.
    if (!TimerUtils::HoldStoredWait(reloadAt, NTimeManager::CurrentTime(),
                                    eng::TimeSpan::FromHours(static_cast<double>(reloadTimeInHours))))
        return;
    furnitureStoreSaveData.ReloadTime(reloadAt);
    WriteFurnitureStoreSaveData();
}

// The record is saved through here so that holdWrites can protect a text that could not be copied
// aside. While it is set, restocks live only in memory.
void FurnitureStoreController::WriteFurnitureStoreSaveData() {
    if (holdWrites) return;
    rawStoreData.Value(eng::RecordJson::ToJson(furnitureStoreSaveData));
}

// Empties the stored text only. furnitureStoreSaveData keeps its contents, so a later write stores
// them again.
void FurnitureStoreController::DeleteFurnitureStoreSaveData() { rawStoreData.Value(std::string()); }

std::shared_ptr<FurnitureData> FurnitureStoreController::GetRandomFurnitureData(FurniturePlacementType placementType,
                                                                                bool isPremium) const {
    RoomDecoratorDatabaseManager* catalogue = DecorationCatalogue();
    if (catalogue == nullptr) return nullptr;
    // Furniture whose placement is None is never drawn for a stand, since
    // SelectRandomDecorationItems asks only for the small, large and wall placements.
    return RandomUnowned(catalogue->Furniture(), isPremium,
                         [placementType](const FurnitureData& f) { return f.PlacementType() == placementType; });
}

std::shared_ptr<FloorData> FurnitureStoreController::GetRandomFloorData(bool isPremium) const {
    RoomDecoratorDatabaseManager* catalogue = DecorationCatalogue();
    return catalogue != nullptr ? RandomUnowned(catalogue->Floors(), isPremium, [](const FloorData&) { return true; }) : nullptr;
}

std::shared_ptr<BackgroundData> FurnitureStoreController::GetRandomBackgroundData(bool isPremium) const {
    RoomDecoratorDatabaseManager* catalogue = DecorationCatalogue();
    return catalogue != nullptr ? RandomUnowned(catalogue->Backgrounds(), isPremium, [](const BackgroundData&) { return true; })
                                : nullptr;
}

eng::Routine FurnitureStoreController::SelectRandomDecorationItems() {
    // One draw for each regular stand. A kind with nothing left gives a null entry, which
    // SetSaveData drops, so that stand shows as out of stock.
    std::vector<std::shared_ptr<DecorationData>> regular = {
        GetRandomFurnitureData(FurniturePlacementType::Floor_Small, false),
        GetRandomFurnitureData(FurniturePlacementType::Floor_Large, false),
        GetRandomFurnitureData(FurniturePlacementType::Wall, false),
        GetRandomFloorData(false),
        GetRandomBackgroundData(false),
    };
    // Categories in a uniformly random order, each tried once: the same as drawing 1..5 and
    // skipping a category drawn before.
    std::array<int, PremiumCategories> order = {1, 2, 3, 4, 5};
    // Fisher-Yates shuffle: each pass swaps slot i with a slot from 0 to i, itself included, hence
    // i + 1 as the exclusive bound. If i is 4 and the draw is 1, {1, 2, 3, 4, 5} becomes {1, 5, 3,
    // 4, 2}, and slot 4 is then settled.
    for (int i = PremiumCategories - 1; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(eng::Random::Range(0, i + 1))]);
    std::shared_ptr<DecorationData> premium;
    for (int category : order) {
        switch (category) {
            case 1: premium = GetRandomFurnitureData(FurniturePlacementType::Floor_Small, true); break;
            case 2: premium = GetRandomFurnitureData(FurniturePlacementType::Floor_Large, true); break;
            case 3: premium = GetRandomFurnitureData(FurniturePlacementType::Wall, true); break;
            case 4: premium = GetRandomFloorData(true); break;
            default: premium = GetRandomBackgroundData(true); break;
        }
        // The first category with an unowned premium item wins. premium stays null only when all
        // five come up empty, and SetDecoration then shows the out-of-stock stand.
        if (premium) break;
    }
    // The next restock counts from now, not from the time that was missed: with 8 hours, a restock
    // due at 09:00 but made at 11:00 sets 19:00.
    co_await SendFurnitureStoreSaveDataToSaveManager(premium, regular,
                                                     NTimeManager::CurrentTime().AddHours(static_cast<double>(reloadTimeInHours)));
}

// The items are taken by value because the routine suspends between steps, and its own copies keep
// them alive until it ends.
eng::Routine FurnitureStoreController::SendFurnitureStoreSaveDataToSaveManager(std::shared_ptr<DecorationData> premiumItem,
                                                                               std::vector<std::shared_ptr<DecorationData>> regularItems,
                                                                               eng::DateTime reloadTime) {
    furnitureStoreSaveData.SetSaveData(premiumItem, regularItems, reloadTime);
    co_await eng::WaitForEndOfFrame{};
    // SetSaveData changes only the saved identities. Without this call the stands would go on
    // showing the items of the previous stock.
    furnitureStoreSaveData.ProcessSavedData(DecorationCatalogue());
    co_await eng::WaitForEndOfFrame{};
    WriteFurnitureStoreSaveData();
}

// Kind decides first and placement only matters for furniture. The result may be null, either for
// an unplaced item or for a stand that is not set, so callers test it.
BaseStandController* FurnitureStoreController::StandFor(const DecorationData& item, bool premium) const {
    if (dynamic_cast<const BackgroundData*>(&item) != nullptr) return premium ? premiumBackgroundStand.Get() : backgroundStand.Get();
    if (dynamic_cast<const FloorData*>(&item) != nullptr) return premium ? premiumFloorStand.Get() : floorStand.Get();
    const auto* furniture = dynamic_cast<const FurnitureData*>(&item);
    if (furniture == nullptr) return nullptr;
    switch (furniture->PlacementType()) {
        case FurniturePlacementType::Wall: return premium ? premiumWallStand.Get() : wallStand.Get();
        case FurniturePlacementType::Floor_Large: return premium ? premiumLargeStand.Get() : largeStand.Get();
        case FurniturePlacementType::Floor_Small: return premium ? premiumSmallStand.Get() : smallStand.Get();
        case FurniturePlacementType::None: break;
    }
    return nullptr;   // furniture without a placement shows on no stand
}

eng::Routine FurnitureStoreController::SetDecoration() {
    StandSliderController* slider = sliderController.Get();
    // At most one premium stand shows at a time, so all six are switched off first; otherwise the
    // one used by the previous stock would stay visible beside the new one.
    for (BaseStandController* stand : std::initializer_list<BaseStandController*>{
             premiumSmallStand.Get(), premiumLargeStand.Get(), premiumWallStand.Get(), premiumBackgroundStand.Get(),
             premiumFloorStand.Get(), premiumOutOfStockStand.Get()})
        if (stand != nullptr) stand->gameObject()->SetActive(false);

    std::vector<eng::Ref<BaseStandController>> shelf;
    const std::shared_ptr<DecorationData>& premium = furnitureStoreSaveData.PremiumStand();
    if (premium) {
        // A premium item without a matching stand adds nothing to the shelf; the out-of-stock
        // stand is only for having no premium item at all.
        if (BaseStandController* stand = StandFor(*premium, true)) {
            stand->gameObject()->SetActive(true);
            stand->SetStand(premium, store, this, slider, false);
            shelf.emplace_back(stand);
        }
    } else if (premiumOutOfStockStand) {
        premiumOutOfStockStand->gameObject()->SetActive(true);
        premiumOutOfStockStand->SetStand(nullptr, store, this, slider, false);
        shelf.emplace_back(premiumOutOfStockStand.Get());
    }

    for (BaseStandController* stand : std::initializer_list<BaseStandController*>{
             smallStand.Get(), largeStand.Get(), wallStand.Get(), floorStand.Get(), backgroundStand.Get()}) {
        if (stand == nullptr) continue;
        // The five regular stands stay on the shelf whether or not they have an item, in this
        // fixed order after the premium one.
        stand->SetStand(nullptr, store, this, slider, false);   // out of stock until an item lands on it
        shelf.emplace_back(stand);
    }
    // Second pass: each item replaces the empty look of the stand for its kind. Null entries are
    // identities that did not resolve, and their stands remain out of stock.
    for (const auto& item : furnitureStoreSaveData.RegularStands())
        if (item)
            if (BaseStandController* stand = StandFor(*item, false)) stand->SetStand(item, store, this, slider, false);

    if (slider != nullptr) {
        // Handed over only after every stand has its content, and before the slider gets focus.
        slider->SetSliderStands(shelf);
        slider->FocusSlider(true);
    }
    co_await eng::NextFrame{};
}

eng::Routine FurnitureStoreController::TimerEnumerator() {
    for (;;) {
        HoldReloadTime();   // the device's clock may be put back while the store shows
        const eng::TimeSpan remaining = furnitureStoreSaveData.ReloadTime() - NTimeManager::CurrentTime();
        // With a restock at 15:00, 14:30 leaves thirty minutes; 15:02 leaves minus two, which is
        // due and is shown as zero rather than as a negative time.
        const bool due = remaining <= eng::TimeSpan::Zero();
        const std::string text = TimersManager::GetRemainingTimeForSpan(due ? eng::TimeSpan::Zero() : remaining);
        if (uIController)
            for (const auto& label : uIController->TimerGtx())
                if (label) label->text = text;
        // Only an idle store restocks: at start-up the store restocks itself, and a restock under an
        // open popup would end in idle with the popup still up; it waits for the next tick instead.
        if (due && InState(idleState.get())) stateMachine.ChangeState(*reloadSliderState);
        co_await eng::WaitForSeconds{1.f};
    }
}

void FurnitureStoreController::HideStore() {
    ShowCurrencyBar(false);
    HideAllUI();
}

void FurnitureStoreController::ShowAllUI() {
    if (uIController) uIController->ShowAllUI();
}

void FurnitureStoreController::HideAllUI() {
    if (uIController) uIController->HideAllUI();
}

void FurnitureStoreController::GoDressUpStore() {
    // Leaving is accepted only from idle, so a tap during loading, restocking or closing does
    // nothing.
    if (!InState(idleState.get())) return;
    if (SceneNavigationManager* navigation = Refs() != nullptr ? Refs()->SceneNavigation() : nullptr)
        navigation->SwitchOutScene(DressUpStoreScene);
}

void FurnitureStoreController::OpenReloadPopup() {
    if (!InState(idleState.get())) return;
    BaseSliderStoreController::OpenReloadPopup();
    // Also takes the currency bar away, whereas OpenBuyPopup hides just the panels and leaves the
    // bar as it is.
    HideStore();
    PresentReloadPopup(StoreName, SliderName);
}

void FurnitureStoreController::OpenBuyPopup(BaseStandController* stand) {
    // The idle check keeps a stand from being bought while a restock may be changing its item.
    if (!InState(idleState.get()) || stand == nullptr) return;
    BaseSliderStoreController::OpenBuyPopup(stand);
    HideAllUI();
    PresentBuyPopup(*stand, BuyStoreName, SliderName);
}

}  // namespace bm
