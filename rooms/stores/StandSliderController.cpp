/*
 * Turns pointer presses into the motion of a shelf of stands. Update latches the press and runs
 * the state machine: idle goes to sliding while the pointer is held, release goes to snapping
 * after a tap on a stand or to inertia otherwise, inertia ends in snapping, and snapping returns
 * to idle. A new press leads from each of the others back to sliding. The states share speed and
 * standToSnap through the controller. Stands keep fixed places in the shelf's own space, so
 * centring one means moving the shelf to minus its local x.
 */
#include "rooms/stores/StandSliderController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiRaycast.h"
#include "rooms/stores/BaseSliderStoreController.h"
#include "rooms/stores/BaseStandController.h"

namespace bm {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// Without a shelf transform this gives zero and MoveShelf does nothing, so the states can run
// without testing for one.
eng::Vector3 ShelfPosition(const StandSliderController& slider) {
    eng::Transform* shelf = slider.SliderTransform();
    return shelf != nullptr ? shelf->position() : eng::Vector3::zero();
}

void MoveShelf(const StandSliderController& slider, eng::Vector3 position) {
    if (eng::Transform* shelf = slider.SliderTransform()) shelf->SetPosition(position);
}

// The pointer in world space at `depth` along the camera's view; the camera itself without one.
eng::Vector3 PointerInWorld(const StandSliderController& slider, float depth) {
    const eng::Vector2 pointer = eng::Input::PointerPosition();
    eng::Camera* camera = slider.MainCamera();
    return camera != nullptr ? camera->ScreenToWorldPoint({pointer.x, pointer.y, depth}) : eng::Vector3::zero();
}

float CameraZ(const StandSliderController& slider) {
    eng::Camera* camera = slider.MainCamera();
    return camera != nullptr ? camera->transform().position().z : 0.f;
}

}  // namespace

void StandSliderIdleState::LogicUpdate() {
    if (sliderController->Pressed()) sliderController->SliderStateMachine()->ChangeState(*sliderController->SliderSlidingState());
}

// Records where the press began; LogicUpdate measures the whole drag from these values. It also
// drops the last snap target, which would otherwise be snapped to again.
void StandSliderSlidingState::Enter() {
    StandSliderController& slider = *sliderController;
    const eng::Vector2 pointer = eng::Input::PointerPosition();
    // The depth reaches the plane z = 0 from the camera: a camera at z -10 gives a depth of 10.
    parsedMousePosition = {pointer.x, pointer.y, -CameraZ(slider)};
    worldPivotInputPosition = PointerInWorld(slider, parsedMousePosition.z);
    worldInputPosition = worldPivotInputPosition;
    startPosition = ShelfPosition(slider);
    standCandidate.Reset();
    slider.standToSnap.Reset();
    shouldTap = false;
    if (eng::Camera* camera = slider.MainCamera()) {
        const eng::Ray ray = camera->ScreenPointToRay(pointer);
        if (auto hit = eng::Physics::Raycast(ray, StandRayLength, slider.StandLayerMask())) {
            eng::GameObject* hitObject = hit->collider->gameObject();
            BaseStandController* stand = hitObject->GetComponent<BaseStandController>();
            // The collider may sit on a child of the stand, so the parents are searched when the
            // hit object has no stand itself.
            standCandidate = stand != nullptr ? stand : hitObject->GetComponentInParent<BaseStandController>();
            shouldTap = static_cast<bool>(standCandidate);
        }
    }
    slider.speed = 0.f;
    speedGraceTimer = 0.f;
    distance = 0.f;
    // Both start at the pivot, so a pointer that has not moved yet counts as still and gives no
    // speed.
    previousXInputPosition = lastXInputPosition = worldPivotInputPosition.x;
}

void StandSliderSlidingState::HandleInput() {
    const float sliderZ = sliderController->transform().position().z;
    worldInputPosition = PointerInWorld(*sliderController, sliderZ - CameraZ(*sliderController));
}

