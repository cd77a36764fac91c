#pragma once
#include "framework/kit/State.h"

namespace bm {

class GlobalGameStateManager;

class GlobalBaseState : public State {
public:
    explicit GlobalBaseState(GlobalGameStateManager& owner) : globalStateManager(&owner) {}

protected:
    GlobalGameStateManager* globalStateManager;
};

// Starts the one load of the game data on its first entry.
class GlobalLoadingDataState : public GlobalBaseState {
public:
    using GlobalBaseState::GlobalBaseState;
    void Enter() override;
    bool isDone = false;
};

class GlobalLoadingSceneState : public GlobalBaseState {
public:
    using GlobalBaseState::GlobalBaseState;
};

// Has the navigation menu recount its badges each time the game becomes idle.
class GlobalIdleState : public GlobalBaseState {
public:
    using GlobalBaseState::GlobalBaseState;
    void Enter() override;
};

// Resumes the onboarding.
class GlobalShowingTutorialState : public GlobalBaseState {
public:
    using GlobalBaseState::GlobalBaseState;
    void Enter() override;
};

class GlobalTLSetUpState : public GlobalBaseState {
public:
    using GlobalBaseState::GlobalBaseState;
};

class GlobalShowingVupoState : public GlobalBaseState {
public:
    using GlobalBaseState::GlobalBaseState;
};

}  // namespace bm
