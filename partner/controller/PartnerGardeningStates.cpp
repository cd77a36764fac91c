/*
 * Runs the partner's garden behaviour: a timed appearance, an idle that turns to the camera, and a
 * timed watering with a drawn water stream. Spawn and watering both lead to the idle without
 * outside help. In the watering state SetTarget fixes where to turn and where the water lands,
 * LogicUpdate does the turning and timing, and LateUpdate draws the stream between StartRinse and
 * the end of its run-out. The rinse calls only set flags and progress that LateUpdate then works
 * from.
 */
#include "partner/controller/PartnerGardeningStates.h"

#include <algorithm>
#include <vector>

#include "framework/ui/QuarnControls.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/Time.h"

namespace bm {
namespace {

const eng::Quaternion kFacingCamera = eng::LookRotation({0.f, 0.f, -1.f});

// Blends from the present rotation, so each call covers a share of the angle that is left and the
// turn slows as it nears the target. With a factor of 5 times the frame time, a 0.02 s frame
// covers a tenth of the rest.
void TurnToward(PartnerController& partner, eng::Quaternion target, float factor) {
    if (eng::Transform* t = partner.TuftlingObject()) t->SetRotation(eng::LerpRotation(t->rotation(), target, factor));
}
}  // namespace

// Spawn.
PartnerGardeningSpawnState::PartnerGardeningSpawnState(PartnerController& p)
    : PartnerControllerState(p), spawn(Hash("GardeningSpawn")) {}
void PartnerGardeningSpawnState::Enter() {
    SetOnBody(spawn);
    Arms(Arm::Ignore, Arm::Ignore, Arm::Keep, Arm::Keep);
    SetOnFace(spawn);
    timer = 0.f;
}
void PartnerGardeningSpawnState::Exit() { ResetOnBoth(spawn); }
void PartnerGardeningSpawnState::LogicUpdate() {
    // The timer holds the elapsed share of the duration, not seconds, and is tested before it
    // grows. With frames of 0.625 s it gains 0.25 per update, reaches 1 on the fourth and changes
    // state on the fifth.
    if (timer >= 1.f) {
        partner.StateMachine().ChangeState(partner.GardeningIdleState());
        return;
    }
    timer += eng::Time::DeltaTime() / duration;
}

// Idle.
PartnerGardeningIdleState::PartnerGardeningIdleState(PartnerController& p)
    : PartnerControllerState(p), idle(Hash("GardeningIdle")) {}
void PartnerGardeningIdleState::Enter() {
    SetOnBody(idle);
    Arms(Arm::Ignore, Arm::Ignore, Arm::Keep, Arm::Keep);
    SetOnFace(idle);
    RigOn();
}
void PartnerGardeningIdleState::Exit() {
    ResetOnBoth(idle);
    RigOff();
}
void PartnerGardeningIdleState::LogicUpdate() { TurnToward(partner, kFacingCamera, eng::Time::DeltaTime() * 5.f); }

// Watering.
PartnerGardeningWateringState::PartnerGardeningWateringState(PartnerController& p)
    : PartnerControllerState(p), watering(Hash("GardeningWatering")) {}

void PartnerGardeningWateringState::Enter() {
    SetOnBody(watering);
    Arms(Arm::Ignore, Arm::Ignore, Arm::Keep, Arm::Keep);
    SetOnFace(watering);
    timer = 0.f;
    // A rinse begun before this state is entered is cancelled here, so StartRinse has to come
    // after the entry. The target is left alone.
    rinseStarted = false;
}

void PartnerGardeningWateringState::Exit() { ResetOnBoth(watering); }

void PartnerGardeningWateringState::SetTarget(eng::Vector3 target) {
    targetPoint = target;
    rotationSpeed = 5.f;
    const eng::Transform* self = partner.TuftlingObject();
    eng::Vector3 toTarget = target - (self != nullptr ? self->position() : eng::Vector3{});
    // Dropping the height keeps the partner upright: it turns about the vertical axis only, even
    // when the target lies on the ground.
    toTarget.y = 0.f;
    // Adds 10 degrees about the vertical axis to the direction of the target.
    targetRotation = eng::LookRotation(toTarget) * eng::Quaternion::AngleAxis(10.f, eng::Vector3::up());
    const bm::WaterCan* can = partner.WaterCan();
    if (can != nullptr && can->particleSystem != nullptr) can->particleSystem->gameObject()->transform().SetPosition(target);
}

void PartnerGardeningWateringState::LogicUpdate() {
    if (timer >= 1.f) {
        partner.StateMachine().ChangeState(partner.GardeningIdleState());
        return;
    }
    timer += eng::Time::DeltaTime() / duration;
    TurnToward(partner, targetRotation, eng::Time::DeltaTime() * rotationSpeed);
}

void PartnerGardeningWateringState::StartRinse() {
    if (const bm::WaterCan* can = partner.WaterCan(); can != nullptr && can->lineRenderer != nullptr) {
        // Stopping a rinse shrinks the width to zero, so it has to be restored. Clearing the
        // points before enabling the line keeps the previous stream from showing until LateUpdate
        // has drawn a new one.
        can->lineRenderer->widthMultiplier = lineWidth;
        can->lineRenderer->SetPositionCount(0);
        can->lineRenderer->SetEnabled(true);
    }
    rinseStarted = true;
    rinseStopping = false;
    startProgress = 0.f;
    stopProgress = 0.f;
}

// Only marks the stream as ending; LateUpdate has to keep running for the tail to run out and the
// line to be switched off.
void PartnerGardeningWateringState::StopRinse() {
    rinseStopping = true;
    stopProgress = 0.f;
}

// Sets a new goal only; LogicUpdate makes the turn over the following frames.
void PartnerGardeningWateringState::ResetRotation() {
    rotationSpeed = 5.f;
    targetRotation = kFacingCamera;
}

void PartnerGardeningWateringState::LateUpdate() {
    if (!rinseStarted) return;
    const bm::WaterCan* can = partner.WaterCan();
    // With the can or its parts absent, growth and run-out both pause, because the progress values
    // advance below this check.
    if (can == nullptr || can->lineRenderer == nullptr || can->waterStartPoint == nullptr) return;
    const float dt = eng::Time::DeltaTime();
    // Read afresh each frame so that the stream starts from the can wherever it has moved.
    const eng::Vector3 start = can->waterStartPoint->position();
    const eng::Vector3 gravity = eng::Physics::gravity;
    const auto launch = KinematicEquations::CalculateLaunchData(0.025f, gravity.y, start, targetPoint);
    startProgress = std::clamp(startProgress + 2.f * dt, 0.f, 1.f);   // the stream grows over 0.5 s
    float c = 0.f;
    if (rinseStopping) {
        stopProgress = std::clamp(stopProgress + 4.f * dt, 0.f, 1.f);   // its tail runs out in 0.25 s
        c = 10.f * stopProgress;
        can->lineRenderer->widthMultiplier = lineWidth * (1.f - stopProgress);
    } else {
        stopProgress = 0.f;
        // The particles at the target start once the stream has fully grown, and the check on
        // isPlaying avoids restarting them each frame.
        if (startProgress >= 1.f && can->particleSystem != nullptr && !can->particleSystem->isPlaying())
            can->particleSystem->Play();
    }
    std::vector<eng::Vector3> points;
    points.reserve(streamPoints);
    const float flight = launch.timeToTarget;
    for (int i = 0; i < streamPoints; ++i) {
        // Samples the flight in tenths. For a flight of 1 s the full stream has points at 0.1 to
        // 1.0 s, and at half growth at 0.05 to 0.5 s. Half-way through stopping, c is 5, so the
        // points start at 0.6 s and those past the end are clamped to 1.0 s: the stream leaves the
        // can and gathers at the target.
        const float t = std::clamp(flight * (c + static_cast<float>(i) + 1.f) / 10.f, 0.f, flight) * startProgress;
        points.push_back(start + KinematicEquations::CalculateDisplacementAtTime(launch.initialVelocity, t, gravity));
    }
    can->lineRenderer->SetPositions(points);
    // Reached only while stopping, since the other branch holds the stop progress at zero.
    if (stopProgress >= 1.f) {
        rinseStarted = false;
        rinseStopping = false;
        stopProgress = 0.f;
        can->lineRenderer->SetEnabled(false);
        if (can->particleSystem != nullptr) can->particleSystem->Stop();
    }
}

}  // namespace bm
