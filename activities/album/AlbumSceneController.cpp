/*
 * Runs the album from loading to closing with one state machine for the scene and a second one for
 * the category shown. Init builds the states and enters loading, which picks the first category
 * from the scene the player came from. When the grid has loaded, LoadGrid moves the scene on to
 * opening, and the opening routine ends in idle. Changing category and leaving by the back button
 * are accepted only in idle, so the other states work as a lock. Closing hides the panels, draws
 * the curtain and then finishes.
 */
#include "activities/album/AlbumSceneController.h"

#include "activities/album/AlbumCategories.h"
#include "activities/album/AlbumGrid.h"
#include "activities/common/ActivityScene.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/GameObject.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

// Can be null, so the result is tested before use.
ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
using activityscene::Navigation;
using activityscene::Show;

}  // namespace

// ---- Scene states ----------------------------------------------------------------------------

void AlbumLoadingState::Enter() {
    ProjectReferencesManager* refs = Refs();
    // The pattern changes only when the references, the world background and the album's own
    // pattern are all there. Loading starts either way.
    if (refs != nullptr && refs->WorldBackground() != nullptr && sceneController->backgroundData)
        refs->WorldBackground()->SwitchPattern(sceneController->backgroundData);
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
}

// The state lasts as long as its routine, which itself moves on to idle; until then taps on the
// menu and the back button are refused.
void AlbumOpeningState::Enter() { sceneController->StartRoutine(sceneController->Open_IEnumerator()); }

void AlbumClosingState::Enter() { sceneController->StartRoutine(sceneController->Close_IEnumerator()); }

// ---- Panels and menu -------------------------------------------------------------------------

void AlbumUIController::SetTransitionDurations() {
    QuarnDisplay* grid = gridController != nullptr ? gridController->GridSystemDisplay() : nullptr;
    for (QuarnDisplay* display : {backButtonDisplay, grid, photobookDetailView, cookingDetailView, gardeningDetailView, menuDisplay})
        if (display != nullptr) {
            // The same hide duration is what Close_IEnumerator waits for. If a panel were given a
            // longer one, the curtain would start before that panel had gone.
            display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
            display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
        }
}

void AlbumUIController::ShowAll() {
    Show(backButtonDisplay, true);
    if (gridController != nullptr) Show(gridController->GridSystemDisplay(), true);
}

void AlbumUIController::HideDetailViews() {
    for (QuarnDisplay* display : {photobookDetailView, cookingDetailView, gardeningDetailView}) Show(display, false);
}

// The menu display is not touched here; at closing it stays until the curtain covers it.
void AlbumUIController::HideAll() {
    Show(backButtonDisplay, false);
    if (gridController != nullptr) Show(gridController->GridSystemDisplay(), false);
    HideDetailViews();
}

void AlbumMenuController::Start() {
    if (navigationBar == nullptr) return;
    navigationBar->SetHandler(this);
    // The category the album opened on is the one marked (the first when none is yet).
    const AlbumCategoryState* current = sceneController != nullptr ? sceneController->CurrentCategory() : nullptr;
    // The category's enum value doubles as the button index, so the two orders have to stay the
    // same. Load_IEnumerator marks the button too, so the mark comes out right whichever of the
    // two runs first.
    MarkSelected(current != nullptr ? static_cast<int>(current->Category()) : 0);
}

// Goes over all buttons, so the old mark is cleared in the same pass that sets the new one. With
// three buttons and index 1, buttons 0 and 2 are unmarked and button 1 becomes currentSelected. An
// index that matches no button clears the marks and leaves currentSelected as it was.
void AlbumMenuController::MarkSelected(int index) {
    if (navigationBar == nullptr) return;
    for (size_t i = 0; i < navigationBar->buttonList.size(); ++i) {
        QuarnButton* button = navigationBar->buttonList[i];
        if (button == nullptr) continue;
        button->MarkAsSelected(static_cast<int>(i) == index);
        if (static_cast<int>(i) == index) navigationBar->currentSelected = button;
    }
}

void AlbumMenuController::OnOptionSelected(int index) {
    if (index < 0 || index > 2 || sceneController == nullptr) return;
    if (!sceneController->IsIdle()) {
        // Ignored: the mark goes back to the category shown.
        if (const AlbumCategoryState* current = sceneController->CurrentCategory()) MarkSelected(static_cast<int>(current->Category()));
        return;
    }
    sceneController->ChangeCategory(index);
}

// ---- Controller ------------------------------------------------------------------------------

AlbumSceneController::AlbumSceneController() = default;
AlbumSceneController::~AlbumSceneController() = default;

// These getters give null until Init has made the states. The controller keeps ownership, so
// callers must not delete what they get.
State* AlbumSceneController::LoadingState() { return loadingState.get(); }
State* AlbumSceneController::OpeningState() { return openingState.get(); }
State* AlbumSceneController::ClosingState() { return closingState.get(); }
State* AlbumSceneController::IdleState() { return idleState.get(); }
State* AlbumSceneController::ShowingTutorialState() { return showingTutorialState.get(); }
State* AlbumSceneController::ShowingPopupState() { return showingPopupState.get(); }
State* AlbumSceneController::GridLoadingState() const { return gridLoadingState.get(); }

