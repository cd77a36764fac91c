/*
 * Holds the partner's states for onboarding, cooking, customisation, the photo booth, hiding and
 * eating. Each sets its triggers and arm flags on entry and then waits: none of them has an update
 * or changes state itself, so the next move comes from outside. Some also take orders while they
 * run, such as the cooking step, the wear reaction or the photo pose. Arm flags persist from state
 * to state, which is why each Enter sets all four.
 */
#include "partner/controller/PartnerStates.h"

#include "partner/controller/PartnerController.h"
#include "platform/engine/GameObject.h"
#include "partner/controller/GameAudio.h"

namespace bm {
// Onboarding hatch.
PartnerOnboardingHatchState::PartnerOnboardingHatchState(PartnerController& p)
    : PartnerControllerState(p), hatch(Hash("OnboardingHatch")) {}
void PartnerOnboardingHatchState::Enter() {
    Arms(Arm::Ignore, Arm::Ignore, Arm::Ignore, Arm::Ignore);
    SetOnFace(hatch);
    SetOnBody(hatch);
}
void PartnerOnboardingHatchState::Exit() {
    // The flags are written again on the way out, so the next state starts with both hands
    // ignoring grab and pin until it sets its own.
    ResetOnBoth(hatch);
    Arms(Arm::Ignore, Arm::Ignore, Arm::Ignore, Arm::Ignore);
}

// Onboarding fetal position: the body only.
PartnerOnboardingFetalPositionState::PartnerOnboardingFetalPositionState(PartnerController& p)
    : PartnerControllerState(p), fetal(Hash("OnboardingFetalPosition")) {}
void PartnerOnboardingFetalPositionState::Enter() {
    Arms(Arm::Ignore, Arm::Ignore, Arm::Ignore, Arm::Ignore);
    SetOnBody(fetal);
}
void PartnerOnboardingFetalPositionState::Exit() { ResetOnBody(fetal); }

// Cooking.
PartnerCookingState::PartnerCookingState(PartnerController& p)
    : PartnerControllerState(p),
      idle(Hash("CookingIdle")),
      step1(Hash("CookingStep1")),
      step2(Hash("CookingStep2")),
      step3(Hash("CookingStep3")) {}
void PartnerCookingState::Enter() {
    Arms(Arm::Ignore, Arm::Ignore, Arm::Honour, Arm::Honour);
    SetOnBoth(idle);
    FaceCamera();
    RigOn();
}
void PartnerCookingState::Exit() {
    // The state does not remember which step played last, so all its triggers are withdrawn.
    for (int32_t id : {idle, step1, step2, step3}) ResetOnBoth(id);
    RigOff();
}
// Each step withdraws the trigger of the one before it, so the steps are expected in order:
// PlayStep(2) resets step 1 and sets step 2. A number other than 1 to 3 leads from step 3 back to
// the idle.
void PartnerCookingState::PlayStep(int step) {
    int32_t from = step3;
    int32_t to = idle;
    Arm pins = Arm::Honour;
    switch (step) {
        case 1: from = idle; to = step1; pins = Arm::Ignore; break;
        case 2: from = step1; to = step2; pins = Arm::Ignore; break;
        case 3: from = step2; to = step3; pins = Arm::Ignore; break;
        default: break;
    }
    ResetOnBoth(from);
    SetOnBoth(to);
    // The pins are ignored during a step and honoured again in the idle; the grab flags keep what
    // Enter gave them.
    Arms(Arm::Keep, Arm::Keep, pins, pins);
}

// Customisation.
PartnerCustomizationState::PartnerCustomizationState(PartnerController& p)
    : PartnerControllerState(p),
      idle(Hash("CustomizationIdle")),
      moodHappy(Hash("MoodHappy")),
      full(Hash("DressupFull")),
      bottom(Hash("DressupBottom")),
      hands(Hash("DressupHands")),
      shoes(Hash("DressupShoes")),
      back(Hash("DressupBack")),
      tail(Hash("DressupTail")),
      lastReaction(full) {}
void PartnerCustomizationState::Enter() {
    Arms(Arm::Honour, Arm::Honour, Arm::Honour, Arm::Honour);
    // Withdraws a wear reaction left from earlier before the idle is asked for, so the two do not
    // compete on the body.
    ResetOnBody(lastReaction);
    SetOnBody(idle);
    // Until the onboarding is finished the face shows the happy mood in place of the customisation
    // idle.
    SetOnFace(OnboardingFinished() ? idle : moodHappy);
}
void PartnerCustomizationState::Exit() {
    ResetOnBody(idle);
    ResetOnBody(lastReaction);
    ResetOnFace(idle);
}
void PartnerCustomizationState::TriggerWearReaction(DressupAnimationType type) {
    switch (type) {
        case DressupAnimationType::Full: lastReaction = full; break;
        case DressupAnimationType::Bottom: lastReaction = bottom; break;
        case DressupAnimationType::Hands: lastReaction = hands; break;
        case DressupAnimationType::Shoes: lastReaction = shoes; break;
        case DressupAnimationType::Back: lastReaction = back; break;
        case DressupAnimationType::Tail: lastReaction = tail; break;
        default: break;   // another value keeps the previous reaction
    }
    // The remembered reaction starts as full, so an unlisted type plays full if nothing came
    // before it.
    SetOnBoth(lastReaction);
}

// Photo booth.
PartnerPhotoBoothState::PartnerPhotoBoothState(PartnerController& p)
    : PartnerControllerState(p), photoBooth(Hash("PhotoBooth")), photoBoothIndex(Hash("PhotoBoothIndex")) {}
void PartnerPhotoBoothState::Enter() {
    SetOnBoth(photoBooth);
    // Body and face each start from index 0, so the pose and face of an earlier visit do not carry
    // over.
    if (eng::Animator* a = Body()) a->SetFloat(photoBoothIndex, 0.f);
    if (eng::Animator* a = Face()) a->SetFloat(photoBoothIndex, 0.f);
    FaceCamera();
    Arms(Arm::Ignore, Arm::Ignore, Arm::Ignore, Arm::Ignore);
    RigOn();
}
void PartnerPhotoBoothState::Exit() {
    ResetOnBoth(photoBooth);
    RigOff();
}
// Body and face use the same parameter id on separate animators, so pose and face vary
// independently: SetPose(3) and SetFace(5) leave the body at 3 and the face at 5. The index is
// passed on without a range check.
void PartnerPhotoBoothState::SetPose(int index) {
    if (eng::Animator* a = Body()) a->SetFloat(photoBoothIndex, static_cast<float>(index));
}
void PartnerPhotoBoothState::SetFace(int index) {
    if (eng::Animator* a = Face()) a->SetFloat(photoBoothIndex, static_cast<float>(index));
}

// Hiding: the model goes in a puff.
void PartnerHidingState::Enter() {
    Arms(Arm::Ignore, Arm::Ignore, Arm::Ignore, Arm::Ignore);
    if (eng::GameObject* model = partner.ModelGroup()) model->SetActive(false);
    if (eng::ParticleSystem* poof = partner.TopPoofParticleSystem()) poof->Play();
    if (eng::ParticleSystem* poof = partner.BottomPoofParticleSystem()) poof->Play();
    // Turns the partner while it is out of sight, so it already faces the camera when the model
    // returns.
    FaceCamera();
}
// The model comes back on any change to another state, without a puff, so later states need not
// activate it.
void PartnerHidingState::Exit() {
    if (eng::GameObject* model = partner.ModelGroup()) model->SetActive(true);
}

// Eating idle.
PartnerEatingIdleState::PartnerEatingIdleState(PartnerController& p)
    : PartnerControllerState(p), eatingIdle(Hash("EatingIdle")) {}
void PartnerEatingIdleState::Enter() {
    Arms(Arm::Ignore, Arm::Ignore, Arm::Honour, Arm::Honour);
    SetOnBoth(eatingIdle);
    FaceCamera();
    RigOn();
}
void PartnerEatingIdleState::Exit() {
    ResetOnBoth(eatingIdle);
    RigOff();
}

// Eating.
PartnerEatingState::PartnerEatingState(PartnerController& p) : PartnerControllerState(p), eating(Hash("Eating")) {}
void PartnerEatingState::Enter() {
    // Unlike the eating idle, only the left hand still honours its pin; the right one is released
    // for the eating animation. The rig is not touched here, and since the eating idle switches it
    // off on exit, it is off when eating follows that idle.
    Arms(Arm::Ignore, Arm::Ignore, Arm::Honour, Arm::Ignore);
    SetOnFace(eating);
    SetOnBody(eating);
}
void PartnerEatingState::Exit() { ResetOnBoth(eating); }

// Eating celebrate.
PartnerEatingCelebrateState::PartnerEatingCelebrateState(PartnerController& p)
    : PartnerControllerState(p), celebrate(Hash("EatingCelebrate")) {}
void PartnerEatingCelebrateState::Enter() {
    SetOnBody(celebrate);
    Arms(Arm::Ignore, Arm::Ignore, Arm::Ignore, Arm::Ignore);
    SetOnFace(celebrate);
    // The sound belongs to the entry, so it is asked for once per celebration; without an audio
    // manager the animation plays silently.
    if (ProjectAudioManager* audio = GameAudio()) audio->PlayCelebrateActivity();
}
void PartnerEatingCelebrateState::Exit() { ResetOnBoth(celebrate); }

}  // namespace bm
