#pragma once
#include "framework/kit/State.h"

namespace bm {

class DressUpStoreController;

// A state of the dress-up store; only loading, opening, idle, reload slider and closing act on entry.
class DressUpStoreState : public State {
public:
    explicit DressUpStoreState(DressUpStoreController& controller) : sceneController(&controller) {}

protected:
    DressUpStoreController* sceneController;
};

class DressUpStoreLoadingState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
    void Enter() override;   // the load routine and the shop music
};
class DressUpStoreOpeningState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
    void Enter() override;
};
class DressUpStoreIdleState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
    void Enter() override;   // the currency bar and the store's interface shown
};
class DressUpStoreReloadSliderState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
    void Enter() override;   // restocks the focused slider
};
class DressUpStoreClosingState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
    void Enter() override;
};
class DressUpStoreShowingTutorialState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
};
class DressUpStoreShowingPopupState : public DressUpStoreState {
public:
    using DressUpStoreState::DressUpStoreState;
};

}  // namespace bm
