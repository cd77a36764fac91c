/*
 * Drives the photo booth with two state machines, one for what the scene is doing and one for the
 * open tab. Init creates the states and enters loading, which shows the first catalogue entries
 * and opens the stage tab. When the grid has loaded, LoadGrid moves the scene on to opening, and
 * that routine ends in idle. Player requests are dropped unless the scene is idle, while level-ups
 * and closing may interrupt other states. Closing hides the panels, covers the screen with the
 * curtain and unloads the stage before it reports that it has finished.
 */
#include "activities/photobooth/PhotoboothSceneController.h"

#include <algorithm>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/common/ActivityScene.h"
#include "activities/photobooth/CameraModeState.h"
#include "activities/photobooth/PhotoboothActivityStates.h"
#include "activities/photobooth/PhotoboothGrid.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "economy/currencies/CurrencyUIController.h"
#include "economy/shop/IAPPopup.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/input/WorldTapInput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/ThirdPersonFollow.h"
#include "platform/engine/Time.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

// May be null, so the code here tests it, and then the manager taken from it, before use.
ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
using activityscene::AirDragTrail;
using activityscene::Curtain;
using activityscene::GlobalCurrencyDisplay;
using activityscene::Navigation;
using activityscene::SoftCurrencyCounter;

}  // namespace

// ---- Scene states ----------------------------------------------------------------------------

void PhotoboothLoadingState::Enter() {
    ProjectReferencesManager* refs = Refs();
    if (refs != nullptr && refs->WorldBackground() != nullptr && sceneController->backgroundData)
        refs->WorldBackground()->SwitchPattern(sceneController->backgroundData);
    // The routine waits a frame before it does anything, so Enter finishes, music included, before
    // loading begins.
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
    if (refs != nullptr && refs->Audio() != nullptr) refs->Audio()->PlayActivityMusic();
}

void PhotoboothOpeningState::Enter() { sceneController->StartRoutine(sceneController->Open_IEnumerator()); }

void PhotoboothClosingState::Enter() { sceneController->StartRoutine(sceneController->Close_IEnumerator()); }

// ---- Controller ------------------------------------------------------------------------------

PhotoboothSceneController::PhotoboothSceneController() = default;
// Defined here rather than in the header, where types such as ChangeStageState are merely
// declared. Destroying the unique_ptr members needs the complete types that this file includes.
PhotoboothSceneController::~PhotoboothSceneController() = default;

// Uses the singleton hub when there is no references manager. The result is null when the hub is
// missing or its database has another type, so callers must check it.
PhotoboothActivityDatabaseManager* PhotoboothSceneController::Catalogue() {
    ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : ItemDatabaseManager::Instance();
    return hub != nullptr ? dynamic_cast<PhotoboothActivityDatabaseManager*>(hub->PhotoboothActivity()) : nullptr;
}

PartnerController* PhotoboothSceneController::Partner() {
    return Refs() != nullptr ? dynamic_cast<PartnerController*>(Refs()->Partner()) : nullptr;
}

// These are null until Init has run. InState is false for a null state, so IsIdle is false too and
// early requests are ignored.
State* PhotoboothSceneController::LoadingState() { return loadingState.get(); }
State* PhotoboothSceneController::OpeningState() { return openingState.get(); }
State* PhotoboothSceneController::ClosingState() { return closingState.get(); }
State* PhotoboothSceneController::IdleState() { return idleState.get(); }
State* PhotoboothSceneController::ShowingTutorialState() { return showingTutorialState.get(); }
State* PhotoboothSceneController::ShowingPopupState() { return showingPopupState.get(); }
PhotoboothTakingPictureState* PhotoboothSceneController::TakingPictureState() const { return takingPictureState.get(); }
State* PhotoboothSceneController::StageLoadingState() const { return stageLoadingState.get(); }