void StandSliderSlidingState::LogicUpdate() {
    StandSliderController& slider = *sliderController;
    // On release a press that stayed a tap centres its stand. A drag clears the target instead, so
    // that snapping looks for the nearest stand once inertia has ended.
    if (!slider.Pressed()) {
        if (standCandidate && shouldTap) {
            slider.standToSnap = standCandidate;
            slider.SliderStateMachine()->ChangeState(*slider.SliderSnappingState());
        } else {
            slider.standToSnap.Reset();
            slider.SliderStateMachine()->ChangeState(*slider.SliderInertiaState());
        }
        return;
    }
    const float dt = eng::Time::DeltaTime();
    const float inputX = worldInputPosition.x;
    if (inputX != lastXInputPosition) {
        previousXInputPosition = lastXInputPosition;
        distance = inputX - previousXInputPosition;
        lastXInputPosition = inputX;
        speedGraceTimer = 0.f;
        // A zero frame time keeps the old speed instead of dividing by it. A step of 0.2 in 0.02 s
        // gives a speed of 10, then limited to MaxSpeed in either direction.
        if (dt > 0.f) slider.speed = std::clamp(distance / dt, -slider.MaxSpeed(), slider.MaxSpeed());
        if (std::fabs(distance) > TapMoveThreshold) {
            shouldTap = false;
            // Clearing the stand's own flag makes its OnTap ignore the coming release, so dragging
            // the shelf by a stand opens no popup.
            if (BaseStandController* candidate = standCandidate.Get()) candidate->SetFirstTapped(false);
        }
    } else {
        // A pointer that pauses for less than the grace time keeps its speed, so a flick still
        // glides if the last frames before release saw no movement.
        speedGraceTimer += dt;
        if (speedGraceTimer >= slider.SpeedGraceTime()) {
            lastXInputPosition = inputX;
            slider.speed = 0.f;
        }
    }
    // Placed from the start of the press rather than by adding steps, so no error builds up: a
    // start of -4, a pivot of 1 and a pointer at 2.5 put the shelf at -2.5.
    MoveShelf(slider, {startPosition.x + (inputX - worldPivotInputPosition.x), startPosition.y, startPosition.z});
}

void StandSliderInertiaState::LogicUpdate() {
    StandSliderController& slider = *sliderController;
    const float dt = eng::Time::DeltaTime();
    // Takes off a share of the speed each frame: 10 with a frame of 0.02 s and a deceleration of 5
    // loses a tenth and becomes 9. The clamp stops a long frame from reversing the direction.
    slider.speed -= slider.speed * Clamp01(dt * slider.Deceleration());
    if (slider.Pressed()) {
        slider.SliderStateMachine()->ChangeState(*slider.SliderSlidingState());
        return;
    }
    if (std::fabs(slider.speed) < slider.SnappingSpeedThreshold()) {
        slider.SliderStateMachine()->ChangeState(*slider.SliderSnappingState());
        return;
    }
    eng::Vector3 position = ShelfPosition(slider);
    const float next = position.x + slider.speed * dt;
    // The shelf sits at minus the centred stand's x: its range runs from -max to -min.
    if (next < -slider.MaxXPosition() || next > -slider.MinXPosition()) {
        slider.SliderStateMachine()->ChangeState(*slider.SliderSnappingState());
        return;
    }
    position.x = next;
    MoveShelf(slider, position);
}

// A stand left by a tap is used as it is; otherwise the active stand closest to world x 0 is
// chosen. With no stand at all the target equals the start, and the shelf stays where it is until
// the state ends.
void StandSliderSnappingState::Enter() {
    StandSliderController& slider = *sliderController;
    slider.speed = 0.f;
    lerp = 0.f;
    standToSnap = slider.standToSnap;
    if (standToSnap) {
        snapDuration = TapSnapDuration;
    } else {
        snapDuration = DragSnapDuration;
        float nearest = std::numeric_limits<float>::infinity();
        for (const eng::Ref<BaseStandController>& stand : slider.Stands()) {
            // Hidden stands are passed over, or the shelf could come to rest on an empty place.
            if (!stand || !stand->gameObject()->ActiveInHierarchy()) continue;
            const float x = std::fabs(stand->transform().position().x);
            if (x < nearest) {
                nearest = x;
                standToSnap = stand;
            }
        }
    }
    startPosition = ShelfPosition(slider);
    targetPosition = startPosition;
    if (BaseStandController* target = standToSnap.Get()) targetPosition.x = -target->transform().localPosition.x;
}

// Eases from start to target over snapDuration. The position is set before lerp advances, so the
// first update holds the start and the exact target is set on the update after lerp reaches 1.
void StandSliderSnappingState::LogicUpdate() {
    StandSliderController& slider = *sliderController;
    lerp = Clamp01(lerp);
    if (slider.Pressed()) {
        slider.SliderStateMachine()->ChangeState(*slider.SliderSlidingState());
        return;
    }
    if (lerp >= 1.f) {
        // The last eased step stops short of the target; the stand ends exactly at the centre.
        MoveShelf(slider, targetPosition);
        slider.SliderStateMachine()->ChangeState(*slider.SliderIdleState());
        return;
    }
    // A quarter sine wave starts fast and slows into the target: halfway through the time, t is
    // about 0.71.
    const float t = Clamp01(std::sin(lerp * std::numbers::pi_v<float> / 2.f));
    MoveShelf(slider, startPosition + (targetPosition - startPosition) * t);
    lerp += eng::Time::DeltaTime() / snapDuration;
}

