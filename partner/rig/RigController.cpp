/*
 * Runs a small state machine that makes a rig look at a requested point and relax when requests
 * stop. LookAt stores the target and enters or pings the look-at state; Update moves the look-at
 * object toward it and counts the time since the last request. LateUpdate eases the torso weight
 * and, while looking, writes the pupil offsets. The states hold no rig data of their own beyond
 * that timer: they work on the controller's target, weight and references.
 */
#include "partner/rig/RigController.h"

#include <algorithm>
#include <cmath>

#include "partner/bubble/FaceAnimatorController.h"
#include "platform/engine/Time.h"

namespace bm {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Signed angle in degrees from `from` to `to`, measured about `axis`.
float SignedAngle(eng::Vector3 from, eng::Vector3 to, eng::Vector3 axis) {
    const float fromLength = from.Magnitude();
    const float toLength = to.Magnitude();
    if (fromLength <= 1e-6f || toLength <= 1e-6f) return 0.f;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(eng::Vector3::Dot(from, to) / (fromLength * toLength), -1.f, 1.f);
    const float angle = std::acos(cosine) * eng::Quaternion::kRadToDeg;
    return eng::Vector3::Dot(axis, eng::Vector3::Cross(from, to)) < 0.f ? -angle : angle;
}

}  // namespace

// ---- states ----

void RigControllerIdleState::Enter() {
    if (FaceAnimatorController* relay = rigController.faceAnimatorController.Get())
        relay->SetPupilsLookAtOffset({0.f, 0.f}, {0.f, 0.f});
}

void RigControllerIdleState::LateUpdate() { rigController.EaseTorsoTo(0.f); }

void RigControllerLookAtState::Enter() {
    inactivityLerp = 0.f;
    rigController.PlayLookAtEffect(rigController.targetPosition);
}

void RigControllerLookAtState::Ping() {
    // The effect replays only after a pause in the requests. Calls 0.016 s apart leave it alone,
    // while a gap of 0.2 s plays it again.
    if (inactivityLerp > RigController::kEffectPingSeconds) rigController.PlayLookAtEffect(rigController.targetPosition);
    inactivityLerp = 0.f;
}

void RigControllerLookAtState::LogicUpdate() {
    const float dt = eng::Time::DeltaTime();
    inactivityLerp += dt;
    if (inactivityLerp >= RigController::kIdleAfterSeconds) {
        rigController.stateMachine.ChangeState(rigController.idleState);
        // The state has already changed, so the target must not be moved for this one any more.
        return;
    }
    if (eng::GameObject* target = rigController.lookAtTransform.Get()) {
        eng::Transform& t = target->transform();
        // At 60 frames per second this closes a third of the distance; a frame of 0.05 s or more
        // lands on the target.
        t.SetPosition(eng::Vector3::Lerp(t.position(), rigController.targetPosition, Clamp01(dt / 0.05f)));
    }
}

void RigControllerLookAtState::LateUpdate() {
    rigController.EaseTorsoTo(1.f);
    rigController.WritePupils();
}

// ---- the rig ----

RigController::RigController() : baseState(*this), idleState(*this), lookAtState(*this), stateMachine(baseState) {}

void RigController::Start() {
    stateMachine.ChangeState(idleState);
    mainCamera = eng::Camera::main();
}

// Deactivating does not stop a look in progress: LookAt is refused from then on, so the look-at
// state times out by itself and the torso eases back.
void RigController::SetIsActive(bool value) {
    if (value && !isActive) stateMachine.ChangeState(idleState);
    isActive = value;
}

void RigController::LookAt(eng::Vector3 point) {
    if (!isActive) return;
    // Set before the state is touched, because entering or pinging the look-at state aims the
    // effect at this position.
    targetPosition = {point.x, point.y, -1.f};
    if (stateMachine.CurrentState() == &lookAtState) lookAtState.Ping();
    else stateMachine.ChangeState(lookAtState);
}

void RigController::Update() {
    if (State* state = stateMachine.CurrentState()) state->LogicUpdate();
}

void RigController::LateUpdate() {
    if (State* state = stateMachine.CurrentState()) state->LateUpdate();
}

void RigController::EaseTorsoTo(float goal) {
    // A frame of 1/60 s closes a ninth of the gap, and the clamp limits a long frame to reaching
    // the goal exactly.
    torsoWeight += (goal - torsoWeight) * Clamp01(eng::Time::DeltaTime() / 0.15f);
    if (eng::Rig* rig = torsoRig.Get()) rig->weight = torsoWeight;
}

void RigController::WritePupils() {
    FaceAnimatorController* relay = faceAnimatorController.Get();
    eng::GameObject* target = lookAtTransform.Get();
    eng::GameObject* leftEye = leftEyeOriginTransform.Get();
    eng::GameObject* rightEye = rightEyeOriginTransform.Get();
    if (relay == nullptr || target == nullptr || leftEye == nullptr || rightEye == nullptr) return;
    // Both eyes sit under one parent; the target is taken into that parent's space.
    eng::GameObject* parent = leftEye->Parent();
    const eng::Vector3 p =
        parent != nullptr ? parent->transform().InverseTransformPoint(target->transform().position()) : target->transform().position();
    // The offset has length 0.25 whatever the distance, or zero when the target sits on the eye. A
    // delta of (3, 4, 0) becomes (0.3, 0.4, 0), exceeds the limit and is cut to (0.15, 0.2, 0).
    auto direction = [&p](const eng::GameObject& eye) {
        const eng::Vector3 delta = p - eye.transform().localPosition;
        const float distance = delta.Magnitude();
        eng::Vector3 d = distance > 0.00001f ? delta * (1.f / distance) : eng::Vector3{};
        d = d * 0.5f;
        if (eng::Vector3::Dot(d, d) > 0.0625f) d = d.Normalized() * 0.25f;
        return d;
    };
    const eng::Vector3 l = direction(*leftEye);
    const eng::Vector3 r = direction(*rightEye);
    // The right eye's x is mirrored. With (0.15, 0.2) for both eyes, the left gets (0.075, 0.1)
    // and the right (-0.075, 0.1).
    relay->SetPupilsLookAtOffset({0.5f * l.x, 0.5f * l.y}, {-0.5f * r.x, 0.5f * r.y});
}

void RigController::PlayLookAtEffect(eng::Vector3 point) {
    eng::GameObject* pivot = lookAtParticlePivotTransform.Get();
    eng::ParticleSystem* effect = lookAtParticleSystem.Get();
    if (pivot == nullptr || effect == nullptr) return;
    const eng::Vector3 head = headBone ? headBone.Get()->transform().position() : gameObject()->transform().position();
    pivot->transform().SetPosition(head + eng::Vector3::up() * 0.1f);
    // Read after the pivot has moved, so an effect parented under the pivot reports its new place.
    const eng::Vector3 from = effect->gameObject()->transform().position();
    const eng::Vector3 dir{point.x - from.x, point.y - from.y, pivot->transform().position().z - from.z};
    const float angle = SignedAngle(eng::Vector3::up(), dir, eng::Vector3::forward());
    // A direction straight along +x measures -90 degrees from up, so the pivot's z angle becomes
    // 90.
    pivot->transform().localRotation = eng::Quaternion::Euler(0.f, 0.f, -angle);
    // An effect still playing is not restarted, though its pivot has already been moved and
    // turned.
    if (!effect->isPlaying()) effect->Play();
}

}  // namespace bm