void PhotoboothSceneController::Init() {
    if (Refs() != nullptr && Refs()->Analytics() != nullptr) Refs()->Analytics()->SendEnteredPhotobooth();
    loadingState = std::make_unique<PhotoboothLoadingState>(*this);
    openingState = std::make_unique<PhotoboothOpeningState>(*this);
    closingState = std::make_unique<PhotoboothClosingState>(*this);
    idleState = std::make_unique<PhotoboothIdleState>(*this);
    showingTutorialState = std::make_unique<PhotoboothShowingTutorialState>(*this);
    showingPopupState = std::make_unique<PhotoboothShowingPopupState>(*this);
    takingPictureState = std::make_unique<PhotoboothTakingPictureState>(*this);
    stageLoadingState = std::make_unique<PhotoboothStageLoadingState>(*this);
    changeStageState = std::make_unique<ChangeStageState>(*this);
    poseTLState = std::make_unique<PoseTLState>(*this);
    expressionTLState = std::make_unique<ExpressionTLState>(*this);
    cameraModeState = std::make_unique<CameraModeState>(*this);
    // Fresh machines hold no pointers to the states of an earlier Init, which the assignments
    // above would have destroyed.
    stateMachine = bm::StateMachine();
    activityStateMachine = bm::StateMachine();
    lensrig3rdPersonFollow = moveVirtualCamera ? moveVirtualCamera->GetComponent<eng::ThirdPersonFollow>() : nullptr;
    if (gridController != nullptr) gridController->SetController(this);
    // Entered after all the states exist and the grid knows its controller, because loading uses
    // the stage, pose and expression states.
    stateMachine.ChangeState(*loadingState);
    if (uiController != nullptr) uiController->SetShowDurations();
}

// Just asks navigation for the main room. The closing state is entered later, through
// CloseSceneController.
void PhotoboothSceneController::TryClose() {
    if (!IsIdle()) return;
    if (SceneNavigationManager* nav = Navigation()) nav->LoadRootScene(MainRoomScene);
}

void PhotoboothSceneController::GoDressUp() {
    if (!IsIdle()) return;
    if (SceneNavigationManager* nav = Navigation()) nav->PushScene(DressUpScene);
}

void PhotoboothSceneController::OpenAlbum() {
    if (!IsIdle()) return;
    if (SceneNavigationManager* nav = Navigation()) nav->PushScene(AlbumScene);
}

void PhotoboothSceneController::ChangeToTakingPhoto() {
    if (!IsIdle()) return;
    if (cameraModeState) cameraModeState->ReturnToIdle();
    // From here on IsIdle is false, so a second press of the shutter cannot start another shot.
    stateMachine.ChangeState(*takingPictureState);
}

// Changes the tab machine alone; the scene machine stays in idle.
void PhotoboothSceneController::ChangeActivityState(int code) {
    if (!IsIdle()) return;
    switch (code) {
        case 0: activityStateMachine.ChangeState(*changeStageState); break;
        case 1: activityStateMachine.ChangeState(*poseTLState); break;
        case 2: activityStateMachine.ChangeState(*expressionTLState); break;
        case 3: activityStateMachine.ChangeState(*cameraModeState); break;
        default: break;
    }
}

void PhotoboothSceneController::StartItemsLoading(eng::Routine loading) {
    // The handle is empty before the first load and done after a finished one, so just a running
    // load is stopped. When tabs change quickly, the latest load wins.
    if (itemsLoading.IsValid() && !itemsLoading.Done()) StopRoutine(itemsLoading);
    itemsLoading = StartRoutine(std::move(loading));
}

// Has no idle test, unlike the player's requests, so closing can begin in any state.
void PhotoboothSceneController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

void PhotoboothSceneController::OnStartLevelUp() {
    // The machine remembers the state replaced here, and OnEndLevelUp returns to it.
    if (showingPopupState) stateMachine.ChangeState(*showingPopupState);
}

void PhotoboothSceneController::OnEndLevelUp() {
    // This is the interrupted state as long as no other change has followed the one to the popup
    // state.
    State* before = stateMachine.PreviousState();
    if (before == nullptr) return;
    // A shot cut short by the level-up is not taken again: the scene goes back to idle instead.
    if (before == takingPictureState.get() && !takingPictureState->HandedOver()) before = idleState.get();
    stateMachine.ChangeState(*before);
}

void PhotoboothSceneController::OnCloseRewardsPopup() { StartRoutine(OpenAlbumAfterRewards()); }

eng::Routine PhotoboothSceneController::OpenAlbumAfterRewards() {
    co_await eng::WaitForSeconds{1.f};
    IAPPopup::ReleaseOpenShop();
    // OpenAlbum tests for idle again after the wait, so the album stays shut if the scene became
    // busy in that second.
    OpenAlbum();
}

