/*
 * Gives the behaviour states their common way of driving the body, the face, the arms and the rig.
 * Each helper fetches its target from the partner at the time of the call and does nothing when it
 * is absent, so the states need no null checks of their own. States usually set triggers and
 * switch the rig on in Enter, then undo both in Exit.
 */
#include "partner/controller/PartnerControllerState.h"

#include "partner/controller/PartnerController.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/rig/ArmsController.h"
#include "partner/rig/RigController.h"
#include "platform/engine/Rotation.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {

// Static, so that derived states can hash their parameter names in their initialiser lists and
// work with plain integers afterwards.
int32_t PartnerControllerState::Hash(const char* parameter) { return eng::Animator::StringToHash(parameter); }

eng::Animator* PartnerControllerState::Body() const { return partner.Animator(); }

eng::Animator* PartnerControllerState::Face() const {
    const bm::FaceAnimatorController* face = partner.FaceAnimatorController();
    return face != nullptr ? face->Animator() : nullptr;
}

void PartnerControllerState::SetOnBody(int32_t id) const {
    if (eng::Animator* a = Body()) a->SetTrigger(id);
}
void PartnerControllerState::SetOnFace(int32_t id) const {
    if (eng::Animator* a = Face()) a->SetTrigger(id);
}
void PartnerControllerState::SetOnBoth(int32_t id) const {
    SetOnBody(id);
    SetOnFace(id);
}
// Used on leaving a state or changing animation, so that a trigger set earlier is not left pending
// for what follows.
void PartnerControllerState::ResetOnBody(int32_t id) const {
    if (eng::Animator* a = Body()) a->ResetTrigger(id);
}
void PartnerControllerState::ResetOnFace(int32_t id) const {
    if (eng::Animator* a = Face()) a->ResetTrigger(id);
}
void PartnerControllerState::ResetOnBoth(int32_t id) const {
    ResetOnBody(id);
    ResetOnFace(id);
}

// Ignore writes true, Honour writes false and Keep leaves the flag as the previous caller set it.
// For example, Arms(Ignore, Ignore, Keep, Keep) makes both hands ignore the grab finger and leaves
// both pin flags alone.
void PartnerControllerState::Arms(Arm grabLeft, Arm grabRight, Arm pinLeft, Arm pinRight) const {
    bm::ArmsController* arms = partner.ArmsController();
    if (arms == nullptr) return;
    auto apply = [](bool& flag, Arm a) {
        if (a != Arm::Keep) flag = a == Arm::Ignore;
    };
    apply(arms->isIgnoringGrabFingerLeftHand, grabLeft);
    apply(arms->isIgnoringGrabFingerRightHand, grabRight);
    apply(arms->isIgnoringPinLeftHand, pinLeft);
    apply(arms->isIgnoringPinRightHand, pinRight);
}

// Turns the partner at once to look along negative z, with no blending.
void PartnerControllerState::FaceCamera() const {
    if (eng::Transform* t = partner.TuftlingObject()) t->SetRotation(eng::LookRotation({0.f, 0.f, -1.f}));
}

void PartnerControllerState::RigOn() const {
    if (bm::RigController* rig = partner.RigController()) rig->SetIsActive(true);
}

void PartnerControllerState::RigOff() const {
    if (bm::RigController* rig = partner.RigController()) rig->SetIsActive(false);
}

bool PartnerControllerState::OnboardingFinished() const {
    // Without an onboarding in the game there is nothing left to finish.
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    const OnboardingService* onboarding = refs != nullptr ? refs->Onboarding() : nullptr;
    return onboarding == nullptr || onboarding->IsFinished();
}

}  // namespace bm
