#pragma once
#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rig.h"

namespace bm {

class FaceAnimatorController;
class RigController;

// A state of the look-at rig; the base itself is the machine's first, empty state.
class RigControllerState : public State {
public:
    explicit RigControllerState(RigController& rig) : rigController(rig) {}

protected:
    RigController& rigController;
};

// The torso eases back and the pupils centre.
class RigControllerIdleState : public RigControllerState {
public:
    using RigControllerState::RigControllerState;
    void Enter() override;
    void LateUpdate() override;
};

// The look-at target follows the finger; half a second without a request returns to idle.
class RigControllerLookAtState : public RigControllerState {
public:
    using RigControllerState::RigControllerState;
    void Enter() override;
    void LogicUpdate() override;
    void LateUpdate() override;
    void Ping();
    float Inactivity() const { return inactivityLerp; }

private:
    float inactivityLerp = 0.f;
};

// Makes the partner's torso, head and eyes follow the player's finger: a look-at target eases
// toward the touched point, the torso constraint weight rises while the player touches, and the
// pupils are offset toward the target.
class RigController : public eng::Component {
public:
    static constexpr float kIdleAfterSeconds = 0.5f;
    static constexpr float kEffectPingSeconds = 0.1f;

    eng::Ref<eng::Rig> torsoRig;
    eng::Ref<eng::GameObject> lookAtTransform;
    eng::Ref<eng::GameObject> leftEyeOriginTransform, rightEyeOriginTransform;
    eng::Ref<eng::GameObject> lookAtParticlePivotTransform;
    eng::Ref<eng::ParticleSystem> lookAtParticleSystem;
    eng::Ref<FaceAnimatorController> faceAnimatorController;
    eng::Ref<eng::GameObject> headBone;   // the partner's head bone; the effect starts above it

    RigController();

    bool IsActive() const { return isActive; }
    // Activating an inactive rig puts it into its idle state first.
    void SetIsActive(bool value);
    eng::Vector3 TargetPosition() const { return targetPosition; }
    float torsoRigWeight() const { return torsoWeight; }
    bool IsLooking() const { return stateMachine.CurrentState() == &lookAtState; }
    const State* CurrentState() const { return stateMachine.CurrentState(); }
    const RigControllerIdleState& IdleState() const { return idleState; }
    const RigControllerLookAtState& LookAtState() const { return lookAtState; }

    // Only while active: the target moves to the point at depth -1.
    void LookAt(eng::Vector3 point);

protected:
    void Start() override;

private:
    friend class RigControllerIdleState;
    friend class RigControllerLookAtState;
    void Update() override;
    void LateUpdate() override;
    void EaseTorsoTo(float goal);
    void PlayLookAtEffect(eng::Vector3 point);
    void WritePupils();

    RigControllerState baseState;
    RigControllerIdleState idleState;
    RigControllerLookAtState lookAtState;
    StateMachine stateMachine;
    eng::Camera* mainCamera = nullptr;
    float torsoWeight = 0.f;
    bool isActive = false;
    eng::Vector3 targetPosition;
};

}  // namespace bm
