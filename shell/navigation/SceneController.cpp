/*
 * Runs a scene controller's life through its state machine: Init() enters the opening state, which
 * moves straight on to idle, and BeginClosing() enters the closing state and waits for `isClosing`
 * to fall.
 */
#include "shell/navigation/SceneController.h"

#include <stdexcept>

#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {

eng::Routine SceneController::BeginClosing() {
    // Set before the close starts, because a controller may finish within that call; set
    // afterwards, it would undo FinishClosing() and the loop would never end.
    isClosing = true;
    CloseSceneController();
    while (isClosing) co_await eng::NextFrame{};
}

void SceneOpeningState::Enter() {
    navigatorController->onOpening.Invoke();
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs != nullptr && refs->TransitionBackgroundCurtain() != nullptr) refs->TransitionBackgroundCurtain()->Hide();
    // Needs the idle state to exist already, so Init() creates every state before it enters the
    // opening one.
    navigatorController->StateMachine()->ChangeState(*navigatorController->IdleState());
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::IdleState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
}

void SceneClosingState::Enter() {
    navigatorController->onClosing.Invoke();
    // Clears `isClosing`, which lets the waiting BeginClosing() end.
    navigatorController->FinishClosing();
}

State* ExampleSceneController::LoadingState() {
    throw std::logic_error("ExampleSceneController has no loading state");
}

void ExampleSceneController::Init() {
    openingState = std::make_unique<SceneOpeningState>(*this);
    showingTutorialState = std::make_unique<SceneTutorialState>(*this);
    closingState = std::make_unique<SceneClosingState>(*this);
    idleState = std::make_unique<SceneIdleState>(*this);
    showingPopupState = std::make_unique<SceneShowingPopupState>(*this);
    stateMachine = bm::StateMachine();
    stateMachine.ChangeState(*openingState);
}

void ExampleSceneController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever opened
}

}  // namespace bm
