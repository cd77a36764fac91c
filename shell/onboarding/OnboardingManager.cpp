/*
 * Starts the onboarding step that is due at launch, pushes the scene that step plays in, and lends
 * the background switch and the hint hands to other features. Progress lives in TutorialManager's
 * keys, not in this class, so Init and IsFinished ask for it anew. Services are fetched from the
 * global registry at each use, and the part that needs a missing one is skipped. A hand started by
 * a Play call stays under its borrower until the matching Stop call brings it back to the shared
 * canvas.
 */
#include "shell/onboarding/OnboardingManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm {
namespace {

SceneNavigationManager* Navigation() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->SceneNavigation() : nullptr;
}

void Push(const std::string& scene) {
    if (SceneNavigationManager* nav = Navigation()) nav->PushScene(scene);
}

// Moves a hint hand under `parent` at `offset`, turned to none, scaled by `scale` on every axis.
void Place(eng::GameObject* hand, eng::Transform* parent, eng::Vector3 offset, float scale) {
    if (hand == nullptr) return;
    hand->transform().SetParent(parent, false);
    hand->transform().localPosition = offset;
    hand->transform().localRotation = eng::Quaternion::identity();
    hand->transform().localScale = {scale, scale, scale};
}

void Return(eng::GameObject* hand, eng::GameObject* canvas) {
    if (hand != nullptr) hand->transform().SetParent(canvas != nullptr ? &canvas->transform() : nullptr, false);
}

}  // namespace

// Null without a registry, without an onboarding service, or when that service is another class,
// so callers must test the result.
OnboardingManager* Onboarding() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<OnboardingManager*>(refs->Onboarding()) : nullptr;
}

void OnboardingManager::Init() {
    // A save can have the welcome finished while the closet is not. This case is tested first
    // because the chain below pairs the closet with the dress-up scene, while here it goes to the
    // main room.
    if (TutorialManager::Finished(TutorialKeys::WelcomeMessage) && !TutorialManager::Finished(TutorialKeys::Closet)) {
        TutorialManager::Trigger(TutorialKeys::Closet);
        LoadMainRoomScene();
        return;
    }
    // Trigger's result picks the branch, so the chain stops at the first step that accepts and
    // starts at most one. The egg and the name push no scene.
    if (TutorialManager::Trigger(TutorialKeys::OpenEgg)) {
        eng::Log::Info("<color=orange>::: ### INIT OPEN EGG TRIGGERED ### :::</color>");
    } else if (TutorialManager::Trigger(TutorialKeys::SetName)) {
        eng::Log::Info("<color=orange>::: ### INIT SET NAME TRIGGERED ### :::</color>");
    } else if (TutorialManager::Trigger(TutorialKeys::Closet)) {
        eng::Log::Info("<color=orange>::: ### INIT Closet TRIGGERED ### :::</color>");
        LoadDressUpScene();
    } else if (TutorialManager::Trigger(TutorialKeys::TaskPopup)) {
        eng::Log::Info("<color=orange>::: ### INIT Task Popup TRIGGERED ### :::</color>");
        LoadMainRoomScene();
    } else if (TutorialManager::Trigger(TutorialKeys::WelcomeMessage)) {
        eng::Log::Info("<color=orange>::: ### INIT WELCOME TRIGGERED ### :::</color>");
        LoadMainRoomScene();
    }
}

bool OnboardingManager::IsFinished() const {
    // TaskPopup is not asked for, so onboarding counts as finished even while today's tasks are
    // still to be shown.
    for (TutorialKeys key : {TutorialKeys::OpenEgg, TutorialKeys::SetName, TutorialKeys::Closet, TutorialKeys::WelcomeMessage})
        if (!TutorialManager::Finished(key)) return false;
    return true;
}

void OnboardingManager::LoadMainRoomScene() {
    eng::Log::Info("<color=#ADFF2F>::: ### ONBOARDING MANAGER -> LoadMainRoomSceneAndCallCloset ### :::</color>");
    Push("MainRoom");
}

void OnboardingManager::LoadDressUpScene() {
    eng::Log::Info("<color=#ADFF2F>::: ### ONBOARDING MANAGER -> LoadDressUpScene ### :::</color>");
    Push("DressUp");
}

void OnboardingManager::FinishDressUpStep() {
    // The closet is marked finished before the scene changes, so the step counts as done even when
    // there is no navigation to load the default scene.
    TutorialManager::Finish(TutorialKeys::Closet);
    if (SceneNavigationManager* nav = Navigation()) nav->LoadRootScene(GlobalGameStateManager::DefaultScene());
}

void OnboardingManager::TriggerWelcomeStep() { TutorialManager::Trigger(TutorialKeys::WelcomeMessage); }

void OnboardingManager::TriggerTaskPopupStep() { TutorialManager::Trigger(TutorialKeys::TaskPopup); }

void OnboardingManager::ExecuteAtTheEnd() {
    // The preference is written before the registry is looked at, so the end of onboarding is kept
    // even where no analytics can be sent.
    eng::PlayerPrefs::SetInt(GlobalGameStateManager::TutorialFinishedKey, 1);
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (PartnerAnalyticsManager* analytics = refs != nullptr ? refs->Analytics() : nullptr) analytics->TenjinEndOfTutorial();
}

void OnboardingManager::SetBackground(std::shared_ptr<const BackgroundPattern> patternBackground) {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (WorldBackgroundController* world = refs != nullptr ? refs->WorldBackground() : nullptr)
        world->SwitchPattern(std::move(patternBackground));
}

void OnboardingManager::PlayLoop(eng::Animator* animator) {
    if (animator == nullptr) return;
    // Triggers left over from an earlier call are cleared first, so a Stop still waiting cannot
    // end the loop that is being started.
    animator->ResetTrigger("Stop");
    animator->ResetTrigger("Play");
    animator->SetTrigger("PlayLoop");
}

void OnboardingManager::StopLoop(eng::Animator* animator) {
    if (animator == nullptr) return;
    animator->ResetTrigger("PlayLoop");
    animator->ResetTrigger("Play");
    animator->SetTrigger("Stop");
}

void OnboardingManager::PlayPointerHand(eng::Transform* parent, int flip, eng::Vector3 offset) {
    // The flip serves as the scale on all three axes: 1 keeps the hand as it is, -1 gives (-1, -1,
    // -1) and mirrors it, and 0 would shrink it to nothing.
    Place(pointerHandParticleTransform.Get(), parent, offset, static_cast<float>(flip));
    PlayLoop(pointerHandParticleAnimator.Get());
}

void OnboardingManager::StopPointerHand() {
    StopLoop(pointerHandParticleAnimator.Get());
    Return(pointerHandParticleTransform.Get(), handsCanvas.Get());
}

void OnboardingManager::PlayTapHand(eng::Transform* parent) {
    Place(tapHandParticleTransform.Get(), parent, {0.f, 0.f, 0.f}, 1.f);
    PlayLoop(tapHandParticleAnimator.Get());
}

void OnboardingManager::StopTapHand() {
    StopLoop(tapHandParticleAnimator.Get());
    Return(tapHandParticleTransform.Get(), handsCanvas.Get());
}

}  // namespace bm
