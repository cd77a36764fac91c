#pragma once
#include <memory>

#include "activities/photobooth/PhotoboothSceneController.h"
#include "framework/kit/StateMachine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace bm {

class CameraModeState;

// The camera's gesture when no finger drives it; it starts the others.
class CameraModeIdleState : public State {
public:
    explicit CameraModeIdleState(CameraModeState& parent) : parentState(&parent) {}
    void LogicUpdate() override;

protected:
    CameraModeState* parentState;
};

// One finger orbits the camera: a screen width of drag is a whole turn.
class CameraModeRotatingState : public CameraModeIdleState {
public:
    using CameraModeIdleState::CameraModeIdleState;
    void Enter() override;
    void LogicUpdate() override;
    // False when an element of the interface lies under the pointer.
    static bool IsTapValid();

    eng::Vector3 CurrentRotation() const { return currentRotation; }
    eng::Vector3 TargetRotation() const { return targetRotation; }

private:
    eng::Vector2 startPointer;
    eng::Vector3 currentRotation;
    eng::Vector3 targetRotation;   // kept after the drag: the next drag starts from it
    eng::Vector3 startRotation;
    float screenWidth = 1.f;
};

// Two fingers moving the same way pan the camera's shoulder offset.
class CameraModePaningState : public CameraModeIdleState {
public:
    using CameraModeIdleState::CameraModeIdleState;
    void Enter() override;
    void LogicUpdate() override;

private:
    eng::Vector2 startPosition;
    eng::Vector3 startOffset;
    eng::Vector2 offset;
    float screenWidth = 1.f;
    float grace = 0.f;   // time spent moving against each other, in tenths of a second
};

// Two fingers moving apart or together zoom the camera.
class CameraModeZoomingState : public CameraModeIdleState {
public:
    using CameraModeIdleState::CameraModeIdleState;
    void Enter() override;
    void LogicUpdate() override;

private:
    eng::Touch first;
    eng::Touch second;
    float startDistance = 0.f;
    float currentDistance = 0.f;
    float startCameraDistance = 0.f;
    float distanceOffset = 0.f;
    float screenWidth = 1.f;
};

// The camera tab: the shutter, the frame and the gesture hints. Its per-frame step runs the
// gestures and eases the camera's shoulder offset; every tab runs it.
class CameraModeState : public PhotoboothState {
public:
    explicit CameraModeState(PhotoboothSceneController& controller);

    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    // While locked no gesture starts; either way the gesture in progress ends.
    void Lock(bool value);
    void ReturnToIdle() { SubStateMachine.ChangeState(*IdleState); }

    // Movement since the last frame, of length 1 (zero for 1e-5 or less).
    static eng::Vector2 MovingDirection(const eng::Touch& touch);
    // Two still fingers count as moving against each other.
    static bool MoveTheSameWay(const eng::Touch& a, const eng::Touch& b);

    PhotoboothSceneController* Controller() const { return sceneController; }

    bm::StateMachine SubStateMachine;
    std::unique_ptr<CameraModeIdleState> IdleState;
    std::unique_ptr<CameraModeRotatingState> RotatingState;
    std::unique_ptr<CameraModeZoomingState> ZoomingState;
    std::unique_ptr<CameraModePaningState> PaningState;
    bool IsLocked = false;
};

}  // namespace bm
