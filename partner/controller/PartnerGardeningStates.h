#pragma once
#include <cstdint>

#include "partner/controller/PartnerControllerState.h"
#include "platform/engine/Math.h"

namespace bm {

// The partner appears in the garden; after 2.5 s it stands idle.
class PartnerGardeningSpawnState : public PartnerControllerState {
public:
    explicit PartnerGardeningSpawnState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;

    static constexpr float duration = 2.5f;

private:
    const int32_t spawn;
    float timer = 0.f;
};

// Idle in the garden, turning to face the camera.
class PartnerGardeningIdleState : public PartnerControllerState {
public:
    explicit PartnerGardeningIdleState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;

private:
    const int32_t idle;
};

// Watering a target for 2.8 s; while the rinse runs, late in each frame the water stream is drawn
// as a throw from the can to the target.
class PartnerGardeningWateringState : public PartnerControllerState {
public:
    explicit PartnerGardeningWateringState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;
    void LateUpdate() override;

    void SetTarget(eng::Vector3 target);
    void StartRinse();
    void StopRinse();
    void ResetRotation();

    static constexpr float duration = 2.8f;
    static constexpr float lineWidth = 0.05f;
    static constexpr int streamPoints = 10;

    bool IsRinsing() const { return rinseStarted; }
    eng::Quaternion TargetRotation() const { return targetRotation; }

private:
    const int32_t watering;
    float rotationSpeed = 5.f;
    float timer = 0.f;
    eng::Vector3 targetPoint;
    eng::Quaternion targetRotation;
    bool rinseStarted = false;
    bool rinseStopping = false;
    float startProgress = 0.f;
    float stopProgress = 0.f;
};

}  // namespace bm
