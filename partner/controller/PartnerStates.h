/*
 * Declares the partner's onboarding, cooking, dress-up, photo booth, hiding and eating states,
 * which share the Enter and Exit pair of PartnerControllerState and are built on a
 * PartnerController reference. Except for hiding, they keep int32_t values in const fields that
 * stay fixed for the state's lifetime. Cooking, customization and the photo booth also take calls
 * of their own, for a step, a reaction, or a pose and a face.
 */
#pragma once
#include "partner/controller/DressupAnimationType.h"
#include <cstdint>

#include "partner/controller/PartnerControllerState.h"

namespace bm {

class PartnerOnboardingHatchState : public PartnerControllerState {
public:
    explicit PartnerOnboardingHatchState(PartnerController& p);
    void Enter() override;
    void Exit() override;

private:
    // Being const, it has to be set in the constructor's initialiser list, and it rules out copy
    // assignment of the state.
    const int32_t hatch;
};

class PartnerOnboardingFetalPositionState : public PartnerControllerState {
public:
    explicit PartnerOnboardingFetalPositionState(PartnerController& p);
    void Enter() override;
    void Exit() override;

private:
    const int32_t fetal;
};

class PartnerCookingState : public PartnerControllerState {
public:
    explicit PartnerCookingState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    // 1, 2 or 3; any other value goes back to the cooking idle.
    void PlayStep(int step);

private:
    // Initialised in the order declared here, whatever order the constructor's list uses, so none
    // may be computed from a later one.
    const int32_t idle, step1, step2, step3;
};

class PartnerCustomizationState : public PartnerControllerState {
public:
    explicit PartnerCustomizationState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    void TriggerWearReaction(DressupAnimationType type);

private:
    const int32_t idle, moodHappy;
    const int32_t full, bottom, hands, shoes, back, tail;
    // The one field here that can change after construction; it has no default, so it needs a
    // value before its first read.
    int32_t lastReaction;
};

class PartnerPhotoBoothState : public PartnerControllerState {
public:
    explicit PartnerPhotoBoothState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    void SetPose(int index);
    void SetFace(int index);

private:
    const int32_t photoBooth, photoBoothIndex;
};

// Adds no fields, so the base's constructors are enough to build it.
class PartnerHidingState : public PartnerControllerState {
public:
    using PartnerControllerState::PartnerControllerState;
    void Enter() override;
    void Exit() override;
};

class PartnerEatingIdleState : public PartnerControllerState {
public:
    explicit PartnerEatingIdleState(PartnerController& p);
    void Enter() override;
    void Exit() override;

private:
    const int32_t eatingIdle;
};

class PartnerEatingState : public PartnerControllerState {
public:
    explicit PartnerEatingState(PartnerController& p);
    void Enter() override;
    void Exit() override;

private:
    const int32_t eating;
};

class PartnerEatingCelebrateState : public PartnerControllerState {
public:
    explicit PartnerEatingCelebrateState(PartnerController& p);
    void Enter() override;
    void Exit() override;

private:
    const int32_t celebrate;
};

}  // namespace bm
