/*
 * Builds a partner object with a child model and two hand objects, and enters the partner in the
 * registry. The animator and the gardening event receiver sit together on the model, while the
 * arms controller sits on the partner's own object. Make fills both pointers, which are null
 * before it runs.
 */
#pragma once
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "partner/scene/AnimationEventRelays.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm::test {

// The partner under the registry as the activities meet it: the game's body animator with the
// watering clip's moments, arms and both hands' attach points.
struct ActivityPartner {
    PartnerController* partner = nullptr;
    ArmsController* arms = nullptr;

    void Make(ProjectReferencesManager& refs) {
        eng::GameObject* partnerObject = eng::GameObject::Create("Partner", refs.gameObject());
        partner = partnerObject->AddComponent<PartnerController>();
        eng::GameObject* model = eng::GameObject::Create("Model", partnerObject);
        // Both sets of behaviours are registered before the controller record is loaded; keep that
        // order.
        RegisterEatingAnimationBehaviours();
        RegisterGardeningAnimationBehaviours();
        partner->animator = model->AddComponent<eng::Animator>();
        partner->animator->SetController(eng::Resources::Load<eng::AnimatorController>("Partner/BodyAnimator"));
        model->AddComponent<GardeningAnimationEvents>()->partnerController = partner;
        arms = partnerObject->AddComponent<ArmsController>();
        partner->armsController = arms;
        // Only the transforms are handed over; the hand objects themselves live as the partner's
        // children.
        partner->leftHandAttachPoint = &eng::GameObject::Create("LeftHand", partnerObject)->transform();
        partner->rightHandAttachPoint = &eng::GameObject::Create("RightHand", partnerObject)->transform();
        refs.partnerController = partner;
    }
};

}  // namespace bm::test
