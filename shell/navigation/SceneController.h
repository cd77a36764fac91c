#pragma once
#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

// Base of every scene's controller: the navigation initialises it after the load and asks it to
// close before the unload.
class SceneController : public eng::Component {
public:
    bool isClosing = false;
    bool isBusy = false;
    bool pendingVupo = false;
    bool pendingTutorial = false;

    bm::StateMachine* StateMachine() { return &stateMachine; }

    virtual State* LoadingState() = 0;
    virtual State* OpeningState() = 0;
    virtual State* ClosingState() = 0;
    virtual State* IdleState() = 0;
    virtual State* ShowingTutorialState() = 0;
    virtual State* ShowingPopupState() = 0;

    virtual void Init() = 0;
    virtual void FinishClosing() { isClosing = false; }
    // Ends when the close has finished; in the same step when it finished at once.
    virtual eng::Routine BeginClosing();

    virtual void OnStartLevelUp() = 0;
    virtual void OnEndLevelUp() = 0;
    virtual void OnOpenRewardsPopup() = 0;
    virtual void OnCloseRewardsPopup() = 0;
    // The currency shop popup opened and closed; most scenes have nothing to do then.
    virtual void OnOpenIAPPopup() {}
    virtual void OnCloseIAPPopup() {}
    // The device's back key, pressed with no popup open.
    virtual void TryClose() = 0;

protected:
    virtual void CloseSceneController() = 0;
    bm::StateMachine stateMachine;
};

class ExampleSceneController;

class SceneBaseState : public State {
public:
    explicit SceneBaseState(ExampleSceneController& owner) : navigatorController(&owner) {}

protected:
    ExampleSceneController* navigatorController;
};

class SceneOpeningState : public SceneBaseState {
public:
    using SceneBaseState::SceneBaseState;
    void Enter() override;
};
class SceneClosingState : public SceneBaseState {
public:
    using SceneBaseState::SceneBaseState;
    void Enter() override;
};
class SceneIdleState : public SceneBaseState {
public:
    using SceneBaseState::SceneBaseState;
};
class SceneTutorialState : public SceneBaseState {
public:
    using SceneBaseState::SceneBaseState;
};
class SceneShowingPopupState : public SceneBaseState {
public:
    using SceneBaseState::SceneBaseState;
};

// The least scene controller: opens at once, closes at once, ignores the hooks.
class ExampleSceneController : public SceneController {
public:
    eng::Event<> onOpening;
    eng::Event<> onClosing;
    eng::Event<>& OnOpening() { return onOpening; }
    eng::Event<>& OnClosing() { return onClosing; }

    State* LoadingState() override;   // this controller has none: throws
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingTutorialState() override { return showingTutorialState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }

    void Init() override;
    void OnStartLevelUp() override {}
    void OnEndLevelUp() override {}
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override {}
    void TryClose() override {}

protected:
    void CloseSceneController() override;

private:
    std::unique_ptr<SceneOpeningState> openingState;
    std::unique_ptr<SceneClosingState> closingState;
    std::unique_ptr<SceneIdleState> idleState;
    std::unique_ptr<SceneTutorialState> showingTutorialState;
    std::unique_ptr<SceneShowingPopupState> showingPopupState;
};

}  // namespace bm
