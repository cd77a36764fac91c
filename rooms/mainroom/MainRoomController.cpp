/*
 * Runs the main room as a state machine whose states mostly start coroutines on the controller.
 * Loading builds the layout from the save or the room's defaults, opening lifts the curtain and
 * shows the interface, and idle is the state in which the player's actions are accepted.
 * Decoration mode and the level-up popup are side trips from which the room returns, and closing
 * cancels whatever is still running. The loading and opening routines change the state themselves
 * as they end, so their steps run strictly in order.
 */
#include "rooms/mainroom/MainRoomController.h"

#include <stdexcept>
#include <vector>

#include "economy/shop/IAPPopup.h"
#include "framework/save/SaveManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "rooms/decoration/RoomDecoratorController.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/layout/RoomsLayoutSaveDataManager.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "services/settings/LinkOutOfGamePopup.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {

namespace {


// Looked up afresh on every call and possibly null, so callers test it, and the services it
// returns, before use.
ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }

void PushScene(const char* sceneName) {
    if (Refs() != nullptr && Refs()->SceneNavigation() != nullptr) Refs()->SceneNavigation()->PushScene(sceneName);
}

void ShowDisplay(QuarnDisplay* display, bool show) {
    if (display == nullptr) return;
    if (show) display->Show();
    else display->Hide();
}

GlobalCanvasManager* GlobalCanvas() { return Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr; }

// Takes a popup off the stack when it is the one on top.
void Unpresent(NavigationItem* popup) {
    PopupNavigationController* popups = Quarn::PopUp();
    // The pop call takes no argument and removes whatever is on top, so without the comparison it
    // could close an unrelated popup.
    if (popups != nullptr && popup != nullptr && popups->Top() == popup) popups->PopPresentedNavigationItem();
}

eng::Vector3 Vector(const RoomsLayoutSaveDataManager::SavedVector& v) { return {v.x, v.y, v.z}; }

// What stands in the room is the player's. The default room's pieces used to start at amount 0, so
// the furniture store and the rewards offered them again; a save of that kind is mended here, the
// first time its room loads, and a new player's starter pieces become owned the same way.
void OwnWhatStandsInTheRoom(const RoomLayoutData& layout) {
    std::vector<DecorationData*> pieces = {layout.floor.get(), layout.background.get()};
    for (const FurnitureRoomLayoutData& entry : layout.furniture) pieces.push_back(entry.furnitureData.get());
    for (DecorationData* piece : pieces) {
        // Floor, background or a furniture record may be null when an id was not found. Pieces
        // already owned are skipped, so loading the room again does not raise their amounts.
        if (piece == nullptr || piece->InventoryData() == nullptr || piece->ExistsInInventory()) continue;
        piece->AddItemToInventory(1, false);
        eng::Log::Info("The room piece " + piece->name + " stood in the room unowned; it is owned now");
    }
}

}  // namespace

// ---- Interface -------------------------------------------------------------------------------

void MainRoomUIController::Init(MainRoomController* room) {
    roomController = room;
    if (actionButtonsDisplay) {
        actionButtonsDisplay->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
        actionButtonsDisplay->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
    }
    CheckNewDressUpContent();
}

void MainRoomUIController::CheckNewDressUpContent() {
    if (!dressUpButton) return;
    // Cleared first, so that a missing database or a count of zero leaves the badge off instead of
    // showing an old number.
    dressUpButton->EnableBadge(false);
    ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr;
    if (hub == nullptr) return;
    // New items take precedence over unlocked subcategories and the two are not added up: 3 items
    // and 2 subcategories show 3, while 0 items and 2 subcategories show 2.
    if (hub->GlobalDressUpNewItemCounter() > 0) {
        dressUpButton->EnableBadge(true);
        dressUpButton->ChangeBadgeValue(hub->GlobalDressUpNewItemCounter());
        return;
    }
    const int n = hub->GetNewUnlockedSubcategoriesCount();
    if (n > 0) dressUpButton->EnableBadge(true);
    dressUpButton->ChangeBadgeValue(n);
}

