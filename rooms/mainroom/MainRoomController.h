#pragma once
#include <memory>

#include "framework/kit/State.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "rooms/layout/RoomLayoutData.h"
#include "shell/navigation/SceneController.h"

namespace bm {

class MainRoomController;
class RoomDecoratorController;
class QuarnButton;
class QuarnDisplay;
class PartnerController;

// The room's reward bubble as the room drives it: its saved state read while loading, started on
// opening.
class RoomBubbleReward {
public:
    virtual ~RoomBubbleReward() = default;
    virtual void LoadData() = 0;
    virtual void Init() = 0;
};

// The room's action buttons and their "new" badges.
class MainRoomUIController : public eng::Component {
public:
    void Init(MainRoomController* room);
    // The dress-up badge: the new-item count when above 0, else the newly unlocked subcategories.
    void CheckNewDressUpContent();
    void CheckNewFurnitureContent();   // left for binding
    void ShowAlwaysVisibleUI();        // currency bar and HUD
    void HideAlwaysVisibleUI();
    void ShowOnlyIdleUI();             // navigation, daily tasks and the action buttons
    void HideOnlyIdleUI();

    eng::Ref<QuarnDisplay> actionButtonsDisplay;
    eng::Ref<QuarnButton> decorateButton;
    eng::Ref<QuarnButton> dressUpButton;
    eng::Ref<MainRoomController> roomController;
};

class RoomState : public State {
public:
    explicit RoomState(MainRoomController& owner) : controller(&owner) {}

protected:
    MainRoomController* controller;
};

class RoomLoadingState : public RoomState {
public:
    using RoomState::RoomState;
    void Enter() override;
};
class RoomOpeningState : public RoomState {
public:
    using RoomState::RoomState;
    void Enter() override;
};
class RoomIdleState : public RoomState {
public:
    using RoomState::RoomState;
    void Enter() override;
};
class RoomClosingState : public RoomState {
public:
    using RoomState::RoomState;
    void Enter() override;
};
class RoomDecorationModeState : public RoomState {
public:
    using RoomState::RoomState;
    void Enter() override;
};

// The scene "MainRoom", the partner's home and the game's default scene: loading rebuilds the
// room from the saved layout or the room's defaults, opening shows the room's interface, idle is
// ordinary play, decoration mode hands control to the decorator.
class MainRoomController : public SceneController {
public:
    static constexpr const char* DressUpScene = "DressUp";
    static constexpr const char* DressUpStoreScene = "DressUpStore";
    static constexpr const char* FurnitureStoreScene = "FurnitureStore";
    static constexpr const char* QuitPopupName = "QuitPopup";
    static constexpr float RewardsClosedWait = 1.f;

    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingTutorialState() override;   // the room has none: throws
    State* ShowingPopupState() override { return showingPopupState.get(); }
    State* DecorationModeState() const { return decorationModeState.get(); }

    RoomDecoratorController* RoomDecorator() const { return roomDecorator.Get(); }
    MainRoomUIController* UIController() const { return uiController.Get(); }
    RoomBubbleReward* BubbleTapReward() const { return bubbleTapReward; }
    const RoomData& Room() const { return roomData; }
    RoomLayoutData& LocalRoomLayoutData() { return localRoomLayoutData; }
    RoomLayoutData& SavedRoomLayoutData() { return savedRoomLayoutData; }
    bool IsIdle() const { return InState(idleState.get()); }

    void Init() override;
    void OnStartLevelUp() override;
    void OnEndLevelUp() override;
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override;
    void OnCloseIAPPopup() override;
    void TryClose() override;

    void EnterDecorationMode();
    void ChangeToIdleMode();
    void OpenDressUp();
    void OpenDressUpStore();
    void OpenFurnitureStore();

    // The states' routines, started on this controller.
    eng::Routine LoadingRoutine();
    eng::Routine OpeningRoutine();
    eng::Routine DecorationModeRoutine();
    eng::Routine ClosingRoutine();
    eng::Routine RewardsClosedRoutine();

    // The partner, when the registry holds one.
    static PartnerController* Partner();

    eng::Ref<RoomDecoratorController> roomDecorator;
    eng::Ref<MainRoomUIController> uiController;
    RoomBubbleReward* bubbleTapReward = nullptr;
    RoomData roomData;
    RoomLayoutData localRoomLayoutData;
    RoomLayoutData savedRoomLayoutData;

protected:
    void CloseSceneController() override;

private:
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }

    std::unique_ptr<RoomOpeningState> openingState;
    std::unique_ptr<RoomClosingState> closingState;
    std::unique_ptr<RoomLoadingState> loadingState;
    std::unique_ptr<RoomIdleState> idleState;
    std::unique_ptr<RoomState> showingPopupState;
    std::unique_ptr<RoomDecorationModeState> decorationModeState;
};

// Builds the main room scene's objects from "scenes/MainRoom".
void BuildMainRoomScene();

}  // namespace bm
