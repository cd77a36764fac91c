#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "shell/registry/GameServices.h"
#include "shell/world/WorldBackgroundController.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace bm {

// Walks a new player through the egg, the name, the closet, the welcome and today's tasks: it
// resumes the first pending step at start-up with the scene that step needs, finishes the
// dress-up step, and lends its two hint hands to other features.
class OnboardingManager : public eng::Component, public OnboardingService {
public:
    eng::Ref<eng::GameObject> handsCanvas;
    eng::Ref<eng::Animator> pointerHandParticleAnimator;
    eng::Ref<eng::GameObject> pointerHandParticleTransform;
    eng::Ref<eng::Animator> tapHandParticleAnimator;
    eng::Ref<eng::GameObject> tapHandParticleTransform;

    void Init() override;
    bool IsFinished() const override;
    void LoadMainRoomScene();
    void LoadDressUpScene();
    void FinishDressUpStep() override;
    void TriggerWelcomeStep() override;
    void TriggerTaskPopupStep();
    void ExecuteAtTheEnd();
    void SetBackground(std::shared_ptr<const BackgroundPattern> patternBackground);
    void PlayPointerHand(eng::Transform* parent, int flip, eng::Vector3 offset);
    void StopPointerHand();
    void PlayTapHand(eng::Transform* parent);
    void StopTapHand();

    // The hint hand's animator: "Stop" and "Play" reset, "PlayLoop" set; and the way back.
    static void PlayLoop(eng::Animator* animator);
    static void StopLoop(eng::Animator* animator);
};

// The registry's onboarding, when it is this manager.
OnboardingManager* Onboarding();

}  // namespace bm