eng::Routine PhotoboothSceneController::LoadGrid() {
    if (gridController != nullptr) co_await gridController->LoadGrid();
    // The state is tested after the wait because it can change while the grid loads. Loading moves
    // on to opening, and other states become idle, except closing: a late grid must not pull a
    // closing scene back to idle.
    if (InState(loadingState.get())) stateMachine.ChangeState(*openingState);
    else if (!InState(closingState.get())) stateMachine.ChangeState(*idleState);
}

void PhotoboothSceneController::Update() {
    // No tab is current until loading has opened the first one.
    if (State* tab = activityStateMachine.CurrentState()) tab->LogicUpdate();
    MoveCameraPivot(eng::Time::DeltaTime());
}

void PhotoboothSceneController::MoveCameraPivot(float dt) {
    eng::GameObject* pivot = moveCameraPivot.Get();
    PartnerController* partner = Partner();
    if (pivot == nullptr || partner == nullptr || partner->ChestBone() == nullptr) return;
    // The pivot stays on the vertical axis, half a unit below the chest. A chest at height 1.2
    // gives 0.7.
    const eng::Vector3 target{0.f, partner->ChestBone()->position().y - 0.5f, 0.f};
    const eng::Vector3 at = pivot->transform().position();
    // Each frame covers a share of the remaining distance: about 0.067 at 60 frames a second. The
    // cap of 1 stops a frame longer than a quarter of a second from overshooting.
    pivot->transform().SetPosition(eng::Vector3::Lerp(at, target, std::min(1.f, dt * 4.f)));
}

// ---- The states' routines --------------------------------------------------------------------

eng::Routine PhotoboothSceneController::Load_IEnumerator() {
    co_await eng::NextFrame{};
    if (PartnerController* partner = Partner()) partner->OnEnterPhotobooth();
    if (PhotoboothActivityDatabaseManager* catalogue = Catalogue()) {
        // The stage is awaited, so the pose and expression are set after it has loaded. An empty
        // list skips its step and loading still goes on.
        if (!catalogue->StageDataList().empty()) co_await changeStageState->LoadStageSceneEnumerator(catalogue->StageDataList().front());
        if (!catalogue->PoseDataList().empty()) poseTLState->Set(catalogue->PoseDataList().front());
        if (!catalogue->ExpressionDataList().empty()) expressionTLState->Set(catalogue->ExpressionDataList().front());
    }
    // Goes straight to the machine, since ChangeActivityState would refuse while the scene is
    // still loading.
    activityStateMachine.ChangeState(*changeStageState);
}

eng::Routine PhotoboothSceneController::Open_IEnumerator() {
    // The trail, the soft currency counter and the currency display are switched here and set the
    // opposite way in Close_IEnumerator, so the two routines must stay paired.
    AirDragTrail(false);
    TransitionBackground* curtain = Curtain();
    if (curtain != nullptr) {
        curtain->Hide();
        // Waits for half of the hiding time, so the panels come in while the curtain is still
        // clearing. A curtain that takes 0.6 seconds gives a wait of 0.3.
        co_await eng::WaitForSeconds{curtain->HideDuration() * 0.5f};
    }
    SoftCurrencyCounter(false);
    GlobalCurrencyDisplay(true);
    if (uiController != nullptr) uiController->ShowNavigation(true);
    // Comes last, so requests are accepted once the navigation panels have been told to show.
    stateMachine.ChangeState(*idleState);
}

eng::Routine PhotoboothSceneController::Close_IEnumerator() {
    if (uiController != nullptr) uiController->HideAll();
    GlobalCurrencyDisplay(false);
    // Gives the panels time to leave before the curtain starts to cover the screen.
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    TransitionBackground* curtain = Curtain();
    if (curtain != nullptr) {
        curtain->Show();
        // Waits for the full duration here, so the stage is unloaded behind a closed curtain.
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    SoftCurrencyCounter(true);
    AirDragTrail(true);
    // Awaited, so closing is not reported as finished until the stage has been unloaded.
    co_await changeStageState->UnloadStageSceneEnumerator(nullptr);
    FinishClosing();
}

}  // namespace bm
