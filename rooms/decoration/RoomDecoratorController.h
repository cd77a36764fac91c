#pragma once
#include <memory>
#include <vector>

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "rooms/decoration/DecorationSlots.h"
#include "rooms/layout/RoomLayoutData.h"

namespace bm {

class MainRoomController;
class QuarnDisplay;
class TuftButton;
class RoomDecoratorController;

// The decorator's buttons: the furniture shop and the back button's panel.
class RoomDecoratorUIController : public eng::Component {
public:
    void Init(RoomDecoratorController* decorator) { roomDecoratorController = decorator; }   // nothing calls it
    void ShowUI();
    void HideUI();

    eng::Ref<TuftButton> furnitureShopButton;
    eng::Ref<QuarnDisplay> backButton;
    eng::Ref<RoomDecoratorController> roomDecoratorController;
};

class RoomDecoratorState : public State {
public:
    explicit RoomDecoratorState(RoomDecoratorController& owner) : controller(&owner) {}

protected:
    RoomDecoratorController* controller;
};

class RoomDecoratorStandByState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
    void Enter() override;
};
class RoomDecoratorOpeningState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
    void Enter() override;
};
class RoomDecoratorClosingState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
    void Enter() override;
};
class RoomDecoratorIdleState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
};
class RoomDecoratorSlotSelectedState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
};
class RoomDecoratorSlotSelectedTransitionInState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
    void Enter() override;
};
class RoomDecoratorSlotSelectedTransitionOutState : public RoomDecoratorState {
public:
    using RoomDecoratorState::RoomDecoratorState;
    void Enter() override;
};

// The main room's decoration mode. While the room loads it places the saved background, floor and
// furniture; in decoration mode it shows the slots and selectors, opens the slot popup for the one
// tapped and places, swaps or removes items on the popup's request, keeping the room's local
// layout equal to what stands in the room and saving it after every change.
class RoomDecoratorController : public eng::Component {
public:
    static constexpr const char* SlotPopupName = "DecorationSlotPopup";
    static constexpr float SlotTransitionSeconds = 0.5f;

    // Read-only views.
    eng::GameObject* VirtualCamera() const { return virtualCamera.Get(); }
    RoomDecoratorUIController* UIController() const { return uiController.Get(); }
    MainRoomController* RoomController() const { return roomController.Get(); }
    BackgroundSelectorController* BackgroundSelector() const { return backgroundSelectorController.Get(); }
    FloorSelectorController* FloorSelector() const { return floorSelectorController.Get(); }
    bm::DecorationType SlotDecorationTypeSelected() const { return slotDecorationTypeSelected; }
    DecorationSlotController* SelectedSlot() const { return selectedSlotController.Get(); }
    bm::StateMachine& StateMachine() { return stateMachine; }
    const std::vector<eng::Ref<DecorationSlotController>>& AvailableSlots() const { return availableSlots; }
    const std::vector<eng::Ref<FurnitureItemDecorationModeController>>& InstanciatedFurniture() const { return instanciatedFurniture; }
    bool FinishedInitializing() const { return finishedInitializing; }
    State* StandByState() const { return standByState.get(); }
    State* OpeningState() const { return openingState.get(); }
    State* ClosingState() const { return closingState.get(); }
    State* IdleState() const { return idleState.get(); }
    State* SlotSelectedState() const { return slotSelectedState.get(); }
    State* SlotSelectedTransitionInState() const { return slotSelectedTransitionInState.get(); }
    State* SlotSelectedTransitionOutState() const { return slotSelectedTransitionOutState.get(); }

    void Init(MainRoomController* room);
    // Background, floor, then one piece of furniture per frame from the room's local layout.
    eng::Routine LoadEnumerator();

    void Open();           // from stand-by only
    void Close();          // from idle only; the back button
    // From slot-selected; also from the way in once the popup is up (the popup closed early).
    void UnSelectSlot();
    // In idle only: take the slot or selector and answer true; elsewhere false and nothing changes.
    bool SelectSlot(DecorationSlotController* slot);
    bool SelectBackgroundSelector();
    bool SelectFloorSelector();

    void ShowDecorationSlots();
    void HideDecorationSlots();   // all but the selected slot
    void SaveRoomLayout();

    void InstantiateFurniture(const FurnitureRoomLayoutData& furnitureLayoutData, bool setAsDecorationMode);
    void AssignFurniture(const std::shared_ptr<FurnitureData>& data);
    void RemoveFurnitureFromSelectedSlot();
    void AssignFloor(const std::shared_ptr<FloorData>& floorData);
    void ResetFloor();
    void AssignBackground(const std::shared_ptr<BackgroundData>& background);
    void ResetBackground();
    // In idle or slot-selected: stand-by, then the room leaves for the store.
    void OpenFurnitureStore();

    DecorationSlotController* FindSlot(const std::string& slotID) const;
    bool IsFurniturePlacedInRoom(const FurnitureRoomLayoutData& furnitureLayoutData) const;
    bool IsFurnitureMissingFromList(const FurnitureRoomLayoutData& furnitureLayoutData,
                                    const std::vector<FurnitureRoomLayoutData>& furnitureList) const;
    void EditInstanciatedFurniture(const FurnitureRoomLayoutData& layoutData);

    // Each item's look: in decoration mode or in the room.
    void SetFurnitureDecorationLook(bool decorationLook);

    // The routines the states start; the main room's closing stops them with the load routine.
    eng::Routine OpeningRoutine();
    eng::Routine ClosingRoutine();
    eng::Routine TransitionInRoutine();
    eng::Routine TransitionOutRoutine();
    eng::RoutineHandle loadRoutine;
    eng::RoutineHandle transitionInRoutine;

    eng::Ref<eng::GameObject> furnitureContainer;
    std::vector<eng::Ref<FurnitureItemDecorationModeController>> instanciatedFurniture;
    eng::Ref<eng::GameObject> slotsContainer;
    eng::Ref<eng::GameObject> virtualCamera;   // the decoration overview camera's object
    eng::Ref<RoomDecoratorUIController> uiController;
    eng::Ref<MainRoomController> roomController;
    eng::Ref<FloorController> floorController;
    eng::Ref<BackgroundSelectorController> backgroundSelectorController;
    eng::Ref<FloorSelectorController> floorSelectorController;
    eng::Ref<DecorationSlotController> selectedSlotController;
    bm::DecorationType slotDecorationTypeSelected = bm::DecorationType::None;
    bm::StateMachine stateMachine;
    std::unique_ptr<RoomDecoratorStandByState> standByState;
    std::unique_ptr<RoomDecoratorOpeningState> openingState;
    std::unique_ptr<RoomDecoratorClosingState> closingState;
    std::unique_ptr<RoomDecoratorIdleState> idleState;
    std::unique_ptr<RoomDecoratorSlotSelectedState> slotSelectedState;
    std::unique_ptr<RoomDecoratorSlotSelectedTransitionInState> slotSelectedTransitionInState;
    std::unique_ptr<RoomDecoratorSlotSelectedTransitionOutState> slotSelectedTransitionOutState;
    std::vector<eng::Ref<DecorationSlotController>> availableSlots;
    bool finishedInitializing = false;
    bool popupPresented = false;   // the way in has put the slot popup up

protected:
    void Update() override;   // the back key

private:
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }
    // Takes the item out of the room: its decoration part leaves the list and its instance goes.
    void DropItem(FurnitureItemController& item);
    void RemoveLocalEntries(const std::string& furnitureUniqueID);
};

}  // namespace bm