// The states are built before the machine because it starts from the idle one. Until this has run,
// Update returns before reading input.
void StandSliderController::Init(BaseSliderStoreController* store) {
    storeController = store;
    sliderIdleState = std::make_unique<StandSliderIdleState>(store, *this);
    sliderSlidingState = std::make_unique<StandSliderSlidingState>(store, *this);
    sliderInertiaState = std::make_unique<StandSliderInertiaState>(store, *this);
    sliderSnappingState = std::make_unique<StandSliderSnappingState>(store, *this);
    sliderStateMachine = std::make_unique<StateMachine>(*sliderIdleState);
}

void StandSliderController::Update() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    if (!sliderStateMachine || !isFocused || !interactable) return;
    // A press counts only if it began off the interface, and it then holds until release even if
    // the pointer moves over a button. Release is tested second, so a press and release in one
    // frame ends as not pressed.
    if (eng::Input::GetPointerDown()) pressed = IsTapValid();
    if (eng::Input::GetPointerUp()) pressed = false;
    sliderStateMachine->InputAndLogicUpdate();
}

bool StandSliderController::IsTapValid() const { return !eng::UiRaycast::IsPointerOverUi(eng::Input::PointerPosition()); }

// An unchanged value returns early, so the stands do not replay their pop effect.
void StandSliderController::FocusSlider(bool focus) {
    if (focus == isFocused) return;
    isFocused = focus;
    for (const eng::Ref<BaseStandController>& stand : stands) {
        if (!stand) continue;
        if (focus)
            stand->Show();
        else
            stand->Hide();
    }
}

// The list is emptied only at the end of the frame. Wait for this routine before calling
// SetSliderStands, or the late clear would wipe the new stands.
eng::Routine StandSliderController::ClearSlider() {
    selectedStand.Reset();
    for (const eng::Ref<BaseStandController>& stand : stands)
        if (stand) eng::Destroy(stand->gameObject());
    co_await eng::WaitForEndOfFrame{};
    stands.clear();
}

// Stands are placed along the shelf in its own space, so a restock while the shelf is moved lays
// them out the same way as the first time.
void StandSliderController::SetSliderStands(std::vector<eng::Ref<BaseStandController>> standsInSlider) {
    stands.clear();
    stands = std::move(standsInSlider);
    int slot = 0;
    for (const eng::Ref<BaseStandController>& stand : stands) {
        // Inactive stands take no slot, so no gap is left: with an offset of 3 and the second of
        // three stands inactive, the others sit at 0 and 3.
        if (!stand || !stand->gameObject()->ActiveSelf()) continue;
        stand->transform().localPosition.x = standPosOffset * static_cast<float>(slot++);
    }
    // Five stands at an offset of 3 give 12, so the shelf can travel down to -12. The size becomes
    // an int before the subtraction, so an empty list does not wrap round to a huge number.
    maxXPosition = standPosOffset * static_cast<float>(static_cast<int>(stands.size()) - 1);
    // An index outside the list leaves both the selection and the shelf untouched. With an offset
    // of 3 and all stands active, index 2 puts the shelf at x -6.
    if (defaultStandFocusIndex >= 0 && defaultStandFocusIndex < static_cast<int>(stands.size())) {
        selectedStand = stands[static_cast<size_t>(defaultStandFocusIndex)];
        if (selectedStand && sliderTransform) {
            eng::Vector3 position = sliderTransform->position();
            position.x = -selectedStand->transform().localPosition.x;
            sliderTransform->SetPosition(position);
        }
    }
}

void StandSliderController::SetSelectedStand(BaseStandController* stand) { selectedStand = stand; }

// Goes through ItemPurchased, which refreshes a frame later, whereas UpdateSelectedStand refreshes
// at once. Both do nothing when no stand is selected.
void StandSliderController::SelectedStandPruchased() {
    if (BaseStandController* stand = selectedStand.Get()) stand->ItemPurchased();
}

void StandSliderController::UpdateSelectedStand() {
    if (BaseStandController* stand = selectedStand.Get()) stand->UpdateStand();
}

void StandSliderController::UnlockStands() {
    for (const eng::Ref<BaseStandController>& stand : stands)
        if (stand) stand->UnlockStand();
}

}  // namespace bm