void MainRoomUIController::CheckNewFurnitureContent() {
    if (!decorateButton) return;
    // Switched off before the count is read, so each early return below leaves it hidden.
    decorateButton->EnableBadge(false);
    ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr;
    if (hub == nullptr || hub->GlobalDecorationNewItemCounter() <= 0) return;
    decorateButton->EnableBadge(true);
    decorateButton->ChangeBadgeValue(hub->GlobalDecorationNewItemCounter());
}

// Currency and HUD form a group of their own because they stay up in decoration mode, which hides
// just the idle group. Closing the room hides both groups.
void MainRoomUIController::ShowAlwaysVisibleUI() {
    if (GlobalCanvasManager* canvas = GlobalCanvas()) {
        ShowDisplay(canvas->CurrencyDisplay(), true);
        ShowDisplay(canvas->HUDDisplay(), true);
    }
}

void MainRoomUIController::HideAlwaysVisibleUI() {
    if (GlobalCanvasManager* canvas = GlobalCanvas()) {
        ShowDisplay(canvas->CurrencyDisplay(), false);
        ShowDisplay(canvas->HUDDisplay(), false);
    }
}

// Navigation, daily tasks and the room's action buttons belong to idle play. They are shown when
// the room opens and again on the way back from decorating.
void MainRoomUIController::ShowOnlyIdleUI() {
    if (GlobalCanvasManager* canvas = GlobalCanvas()) {
        ShowDisplay(canvas->NavigationDisplay(), true);
        ShowDisplay(canvas->DailyTasksDisplay(), true);
    }
    ShowDisplay(actionButtonsDisplay.Get(), true);
}

void MainRoomUIController::HideOnlyIdleUI() {
    if (GlobalCanvasManager* canvas = GlobalCanvas()) {
        ShowDisplay(canvas->NavigationDisplay(), false);
        ShowDisplay(canvas->DailyTasksDisplay(), false);
    }
    ShowDisplay(actionButtonsDisplay.Get(), false);
}

// ---- States ----------------------------------------------------------------------------------

void RoomLoadingState::Enter() {
    // The routine runs on the controller, not on the state, so the StopAllRoutines call made on
    // closing can reach it.
    controller->StartRoutine(controller->LoadingRoutine());
    if (Refs() != nullptr && Refs()->Audio() != nullptr) Refs()->Audio()->PlayRoomMusic();
}

void RoomOpeningState::Enter() { controller->StartRoutine(controller->OpeningRoutine()); }

void RoomIdleState::Enter() {
    // Coming from opening, the routines have already shown the interface and told the partner
    // about the room, and coming from the level-up popup nothing was hidden. Decoration mode hid
    // the partner and the idle displays, so that is the one return that has to restore them.
    if (controller->StateMachine()->PreviousState() != controller->DecorationModeState()) return;
    PartnerController* partner = MainRoomController::Partner();
    if (partner != nullptr) partner->Show();
    if (controller->UIController() != nullptr) controller->UIController()->ShowOnlyIdleUI();
    if (partner != nullptr) partner->OnEnterRoom();
}

void RoomDecorationModeState::Enter() { controller->StartRoutine(controller->DecorationModeRoutine()); }

void RoomClosingState::Enter() {
    // No loading, opening or decoration step may run while the room closes.
    controller->StopAllRoutines();
    controller->StartRoutine(controller->ClosingRoutine());
}

// ---- Controller ------------------------------------------------------------------------------

PartnerController* MainRoomController::Partner() {
    // Gives nullptr when there are no references or when the registered partner is of another
    // type, so callers check the result.
    return Refs() != nullptr ? dynamic_cast<PartnerController*>(Refs()->Partner()) : nullptr;
}

State* MainRoomController::ShowingTutorialState() {
    // This room has no such state, and throwing makes a mistaken call visible at once instead of
    // handing back a null state.
    throw std::logic_error("MainRoomController has no showing-tutorial state");
}

