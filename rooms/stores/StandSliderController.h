#pragma once
#include <memory>
#include <vector>

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace bm {

class BaseSliderStoreController;
class BaseStandController;
class StandSliderController;

// One step of the shelf gesture.
class StandSliderState : public State {
public:
    StandSliderState(BaseSliderStoreController* store, StandSliderController& slider)
        : store(store), sliderController(&slider) {}

protected:
    BaseSliderStoreController* store;
    StandSliderController* sliderController;
};

class StandSliderIdleState : public StandSliderState {
public:
    using StandSliderState::StandSliderState;
    void LogicUpdate() override;
};

// The finger drags the shelf; a press that barely moves stays a tap on the stand under it.
class StandSliderSlidingState : public StandSliderState {
public:
    // Moving further than this between two frames makes the press a drag.
    static constexpr float TapMoveThreshold = 0.015f;
    static constexpr float StandRayLength = 100.f;

    using StandSliderState::StandSliderState;
    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;

    eng::Vector3 parsedMousePosition;
    eng::Vector3 worldPivotInputPosition;
    eng::Vector3 worldInputPosition;
    eng::Vector3 startPosition;
    float previousXInputPosition = 0.f;
    float lastXInputPosition = 0.f;
    float speedGraceTimer = 0.f;
    float distance = 0.f;
    eng::Ref<BaseStandController> standCandidate;
    bool shouldTap = false;
};

// The shelf keeps its release speed and slows down.
class StandSliderInertiaState : public StandSliderState {
public:
    using StandSliderState::StandSliderState;
    void LogicUpdate() override;
};

// The shelf eases until one stand sits at the centre.
class StandSliderSnappingState : public StandSliderState {
public:
    static constexpr float TapSnapDuration = 0.25f;
    static constexpr float DragSnapDuration = 0.125f;

    using StandSliderState::StandSliderState;
    void Enter() override;
    void LogicUpdate() override;

    eng::Ref<BaseStandController> standToSnap;
    eng::Vector3 startPosition;
    eng::Vector3 targetPosition;
    float lerp = 0.f;
    float snapDuration = DragSnapDuration;
};

// The shelf of a slider store: its stands in a row along the world x axis under one transform
// that the player drags. A drag carries on with inertia and ends with one stand centred; a press
// that does not move is a tap on the stand under the finger.
class StandSliderController : public eng::Component {
public:
    int defaultStandFocusIndex = 0;
    int standLayerMask = 0;
    eng::Transform* sliderTransform = nullptr;   // set in the scene
    float maxSpeed = 10.f;
    float snappingSpeedThreshold = 0.75f;
    float deceleration = 2.5f;
    // Inertia ends when the shelf would leave -maxXPosition .. -minXPosition: the shelf sits at
    // minus the x of the stand it centres.
    float minXPosition = 0.f;
    float maxXPosition = 5.f;   // standPosOffset * (stands - 1) once stands are set
    float speedGraceTime = 0.1f;
    float standPosOffset = 1.5f;
    bool interactable = true;

    std::vector<eng::Ref<BaseStandController>> stands;
    eng::Ref<BaseSliderStoreController> storeController;
    eng::Ref<BaseStandController> selectedStand;
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<BaseStandController> standToSnap;
    float speed = 0.f;
    bool pressed = false;
    std::unique_ptr<StateMachine> sliderStateMachine;
    std::unique_ptr<StandSliderIdleState> sliderIdleState;
    std::unique_ptr<StandSliderSlidingState> sliderSlidingState;
    std::unique_ptr<StandSliderInertiaState> sliderInertiaState;
    std::unique_ptr<StandSliderSnappingState> sliderSnappingState;
    bool isFocused = false;

    int StandLayerMask() const { return standLayerMask; }
    eng::Transform* SliderTransform() const { return sliderTransform; }
    float MaxSpeed() const { return maxSpeed; }
    float SnappingSpeedThreshold() const { return snappingSpeedThreshold; }
    float Deceleration() const { return deceleration; }
    float MinXPosition() const { return minXPosition; }
    float MaxXPosition() const { return maxXPosition; }
    float SpeedGraceTime() const { return speedGraceTime; }
    float StandPosOffset() const { return standPosOffset; }
    const std::vector<eng::Ref<BaseStandController>>& Stands() const { return stands; }
    BaseStandController* SelectedStand() const { return selectedStand.Get(); }
    eng::Camera* MainCamera() const { return mainCamera.Get(); }
    bool Pressed() const { return pressed; }
    StateMachine* SliderStateMachine() const { return sliderStateMachine.get(); }
    StandSliderIdleState* SliderIdleState() const { return sliderIdleState.get(); }
    StandSliderSlidingState* SliderSlidingState() const { return sliderSlidingState.get(); }
    StandSliderInertiaState* SliderInertiaState() const { return sliderInertiaState.get(); }
    StandSliderSnappingState* SliderSnappingState() const { return sliderSnappingState.get(); }
    bool IsFocused() const { return isFocused; }

    virtual void Init(BaseSliderStoreController* storeController);

protected:
    // Reads the pointer and runs the current state's input and logic steps.
    void Update() override;

public:
    virtual void FocusSlider(bool focus);
    // Destroys every stand's object; the list empties at the end of the frame.
    virtual eng::Routine ClearSlider();
    // Lays the active stands out standPosOffset apart from x = 0 and centres the default stand.
    virtual void SetSliderStands(std::vector<eng::Ref<BaseStandController>> standsInSlider);
    virtual void SetSelectedStand(BaseStandController* stand);
    virtual void SelectedStandPruchased();
    virtual void UpdateSelectedStand();
    virtual void UnlockStands();

    // A press counts only when it began outside every interface element.
    bool IsTapValid() const;
    bool ContainsStands() const { return !stands.empty(); }
};

}  // namespace bm
