/*
 * Brings together the partner's behaviour states, the machine that runs one of them at a time, and
 * the scene references they work on. The states are plain members that hold a reference back to
 * this controller and reach the animators, arms, rig and props through its accessors. Control
 * comes in through the public operations, passes to the machine through ChangeState, and from
 * there to the Enter, Exit and update methods of the current state. Food, watering can and day's
 * tasks are shared state: the states look them up here when they need them.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/kit/StateMachine.h"
#include "partner/controller/PartnerConversationsState.h"
#include "partner/controller/PartnerGardeningStates.h"
#include "partner/controller/PartnerMoodIdleState.h"
#include "partner/controller/PartnerProps.h"
#include "partner/controller/PartnerStates.h"
#include "partner/wearables/WearReactions.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "shell/registry/GameServices.h"

namespace eng {
class GameObject;
}

namespace bm {

class RigController;
class ArmsController;
class FaceAnimatorController;
class BubbleController;
class ClothingController;
class HairController;
class AccessoriesController;
class FaceController;
class SkinController;
class SquashJuiceEffect;
class ProjectAudioManager;

// The partner's behaviour. The only way into its 15 behaviour states: scenes and activities call
// the operation of a state and the partner enters it; the last operation called wins. It refreshes
// the mood from the day's tasks, reacts to taps on its head, torso and legs, forwards the frame to
// the current state and keeps the ground shadow under the hips.
class PartnerController : public eng::Component, public PartnerService, public PartnerWearReactions {
public:
    PartnerController();
    ~PartnerController() override;

    // Designer references; all are required.
    bm::RigController* rigController = nullptr;
    bm::ArmsController* armsController = nullptr;
    // The states reach the face's animator through this controller. Without it their face triggers
    // are skipped while the body still plays.
    bm::FaceAnimatorController* faceAnimatorController = nullptr;
    bm::BubbleController* bubbleController = nullptr;
    bm::ClothingController* clothingController = nullptr;
    bm::HairController* hairController = nullptr;
    bm::AccessoriesController* accessoriesController = nullptr;
    bm::FaceController* faceController = nullptr;
    bm::SkinController* skinController = nullptr;
    eng::Transform* shadow = nullptr;
    // The hiding state deactivates this object on entry and activates it again on exit, so a
    // change made to it elsewhere is overruled at those two moments.
    eng::GameObject* modelGroup = nullptr;
    // The transform the states rotate: most turns are set at once, while the garden states blend
    // toward their target frame by frame. It is read through TuftlingObject().
    eng::Transform* partnerObject = nullptr;
    // Drives the body only. The face has an animator of its own, so a trigger meant for both has
    // to be set, and later reset, on each.
    eng::Animator* animator = nullptr;
    eng::Transform* chestBone = nullptr;
    eng::Transform* headBone = nullptr;
    eng::Transform* hipsBone = nullptr;
    eng::Transform* bottomBone = nullptr;
    eng::Transform* foodAttachPoint = nullptr;
    eng::Transform* rightHandAttachPoint = nullptr;
    eng::Transform* leftHandAttachPoint = nullptr;
    eng::ParticleSystem* headPoofParticleSystem = nullptr;
    // The hiding state plays this one together with the bottom one when the model disappears.
    eng::ParticleSystem* topPoofParticleSystem = nullptr;
    eng::ParticleSystem* bottomPoofParticleSystem = nullptr;
    eng::ParticleSystem* leftFootPoofParticleSystem = nullptr;
    eng::ParticleSystem* rightFootPoofParticleSystem = nullptr;
    eng::ParticleSystem* leftArmPoofParticleSystem = nullptr;
    eng::ParticleSystem* rightArmPoofParticleSystem = nullptr;
    bm::SquashJuiceEffect* squashJuiceEffect = nullptr;
    // Where the mood reads the day's tasks; the registry's daily tasks when left empty.
    DailyTasksService* dailyTasksManager = nullptr;

    // The day's tasks the mood reads: the set reference, else the registry's.
    DailyTasksService* DailyTasks() const;

    // Called once by the game shell after the game data has loaded: the mood follows the tasks.
    void Init() override;
    void UpdateMood();

    void OnEnterRoom();
    void Show();
    void Hide();
    void OnEnterCustomization();
    void TriggerWearReaction(DressupAnimationType type) override;
    void PlayPoofParticles(PoofSpot spot) override;
    void OnEnterConversations();
    void OnboardingFetalPosition() override;
    void OnboardingHatch() override;
    void OnEnterPhotobooth();
    void SetPhotoBoothPose(int index);
    void SetPhotoBoothFace(int index);
    void OnEnterCooking();
    void PlayCookingStep(int step);
    void OnEnterGardeningActivity();
    // Give the can before the watering target: the watering state moves the can's particle system
    // to the target at the moment the target is set, and skips that step when no can is known. The
    // stream itself looks the can up again each frame.
    void SetWaterCan(bm::WaterCan* can) { waterCan = can; }
    // The target is passed by value, so a target object that moves afterwards is not followed.
    void StartWatering(eng::Vector3 target);
    void StartGardeningRinse();
    void StopGardeningRinse();
    void ResetGardeningRotation();
    void OnEnterOldEatingActivity();
    // Only remembers the food as the next one; neither the current food nor the current state
    // changes here.
    void FocusFood(WorldInteractiveFood* food) { nextFood = food; }
    void StartEating();
    void GrabFood();
    void BiteFood();
    void DetachFood();
    void CelebrateEating();
    void ChangeToEatingIdleState();
    void TapHead();
    void TapTorso();
    void TapLegs();

    // Several accessors carry the same name as the type they return. Inside this class the bare
    // name therefore means the method, and the type has to be written with bm:: in front.
    bm::RigController* RigController() const { return rigController; }
    bm::ArmsController* ArmsController() const { return armsController; }
    bm::FaceAnimatorController* FaceAnimatorController() const { return faceAnimatorController; }
    bm::BubbleController* BubbleController() const { return bubbleController; }
    bm::ClothingController* ClothingController() const { return clothingController; }
    bm::HairController* HairController() const { return hairController; }
    bm::AccessoriesController* AccessoriesController() const { return accessoriesController; }
    bm::FaceController* FaceController() const { return faceController; }
    bm::SkinController* SkinController() const { return skinController; }
    eng::Transform* Shadow() const { return shadow; }
    eng::GameObject* ModelGroup() const { return modelGroup; }
    eng::Transform* TuftlingObject() const { return partnerObject; }
    eng::Animator* Animator() const { return animator; }
    eng::Transform* ChestBone() const { return chestBone; }
    eng::Transform* HeadBone() const { return headBone; }
    eng::Transform* HipsBone() const { return hipsBone; }
    eng::Transform* BottomBone() const { return bottomBone; }
    eng::Transform* FoodAttachPoint() const { return foodAttachPoint; }
    eng::Transform* RightHandAttachPoint() const { return rightHandAttachPoint; }
    eng::Transform* LeftHandAttachPoint() const { return leftHandAttachPoint; }
    eng::ParticleSystem* HeadPoofParticleSystem() const { return headPoofParticleSystem; }
    eng::ParticleSystem* TopPoofParticleSystem() const { return topPoofParticleSystem; }
    eng::ParticleSystem* BottomPoofParticleSystem() const { return bottomPoofParticleSystem; }
    eng::ParticleSystem* LeftFootPoofParticleSystem() const { return leftFootPoofParticleSystem; }
    eng::ParticleSystem* RightFootPoofParticleSystem() const { return rightFootPoofParticleSystem; }
    eng::ParticleSystem* LeftArmPoofParticleSystem() const { return leftArmPoofParticleSystem; }
    eng::ParticleSystem* RightArmPoofParticleSystem() const { return rightArmPoofParticleSystem; }
    bm::SquashJuiceEffect* SquashJuiceEffect() const { return squashJuiceEffect; }
    // May be null. The watering state checks the result on each use and leaves out whatever needs
    // the can.
    bm::WaterCan* WaterCan() const { return waterCan.Get(); }
    WorldInteractiveFood* CurrentFood() const { return currentFood.Get(); }
    WorldInteractiveFood* NextFood() const { return nextFood.Get(); }
    // Dereferences the owning pointer without a check, so it may be called only once the machine
    // exists. The garden spawn and watering states use it to move on to the garden idle by
    // themselves when their time is up.
    bm::StateMachine& StateMachine() { return *stateMachine; }

    // The states are handed out by reference so that one can name its successor, as the garden
    // spawn does with GardeningIdleState(). Such a reference is valid for as long as the
    // controller lives; copying the state would give an object the machine knows nothing of.
    PartnerControllerState& InitState() { return initState; }
    PartnerOnboardingHatchState& OnboardingHatchState() { return onboardingHatchState; }
    PartnerOnboardingFetalPositionState& OnboardingFetalPositionState() { return onboardingFetalPositionState; }
    PartnerMoodIdleState& MoodIdleState() { return moodIdleState; }
    PartnerCookingState& CookingState() { return cookingState; }
    PartnerCustomizationState& CustomizationState() { return customizationState; }
    PartnerPhotoBoothState& PhotoBoothState() { return photoBoothState; }
    PartnerConversationsState& ConversationsState() { return conversationsState; }
    PartnerHidingState& HidingState() { return hidingState; }
    PartnerEatingIdleState& EatingIdleState() { return eatingIdleState; }
    PartnerEatingState& EatingState() { return eatingState; }
    PartnerEatingCelebrateState& EatingCelebrateState() { return eatingCelebrateState; }
    PartnerGardeningSpawnState& GardeningSpawnState() { return gardeningSpawnState; }
    PartnerGardeningIdleState& GardeningIdleState() { return gardeningIdleState; }
    PartnerGardeningWateringState& GardeningWateringState() { return gardeningWateringState; }

    int32_t HeadTapAnimatorParameterId() const { return headTapAnimatorParameterId; }
    int32_t TorsoTapAnimatorParameterId() const { return torsoTapAnimatorParameterId; }
    int32_t LegsTapAnimatorParameterId() const { return legsTapAnimatorParameterId; }

protected:
    void OnEnable() override;

private:
    void Update() override;
    void LateUpdate() override;

    // The machine is given a reference to a member, so ownership of the state stays with this
    // controller.
    void ChangeState(State& state) { stateMachine->ChangeState(state); }
    void Bubble(bool on) const;
    // Compares addresses, not types. That is sufficient because the controller holds a single
    // object of each state.
    bool IsCurrent(const State& state) const { return stateMachine->CurrentState() == &state; }
    // Opens the conversations while the bubble shows, else plays the reaction in the mood idle.
    void TapReaction(int32_t parameter, void (ProjectAudioManager::*cue)());
    void PlaySquash() override;

    // Built at creation in this order, never replaced.
    PartnerControllerState initState;
    // The states are constructed before the machine declared below them, so a state's constructor
    // may keep the partner reference and hash its parameter names but must not use StateMachine().
    PartnerOnboardingHatchState onboardingHatchState;
    PartnerOnboardingFetalPositionState onboardingFetalPositionState;
    PartnerMoodIdleState moodIdleState;
    PartnerCookingState cookingState;
    PartnerCustomizationState customizationState;
    PartnerPhotoBoothState photoBoothState;
    PartnerConversationsState conversationsState;
    PartnerHidingState hidingState;
    PartnerEatingIdleState eatingIdleState;
    PartnerEatingState eatingState;
    PartnerEatingCelebrateState eatingCelebrateState;
    PartnerGardeningSpawnState gardeningSpawnState;
    PartnerGardeningIdleState gardeningIdleState;
    PartnerGardeningWateringState gardeningWateringState;
    // Declared after the states and therefore destroyed before them, so the state it points at
    // outlives it. Keep this order when adding states.
    std::unique_ptr<bm::StateMachine> stateMachine;

    // Being const, these ids must be given in the constructor's initialiser list and stay fixed
    // for the controller's life.
    const int32_t headTapAnimatorParameterId;
    const int32_t torsoTapAnimatorParameterId;
    const int32_t legsTapAnimatorParameterId;

    // The activities own the food and the can; these members only refer to them, which is why
    // their accessors can return null.
    eng::Ref<WorldInteractiveFood> nextFood;
    eng::Ref<WorldInteractiveFood> currentFood;
    eng::Ref<bm::WaterCan> waterCan;
    // Declared last, so the subscriptions are destroyed before the states, the machine and the
    // references above.
    std::vector<eng::Subscription> moodSubscriptions;
};

}  // namespace bm
