/*
 * Runs the partner as a state machine: the entry methods pick a state and mostly set the bubble's
 * visibility, while Update and LateUpdate pass each frame to the current state. Commands for mood,
 * wear reactions, photo poses and cooking steps take effect only while their state is current.
 * Food moves from nextFood to currentFood when eating starts and is then grabbed, bitten and
 * detached. Taps go to the bubble first and to the body reaction second.
 */
#include "partner/controller/PartnerController.h"

#include "partner/controller/GameAudio.h"
#include "partner/bubble/BubbleController.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "platform/engine/GameObject.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {

// Each state receives the controller while it is still being built, so a state's constructor must
// not rely on members set up later. The machine takes initState by reference, so initState has to
// be declared before stateMachine. The tap trigger names are hashed once here instead of on each
// tap.
PartnerController::PartnerController()
    : initState(*this),
      onboardingHatchState(*this),
      onboardingFetalPositionState(*this),
      moodIdleState(*this),
      cookingState(*this),
      customizationState(*this),
      photoBoothState(*this),
      conversationsState(*this),
      hidingState(*this),
      eatingIdleState(*this),
      eatingState(*this),
      eatingCelebrateState(*this),
      gardeningSpawnState(*this),
      gardeningIdleState(*this),
      gardeningWateringState(*this),
      stateMachine(std::make_unique<bm::StateMachine>(initState)),
      headTapAnimatorParameterId(eng::Animator::StringToHash("TapHead")),
      torsoTapAnimatorParameterId(eng::Animator::StringToHash("TapTorso")),
      legsTapAnimatorParameterId(eng::Animator::StringToHash("TapLegs")) {}

PartnerController::~PartnerController() = default;

// An assigned manager takes precedence over the registry's.
DailyTasksService* PartnerController::DailyTasks() const {
    if (dailyTasksManager != nullptr) return dailyTasksManager;
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->DailyTasks() : nullptr;
}

// Without a task service nothing is subscribed and the mood is not refreshed by task events. Each
// call adds another pair of subscriptions, so one call per controller is enough.
void PartnerController::Init() {
    DailyTasksService* tasks = DailyTasks();
    if (tasks == nullptr) return;
    // The callbacks hold a Ref rather than a bare this, so an event arriving after the controller
    // is gone is ignored.
    const eng::Ref<PartnerController> self(this);
    moodSubscriptions.push_back(tasks->SubscribeTaskComplete([self] {
        if (self) self->UpdateMood();
    }));
    moodSubscriptions.push_back(tasks->SubscribeDataUpdated([self] {
        if (self) self->UpdateMood();
    }));
}

// A task event in any other state is dropped here, not stored for later.
void PartnerController::UpdateMood() {
    if (IsCurrent(moodIdleState)) moodIdleState.RefreshMoodAnimation();
}

void PartnerController::Bubble(bool on) const {
    if (bubbleController != nullptr) bubbleController->SetActive(on);
}

void PartnerController::OnEnterRoom() {
    // Set before the change so that the flag is already up when the state is entered. Show enters
    // the same state without it.
    moodIdleState.firstTimeExecuted = true;
    ChangeState(moodIdleState);
}

void PartnerController::Show() {
    Bubble(true);
    ChangeState(moodIdleState);
}

void PartnerController::Hide() {
    Bubble(false);
    ChangeState(hidingState);
}

void PartnerController::OnEnterCustomization() {
    ChangeState(customizationState);
    Bubble(false);
}

// Ignored outside customization, so a wardrobe change made elsewhere does not interrupt the
// current state.
void PartnerController::TriggerWearReaction(DressupAnimationType type) {
    if (IsCurrent(customizationState)) customizationState.TriggerWearReaction(type);
}

void PartnerController::OnEnterConversations() { ChangeState(conversationsState); }

void PartnerController::OnboardingFetalPosition() {
    Bubble(false);
    ChangeState(onboardingFetalPositionState);
}

void PartnerController::OnboardingHatch() {
    Bubble(false);
    ChangeState(onboardingHatchState);
}

void PartnerController::OnEnterPhotobooth() {
    ChangeState(photoBoothState);
    Bubble(false);
}

void PartnerController::SetPhotoBoothPose(int index) {
    if (IsCurrent(photoBoothState)) photoBoothState.SetPose(index);
}

void PartnerController::SetPhotoBoothFace(int index) {
    if (IsCurrent(photoBoothState)) photoBoothState.SetFace(index);
}

void PartnerController::OnEnterCooking() {
    ChangeState(cookingState);
    Bubble(false);
}

void PartnerController::PlayCookingStep(int step) {
    if (IsCurrent(cookingState)) cookingState.PlayStep(step);
}

void PartnerController::OnEnterGardeningActivity() {
    Bubble(false);
    ChangeState(gardeningSpawnState);
}

void PartnerController::StartWatering(eng::Vector3 target) {
    // The target goes in first so that the watering state already has it on entry.
    gardeningWateringState.SetTarget(target);
    ChangeState(gardeningWateringState);
}

