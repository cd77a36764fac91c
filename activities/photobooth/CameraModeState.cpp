/*
 * Turns touches into camera movement for the photo booth through a small state machine of idle,
 * rotating, panning and zooming gestures. CameraModeState owns the gesture states and steps the
 * current one each frame, then eases the camera rig towards the shoulder offset. Gestures record
 * their starting values in Enter and compute from them in LogicUpdate, so a limit reached mid-drag
 * builds up no error. Idle starts rotating, panning or zooming, and the two-finger gestures can
 * also switch directly to each other.
 */
#include "activities/photobooth/CameraModeState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/photobooth/PhotoboothUI.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ThirdPersonFollow.h"
#include "platform/engine/Time.h"
#include "platform/ui/InterfaceScreen.h"

namespace bm {
namespace {

// At least 1, because the gestures divide by it.
float ScreenWidth() { return static_cast<float>(std::max(1, eng::Screen::width())); }

// The signed way from `from` to `to` around the circle, in (-180, 180].
float ShortestDelta(float from, float to) {
    // From 350 to 10, fmod gives -340, and adding 360 gives 20. From 10 to 350 it is 340, which is
    // over 180 and becomes -20.
    float d = std::fmod(to - from, 360.f);
    if (d < 0.f) d += 360.f;
    return d > 180.f ? d - 360.f : d;
}

// Rotating when the primary pointer is held, else idle: where two-finger gestures end.
void EndTwoFingerGesture(CameraModeState& parent) {
    if (eng::Input::GetPointerHeld()) parent.SubStateMachine.ChangeState(*parent.RotatingState);
    else parent.SubStateMachine.ChangeState(*parent.IdleState);
}

}  // namespace

// ---- Camera tab ------------------------------------------------------------------------------

CameraModeState::CameraModeState(PhotoboothSceneController& controller) : PhotoboothState(controller) {
    // Each gesture keeps a pointer to this object, so it must stay at the same address. The state
    // machine is set up last because it needs the idle state to exist.
    IdleState = std::make_unique<CameraModeIdleState>(*this);
    RotatingState = std::make_unique<CameraModeRotatingState>(*this);
    ZoomingState = std::make_unique<CameraModeZoomingState>(*this);
    PaningState = std::make_unique<CameraModePaningState>(*this);
    SubStateMachine = bm::StateMachine(*IdleState);
}

void CameraModeState::Enter() {
    if (PhotoboothUIController* ui = sceneController->UIController()) {
        ui->ShowCameraTools(true);
        ui->ShowGrid(false);
    }
    // Undoes the sideways shift the item tabs set; LogicUpdate eases the camera back rather than
    // jumping.
    sceneController->cameraShoulderSideOffset = {0.f, 0.f, 0.f};
}

void CameraModeState::Exit() {
    if (PhotoboothUIController* ui = sceneController->UIController()) ui->ShowCameraTools(false);
}

void CameraModeState::LogicUpdate() {
    // The gesture runs before the easing, so a pan made this frame already counts in the offset
    // below.
    if (State* gesture = SubStateMachine.CurrentState()) gesture->LogicUpdate();
    eng::ThirdPersonFollow* follow = sceneController->Lensrig3rdPersonFollow();
    if (follow == nullptr) return;
    const eng::Vector3 wanted = sceneController->cameraShoulderOffsetBase + sceneController->cameraShoulderSideOffset;
    // A frame of 0.03 seconds covers a fifth of the remaining way. The cap stops a frame longer
    // than 0.15 seconds from overshooting.
    const float t = std::min(1.f, eng::Time::DeltaTime() / 0.15f);
    follow->shoulderOffset = follow->shoulderOffset + (wanted - follow->shoulderOffset) * t;
}

void CameraModeState::Lock(bool value) {
    IsLocked = value;
    // Only the idle gesture checks IsLocked, so a drag in progress would carry on if it were not
    // sent back to idle.
    ReturnToIdle();
}

eng::Vector2 CameraModeState::MovingDirection(const eng::Touch& touch) {
    return touch.deltaPosition.Magnitude() > 1e-5f ? touch.deltaPosition.Normalized() : eng::Vector2{};
}

bool CameraModeState::MoveTheSameWay(const eng::Touch& a, const eng::Touch& b) {
    // True when the directions are less than 90 degrees apart. A still finger has a zero
    // direction, so one still finger is enough to make this false.
    return eng::Vector2::Dot(MovingDirection(a), MovingDirection(b)) > 0.f;
}

// ---- Idle ------------------------------------------------------------------------------------

void CameraModeIdleState::LogicUpdate() {
    if (parentState->IsLocked) return;
    if (eng::Input::TouchCount() == 2) {
        const bool sameWay = CameraModeState::MoveTheSameWay(eng::Input::GetTouch(0), eng::Input::GetTouch(1));
        // Two fingers that have not moved yet go to zooming, which passes them on to panning once
        // they move the same way.
        if (sameWay) parentState->SubStateMachine.ChangeState(*parentState->PaningState);
        else parentState->SubStateMachine.ChangeState(*parentState->ZoomingState);
        return;
    }
    if (eng::Input::GetPointerDown()) parentState->SubStateMachine.ChangeState(*parentState->RotatingState);
}

// ---- Rotating --------------------------------------------------------------------------------

bool CameraModeRotatingState::IsTapValid() { return eng::InterfaceScreen::ElementAt(eng::Input::PointerPosition()) == nullptr; }

void CameraModeRotatingState::Enter() {
    startPointer = eng::Input::PointerPosition();
    // Must be read before targetRotation is overwritten below, as it carries the previous drag's
    // target into this one.
    startRotation = targetRotation;
    eng::GameObject* pivot = parentState->Controller()->moveCameraPivot.Get();
    const eng::Vector3 angles = pivot != nullptr ? pivot->transform().localEulerAngles() : eng::Vector3{};
    currentRotation = angles;
    targetRotation = angles;
    screenWidth = ScreenWidth();
}

void CameraModeRotatingState::LogicUpdate() {
    // Sliding onto an interface element or adding a second finger also ends the drag; idle can
    // then pick up the two-finger gesture.
    if (!IsTapValid() || eng::Input::TouchCount() != 1 || !eng::Input::GetPointerHeld()) {
        parentState->SubStateMachine.ChangeState(*parentState->IdleState);
        return;
    }
    const PhotoboothSceneController& c = *parentState->Controller();
    const eng::Vector2 pointer = eng::Input::PointerPosition();
    // On a screen 1080 wide, dragging 270 to the right adds 90 degrees. The vertical axis divides
    // by the width too, so both axes turn at the same rate.
    targetRotation.y = startRotation.y + (pointer.x - startPointer.x) / screenWidth * 360.f;
    targetRotation.x = std::clamp(startRotation.x + (startPointer.y - pointer.y) / screenWidth * 360.f, c.minVerticalRotation,
                                  c.maxVerticalRotation);
    const float t = std::min(1.f, eng::Time::DeltaTime() * 20.f);
    // Easing along the shorter arc matters because the pivot may report 350 where the target says
    // -10: the same angle, so nothing should turn.
    currentRotation.x += ShortestDelta(currentRotation.x, targetRotation.x) * t;
    currentRotation.y += ShortestDelta(currentRotation.y, targetRotation.y) * t;
    if (eng::GameObject* pivot = c.moveCameraPivot.Get())
        pivot->transform().localRotation = eng::Quaternion::Euler(currentRotation.x, currentRotation.y, currentRotation.z);
}

// ---- Panning ---------------------------------------------------------------------------------

void CameraModePaningState::Enter() {
    startPosition = eng::Input::GetTouch(0).position;
    startOffset = parentState->Controller()->cameraShoulderOffsetBase;
    grace = 0.f;
    screenWidth = ScreenWidth();
    eng::Log::Info("Enter paning");
}

void CameraModePaningState::LogicUpdate() {
    if (eng::Input::TouchCount() != 2) {
        EndTwoFingerGesture(*parentState);
        return;
    }
    const eng::Touch a = eng::Input::GetTouch(0);
    if (!CameraModeState::MoveTheSameWay(a, eng::Input::GetTouch(1))) {
        // Fingers must disagree for 0.1 seconds in a row before panning gives way to zooming. At
        // 0.03 seconds a frame, grace goes 0.3, 0.6, 0.9, 1.2 and switches on the fourth; one
        // frame moving the same way resets it.
        grace += eng::Time::DeltaTime() / 0.1f;
        eng::Log::Info("Paning grace " + std::to_string(grace));
        if (grace >= 1.f) parentState->SubStateMachine.ChangeState(*parentState->ZoomingState);
        return;
    }
    grace = 0.f;
    PhotoboothSceneController& c = *parentState->Controller();
    // Only the first finger steers the pan. On a screen 1000 wide, moving it 250 to the left adds
    // 1 to the x offset.
    offset = {(startPosition.x - a.position.x) / screenWidth * 4.f, (startPosition.y - a.position.y) / screenWidth * 4.f};
    c.cameraShoulderOffsetBase.x = std::clamp(startOffset.x + offset.x, c.minPanX, c.maxPanX);
    c.cameraShoulderOffsetBase.y = std::clamp(startOffset.y + offset.y, c.minPanY, c.maxPanY);
}

// ---- Zooming ---------------------------------------------------------------------------------

void CameraModeZoomingState::Enter() {
    first = eng::Input::GetTouch(0);
    second = eng::Input::GetTouch(1);
    startDistance = currentDistance = eng::Vector2::Distance(first.position, second.position);
    const eng::ThirdPersonFollow* follow = parentState->Controller()->Lensrig3rdPersonFollow();
    startCameraDistance = follow != nullptr ? follow->cameraDistance : 0.f;
    distanceOffset = 0.f;
    screenWidth = ScreenWidth();
    eng::Log::Info("Enter zooming");
}

void CameraModeZoomingState::LogicUpdate() {
    if (eng::Input::TouchCount() != 2) {
        EndTwoFingerGesture(*parentState);
        return;
    }
    first = eng::Input::GetTouch(0);
    second = eng::Input::GetTouch(1);
    // Switches at once, with none of the grace that panning allows in the other direction.
    if (CameraModeState::MoveTheSameWay(first, second)) {
        parentState->SubStateMachine.ChangeState(*parentState->PaningState);
        return;
    }
    PhotoboothSceneController& c = *parentState->Controller();
    currentDistance = eng::Vector2::Distance(first.position, second.position);
    // Spreading the fingers by 250 on a screen 1000 wide gives -1, bringing the camera one unit
    // closer; pinching moves it away.
    distanceOffset = (startDistance - currentDistance) / screenWidth * 4.f;
    const float wanted = std::clamp(startCameraDistance + distanceOffset, c.minCameraDistance, c.maxCameraDistance);
    if (eng::ThirdPersonFollow* follow = c.Lensrig3rdPersonFollow())
        follow->cameraDistance += (wanted - follow->cameraDistance) * std::min(1.f, eng::Time::DeltaTime() * 20.f);
}

}  // namespace bm