AlbumCategoryState* AlbumSceneController::CurrentCategory() const {
    // Null before the first category has been entered, so callers have to check.
    return dynamic_cast<AlbumCategoryState*>(categoryStateMachine.CurrentState());
}

void AlbumSceneController::Init() {
    photoboothState = std::make_unique<AlbumPhotoboothState>(*this);
    cookingState = std::make_unique<AlbumCookingState>(*this);
    gardeningState = std::make_unique<AlbumGardeningState>(*this);
    loadingState = std::make_unique<AlbumLoadingState>(*this);
    openingState = std::make_unique<AlbumOpeningState>(*this);
    closingState = std::make_unique<AlbumClosingState>(*this);
    idleState = std::make_unique<AlbumIdleState>(*this);
    gridLoadingState = std::make_unique<AlbumGridLoadingState>(*this);
    showingTutorialState = std::make_unique<AlbumShowingTutorialState>(*this);
    showingPopupState = std::make_unique<AlbumShowingPopupState>(*this);
    // Both machines start empty, so no state from an earlier Init remains current.
    stateMachine = bm::StateMachine();
    categoryStateMachine = bm::StateMachine();
    if (gridController != nullptr) gridController->SetController(this);
    if (albumUIController != nullptr) albumUIController->SetTransitionDurations();
    // Has to come last: entering the loading state starts work that uses the category states and
    // the grid, which needs its controller by then.
    stateMachine.ChangeState(*loadingState);
}

void AlbumSceneController::TryClose() {
    if (!IsIdle()) return;
    // This just asks navigation to leave the scene; the closing work itself starts in
    // CloseSceneController.
    if (SceneNavigationManager* nav = Navigation()) nav->PopScene();
}

void AlbumSceneController::ChangeCategory(int categoryState) {
    if (!IsIdle()) return;
    // A detail view belongs to an entry of the category being left, so it is hidden before the new
    // one takes over.
    if (albumUIController != nullptr) albumUIController->HideDetailViews();
    switch (categoryState) {
        case 0: categoryStateMachine.ChangeState(*photoboothState); break;
        case 1: categoryStateMachine.ChangeState(*cookingState); break;
        case 2: categoryStateMachine.ChangeState(*gardeningState); break;
        default: return;
    }
    if (albumUIController != nullptr && albumUIController->menuController != nullptr)
        albumUIController->menuController->MarkSelected(categoryState);
}

eng::Routine AlbumSceneController::LoadGrid() {
    if (gridController != nullptr) {
        co_await gridController->LoadGrid();
        gridController->ShowPicturesNearSelectedPage();   // the first page shows whole once loaded
    }
    // The state is tested after the wait because it can change while the grid loads. A first load
    // goes from loading to opening, and a later category change goes back to idle. If closing has
    // begun meanwhile it is left alone, or the album would turn idle again in the middle of its
    // closing routine.
    if (InState(loadingState.get())) stateMachine.ChangeState(*openingState);
    else if (!InState(closingState.get())) stateMachine.ChangeState(*idleState);
}

void AlbumSceneController::OnStartLevelUp() {
    // Remembered before the change, as afterwards the current state would be the popup itself.
    beforeLevelUp = stateMachine.CurrentState();
    stateMachine.ChangeState(*showingPopupState);
}

void AlbumSceneController::OnEndLevelUp() {
    // Goes back only while the popup is still the current state; if closing has taken over in the
    // meantime, it stays.
    if (InState(showingPopupState.get()) && beforeLevelUp != nullptr) stateMachine.ChangeState(*beforeLevelUp);
}

void AlbumSceneController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

eng::Routine AlbumSceneController::Load_IEnumerator() {
    std::string previous;
    // The name stays empty when there is no navigation, the stack is empty or the top entry has no
    // previous scene.
    if (SceneNavigationManager* nav = Navigation(); nav != nullptr && !nav->scenesStack.empty())
        previous = nav->scenesStack.back().previousScene.value_or(std::string());
    AlbumCategoryState* first = gardeningState.get();
    // An empty name or the photo booth scene opens the pictures, the cooking scene opens the
    // recipes, and any other scene falls through to gardening.
    if (previous.empty() || previous == PhotoboothScene) first = photoboothState.get();
    else if (previous == CookingScene) first = cookingState.get();
    categoryStateMachine.ChangeState(*first);
    if (albumUIController != nullptr && albumUIController->menuController != nullptr)
        albumUIController->menuController->MarkSelected(static_cast<int>(first->Category()));
    // This routine does not leave the loading state itself; LoadGrid does that when the cells are
    // ready.
    co_await eng::NextFrame{};
}

eng::Routine AlbumSceneController::Open_IEnumerator() {
    // The curtain goes first, so the sound and the panels' show animation are not spent behind it.
    co_await activityscene::HideCurtain();
    if (ProjectAudioManager* cues = activityscene::Cues()) cues->PlayOpenPhotoAlbum();
    if (albumUIController != nullptr) albumUIController->ShowAll();
    stateMachine.ChangeState(*idleState);
}

eng::Routine AlbumSceneController::Close_IEnumerator() {
    if (albumUIController != nullptr) albumUIController->HideAll();
    // Gives the panels time to finish hiding before the curtain covers the scene.
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    co_await activityscene::ShowCurtain();
    FinishClosing();
}

}  // namespace bm