void MainRoomController::Init() {
    // The machine is replaced before the states are, so it does not keep pointing at states that
    // the assignments below destroy.
    stateMachine = bm::StateMachine();
    loadingState = std::make_unique<RoomLoadingState>(*this);
    openingState = std::make_unique<RoomOpeningState>(*this);
    idleState = std::make_unique<RoomIdleState>(*this);
    closingState = std::make_unique<RoomClosingState>(*this);
    showingPopupState = std::make_unique<RoomState>(*this);
    decorationModeState = std::make_unique<RoomDecorationModeState>(*this);
    // Comes last because the loading routine moves on to other states by itself, and those have to
    // exist by then.
    stateMachine.ChangeState(*loadingState);
}

void MainRoomController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

void MainRoomController::OnStartLevelUp() {
    // While the popup state is current the room is not idle, so the actions that require idle are
    // ignored.
    if (showingPopupState) stateMachine.ChangeState(*showingPopupState);
}

void MainRoomController::OnEndLevelUp() {
    // Goes back to the state the level-up interrupted. If that was idle, idle finds the popup
    // state as its predecessor and so leaves the interface alone.
    if (stateMachine.PreviousState() != nullptr) stateMachine.ChangeState(*stateMachine.PreviousState());
}

void MainRoomController::OnCloseRewardsPopup() { StartRoutine(RewardsClosedRoutine()); }

void MainRoomController::OnCloseIAPPopup() {
    // Purchases may have brought new items, so the badge is counted again.
    if (uiController) uiController->CheckNewDressUpContent();
}

void MainRoomController::TryClose() {
    if (!IsIdle()) return;
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups == nullptr) return;
    // Does not close anything itself: it presents the quit popup, and does nothing when that popup
    // cannot be found.
    if (QuitPopup* quit = popups->GetPopup<QuitPopup>(QuitPopupName)) popups->PresentNavigationItem(quit);
}

void MainRoomController::EnterDecorationMode() {
    if (IsIdle()) stateMachine.ChangeState(*decorationModeState);
}

void MainRoomController::ChangeToIdleMode() {
    // Unlike EnterDecorationMode this does not ask which state is current. The check is for a call
    // made before Init has created the states.
    if (idleState) stateMachine.ChangeState(*idleState);
}

void MainRoomController::OpenDressUp() {
    if (IsIdle()) PushScene(DressUpScene);
}

void MainRoomController::OpenDressUpStore() {
    if (IsIdle()) PushScene(DressUpStoreScene);
}

void MainRoomController::OpenFurnitureStore() {
    // The one store that may also be opened while decorating.
    if (IsIdle() || InState(decorationModeState.get())) PushScene(FurnitureStoreScene);
}

eng::Routine MainRoomController::LoadingRoutine() {
    if (ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr)
        co_await hub->RefreshRecentlyUnlockedItems();

    // The furniture list is filled with push_back below, so a second load without this reset would
    // hold every piece twice.
    localRoomLayoutData.Reset();
    savedRoomLayoutData.Reset();
    RoomsLayoutSaveDataManager* keeper = RoomsLayoutSave();
    std::optional<RoomsLayoutSaveDataManager::RoomIdentity> saved =
        keeper != nullptr ? keeper->GetRoomSavedData(roomData.uniqueID) : std::nullopt;
    if (saved) {
        RoomDecoratorDatabaseManager* catalogue = DecorationCatalogue();
        savedRoomLayoutData.roomName = saved->roomName;
        savedRoomLayoutData.roomUniqueID = saved->roomUniqueID;
        // The save holds ids, and the catalogue turns them back into records. Without a catalogue,
        // floor and background stay empty.
        if (catalogue != nullptr) {
            savedRoomLayoutData.floor = catalogue->GetFloorDataByUniqueID(saved->floorItem.itemUniqueID);
            savedRoomLayoutData.background = catalogue->GetBackgroundsDataByUniqueID(saved->backgroundItem.itemUniqueID);
        }
        for (const auto& item : saved->furnitureItems) {
            FurnitureRoomLayoutData entry;
            // An entry whose id gives no record is kept, with its slot, position and rotation, so
            // the other pieces still load.
            if (catalogue != nullptr) entry.furnitureData = catalogue->GetFurnitureDataByUniqueID(item.itemUniqueID);
            entry.slotUniqueID = item.itemSlotUniqueID;
            entry.itemPositionInRoom = Vector(item.itemPositionInRoom);
            entry.itemRotation = Vector(item.itemRotation);
            savedRoomLayoutData.furniture.push_back(std::move(entry));
        }
    } else {
        // Nothing saved for this room, or no keeper to ask: the room gets its default floor and
        // background and no furniture.
        savedRoomLayoutData.roomUniqueID = roomData.uniqueID;
        savedRoomLayoutData.roomName = roomData.sceneName;
        savedRoomLayoutData.floor = roomData.defaultFloor;
        savedRoomLayoutData.background = roomData.defaultBackground;
    }
    OwnWhatStandsInTheRoom(savedRoomLayoutData);
    // Copied once the saved layout is complete. Each layout has its own furniture list, so adding
    // or removing a piece in one leaves the other as it was.
    localRoomLayoutData.CopyFrom(savedRoomLayoutData);

    if (RoomDecoratorController* decorator = roomDecorator.Get()) {
        decorator->Init(this);
        // The room does not go on to opening until the decorator has finished loading, so the
        // curtain is lifted on a furnished room.
        co_await decorator->LoadEnumerator();
    }
    if (uiController) uiController->Init(this);
    if (bubbleTapReward != nullptr) bubbleTapReward->LoadData();
    if (PartnerController* partner = Partner()) partner->OnEnterRoom();
    // Last step, because opening relies on the layout, the decorator and the interface set up
    // above.
    stateMachine.ChangeState(*openingState);
}