// The rinse and rotation calls go straight to the watering state, whether or not it is the current
// one.
void PartnerController::StartGardeningRinse() { gardeningWateringState.StartRinse(); }
void PartnerController::StopGardeningRinse() { gardeningWateringState.StopRinse(); }
void PartnerController::ResetGardeningRotation() { gardeningWateringState.ResetRotation(); }

void PartnerController::OnEnterOldEatingActivity() {
    // Drops a food still queued from before, so the activity starts idle; currentFood is left as
    // it is.
    nextFood = nullptr;
    Bubble(false);
    ChangeState(eatingIdleState);
}

void PartnerController::StartEating() {
    // The food being eaten goes back to its activity but stays the current one until a new one comes.
    if (currentFood) currentFood->Detach();
    // With food A current and B queued, A is detached, B becomes current and the queue empties.
    // With nothing queued, A is detached and the state stays the same.
    if (!nextFood) return;
    currentFood = nextFood;
    nextFood = nullptr;
    ChangeState(eatingState);
}

// Does nothing without a food or an attach point, so it can be called at any moment of the eating
// sequence.
void PartnerController::GrabFood() {
    if (currentFood && foodAttachPoint != nullptr) currentFood->AttachToPartner(*foodAttachPoint);
}

void PartnerController::BiteFood() {
    if (currentFood) currentFood->Bite();
}

// Unlike the detach in StartEating, this also forgets the food, so later grabs and bites do
// nothing until a new one is started.
void PartnerController::DetachFood() {
    if (!currentFood) return;
    currentFood->Detach();
    currentFood = nullptr;
}

void PartnerController::CelebrateEating() { ChangeState(eatingCelebrateState); }
void PartnerController::ChangeToEatingIdleState() { ChangeState(eatingIdleState); }

void PartnerController::TapHead() { TapReaction(headTapAnimatorParameterId, &ProjectAudioManager::PlayPartnerHey); }
void PartnerController::TapTorso() { TapReaction(torsoTapAnimatorParameterId, &ProjectAudioManager::PlayPartnerGiggle); }
void PartnerController::TapLegs() { TapReaction(legsTapAnimatorParameterId, &ProjectAudioManager::PlayPartnerLaugh); }

// Handles a tap in three steps. An active bubble that uses up the tap gives only a squash; so does
// a tap outside the mood idle state. Otherwise the given sound plays and the trigger is set on the
// body and face animators.
void PartnerController::TapReaction(int32_t parameter, void (ProjectAudioManager::*cue)()) {
    // The order matters: GoToConversationsScene has effects of its own and must run only for an
    // active bubble. When it returns false, the tap goes on to the body reaction.
    if (bubbleController != nullptr && bubbleController->IsActive() && bubbleController->GoToConversationsScene()) {
        PlaySquash();
        return;
    }
    if (!IsCurrent(moodIdleState)) {
        PlaySquash();
        return;
    }
    if (ProjectAudioManager* audio = GameAudio()) (audio->*cue)();
    // One hash serves both animators, so the body and the face controllers need a trigger of the
    // same name.
    if (animator != nullptr) animator->SetTrigger(parameter);
    if (faceAnimatorController != nullptr && faceAnimatorController->Animator() != nullptr)
        faceAnimatorController->Animator()->SetTrigger(parameter);
}

void PartnerController::PlayPoofParticles(PoofSpot spot) {
    // Stays null for an unassigned system or a spot without a case, and then nothing plays.
    eng::ParticleSystem* particles = nullptr;
    switch (spot) {
        case PoofSpot::Head: particles = headPoofParticleSystem; break;
        case PoofSpot::Top: particles = topPoofParticleSystem; break;
        case PoofSpot::Bottom: particles = bottomPoofParticleSystem; break;
        case PoofSpot::LeftArm: particles = leftArmPoofParticleSystem; break;
        case PoofSpot::RightArm: particles = rightArmPoofParticleSystem; break;
        case PoofSpot::LeftFoot: particles = leftFootPoofParticleSystem; break;
        case PoofSpot::RightFoot: particles = rightFootPoofParticleSystem; break;
    }
    if (particles != nullptr) particles->Play();
}

void PartnerController::PlaySquash() {
    if (squashJuiceEffect != nullptr) squashJuiceEffect->Play();
}

// Requests the state that is already current instead of a fixed one, so enabling the object again
// does not send the partner back to its first state.
void PartnerController::OnEnable() { ChangeState(*stateMachine->CurrentState()); }

void PartnerController::Update() {
    if (State* state = stateMachine->CurrentState()) state->LogicUpdate();
}

void PartnerController::LateUpdate() {
    // Runs before the shadow is placed, so hip movement made by the state counts in the same
    // frame. A missing shadow or hips bone skips only the shadow.
    if (State* state = stateMachine->CurrentState()) state->LateUpdate();
    if (shadow == nullptr || hipsBone == nullptr) return;
    const eng::Vector3 hips = hipsBone->position();
    // Follows the hips sideways but keeps its own height: hips at (1, 0.9, 2) and a shadow at
    // height 0.1 give (1, 0.1, 2), so the shadow does not rise with a jump.
    shadow->SetPosition({hips.x, shadow->position().y, hips.z});
}

}  // namespace bm
