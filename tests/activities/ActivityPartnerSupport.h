#pragma once
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm::test {

// The partner under the registry as the activities meet it: the game's body animator, arms and both
// hands' attach points.
struct ActivityPartner {
    PartnerController* partner = nullptr;
    ArmsController* arms = nullptr;

    void Make(ProjectReferencesManager& refs) {
        eng::GameObject* partnerObject = eng::GameObject::Create("Partner", refs.gameObject());
        partner = partnerObject->AddComponent<PartnerController>();
        partner->animator = eng::GameObject::Create("Model", partnerObject)->AddComponent<eng::Animator>();
        partner->animator->SetController(eng::Resources::Load<eng::AnimatorController>("Partner/BodyAnimator"));
        arms = partnerObject->AddComponent<ArmsController>();
        partner->armsController = arms;
        partner->leftHandAttachPoint = &eng::GameObject::Create("LeftHand", partnerObject)->transform();
        partner->rightHandAttachPoint = &eng::GameObject::Create("RightHand", partnerObject)->transform();
        refs.partnerController = partner;
    }
};

}  // namespace bm::test