eng::Routine MainRoomController::OpeningRoutine() {
    if (TransitionBackground* curtain = Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr) {
        curtain->Hide();
        // Waits as long as the curtain takes to hide, so the interface comes in after it has gone.
        co_await eng::WaitForSeconds{curtain->HideDuration()};
    }
    if (uiController) {
        uiController->ShowAlwaysVisibleUI();
        uiController->ShowOnlyIdleUI();
    }
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_SHOW_DURATION};
    OnboardingService* onboarding = Refs() != nullptr ? Refs()->Onboarding() : nullptr;
    // The welcome step is triggered just while onboarding is unfinished and the welcome message
    // has not been completed, so returning to the room does not repeat it.
    if (onboarding != nullptr && !onboarding->IsFinished() &&
        !TutorialManager::Finished(TutorialKeys::WelcomeMessage))
        onboarding->TriggerWelcomeStep();
    if (bubbleTapReward != nullptr) bubbleTapReward->Init();
    // The room turns idle before the global machine does, so by the time the global idle state is
    // entered the room already accepts actions.
    stateMachine.ChangeState(*idleState);
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::IdleState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
}

eng::Routine MainRoomController::DecorationModeRoutine() {
    if (uiController) uiController->HideOnlyIdleUI();
    if (PartnerController* partner = Partner()) partner->Hide();
    if (roomDecorator && roomDecorator->VirtualCamera() != nullptr) roomDecorator->VirtualCamera()->SetActive(true);
    // Gives the idle displays time to hide before the decorator opens. If the room closes during
    // this wait, the routine is stopped and Open is not called.
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    if (roomDecorator) roomDecorator->Open();
}

eng::Routine MainRoomController::ClosingRoutine() {
    // The machine is already in the closing state, so the previous state tells what was on screen.
    // After decoration mode the idle displays are hidden already, and the slots, the slot popup
    // and the decorator's interface have to go instead.
    if (stateMachine.PreviousState() == decorationModeState.get()) {
        if (roomDecorator) roomDecorator->HideDecorationSlots();
        if (auto* popup = eng::GameObject::FindObjectOfType<DecorationSlotPopup>()) Unpresent(popup);
        if (roomDecorator && roomDecorator->UIController() != nullptr) roomDecorator->UIController()->HideUI();
    } else if (uiController) {
        uiController->HideOnlyIdleUI();
    }
    if (uiController) uiController->HideAlwaysVisibleUI();
    // Lets the displays finish hiding before the scene is given up.
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    FinishClosing();
}

eng::Routine MainRoomController::RewardsClosedRoutine() {
    // The open shop is released after a short wait instead of in the same call that closes the
    // rewards popup.
    co_await eng::WaitForSeconds{RewardsClosedWait};
    IAPPopup::ReleaseOpenShop();
}

}  // namespace bm
