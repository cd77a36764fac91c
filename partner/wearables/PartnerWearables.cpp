/*
 * Assembles the wearable side of a partner: bones first, then the body part renderers, then the
 * three controllers and the links between them. The controllers share one body reference, one
 * reactions object and one data-loaded event. Default garments and the default hair colour are
 * looked up by key in a JSON resource, and the catalogues come from the hub when there is one.
 */
#include "partner/wearables/PartnerWearables.h"

#include <string>

#include "partner/body/BodyMeshReferences.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/HairController.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/databases/ItemDatabaseManager.h"

namespace bm {
namespace {

// The JSON resource whose string values name the default assets; Designer looks up one key in it
// per call.
constexpr const char* kDesignerData = "scenes/PartnerWearables";

// The part renderers hang from the hips bone; each is named after its part.
void BuildBody(eng::GameObject& hips, BodyMeshReferences& body) {
    // One name serves twice: "Head" becomes the object's name and the mesh "Partner/Head". The
    // hips are the root bone and the one bone added here, so a part gets no bone of its own.
    const auto part = [&hips](const char* name) {
        auto* renderer = eng::GameObject::Create(name, &hips)->AddComponent<eng::SkinnedMeshRenderer>();
        renderer->mesh = std::string("Partner/") + name;
        renderer->rootBone = hips.name;
        renderer->bones.emplace_back(&hips);
        return eng::Ref<eng::SkinnedMeshRenderer>(renderer);
    };
    body.leftEar = part("LeftEar"), body.rightEar = part("RightEar"), body.head = part("Head");
    body.leftEye = part("LeftEye"), body.rightEye = part("RightEye"), body.mouth = part("Mouth");
    // The hips renderer is called "HipsMesh" because the bone object already has the name "Hips",
    // and rootBone refers to that bone by name.
    body.neck = part("Neck"), body.chest = part("Chest"), body.abdomen = part("Abdomen"), body.hips = part("HipsMesh");
    body.leftShoulder = part("LeftShoulder"), body.leftArm = part("LeftArm"), body.leftForearm = part("LeftForearm");
    body.leftHand = part("LeftHand"), body.rightShoulder = part("RightShoulder"), body.rightArm = part("RightArm");
    body.rightForearm = part("RightForearm"), body.rightHand = part("RightHand"), body.leftThigh = part("LeftThigh");
    body.leftCalf = part("LeftCalf"), body.leftFoot = part("LeftFoot"), body.rightThigh = part("RightThigh");
    body.rightCalf = part("RightCalf"), body.rightFoot = part("RightFoot");
}

// Resolves a designer key to an asset of type T. A missing resource, a missing key or a value that
// is not a string gives nullptr, so a default can end up unset without any error.
template <class T>
std::shared_ptr<T> Designer(const char* key) {
    const auto data = eng::Resources::LoadJson(kDesignerData);
    if (data == nullptr || !data->contains(key) || !(*data)[key].is_string()) return nullptr;
    return eng::DataAssets::Load<T>((*data)[key].get<std::string>());
}

}  // namespace

// The hub may be null; the partner then still gets its body and controllers, only without
// catalogues. The event and the reactions are passed on as raw pointers and have to outlive their
// use by the controllers.
PartnerWearables BuildPartnerWearables(eng::GameObject& partner, ItemDatabaseManager* hub, GameEvent* onGameDataLoaded,
                                       PartnerWearReactions* reactions) {
    eng::GameObject* hips = eng::GameObject::Create("Hips", &partner);
    eng::GameObject* head = eng::GameObject::Create("HeadBone", hips);
    eng::GameObject* back = eng::GameObject::Create("BackBone", hips);
    eng::GameObject* tail = eng::GameObject::Create("TailBone", hips);
    auto* body = partner.AddComponent<BodyMeshReferences>();
    BuildBody(*hips, *body);

    PartnerWearables made;
    // All three controllers are created before any is wired, because accessories and hair point at
    // each other.
    made.clothing = partner.AddComponent<ClothingController>();
    made.accessories = partner.AddComponent<AccessoriesController>();
    made.hair = partner.AddComponent<HairController>();

    ClothingController& clothing = *made.clothing;
    clothing.bodyMeshReferences = body;
    clothing.hipBone = hips;
    clothing.partner = reactions;
    clothing.onGameDataLoaded = onGameDataLoaded;
    // The key has to match the spelling in the designer data exactly. Correcting it here alone
    // would make the lookup miss and leave the default top null.
    clothing.defaulTop = Designer<ClothingData>("defaulTop");
    clothing.defaulBottom = Designer<ClothingData>("defaulBottom");

    AccessoriesController& accessories = *made.accessories;
    accessories.headBone = head;
    accessories.backBone = back;
    accessories.tailBone = tail;
    accessories.bodyMeshReferences = body;
    accessories.hairController = made.hair;
    accessories.partner = reactions;
    accessories.onGameDataLoaded = onGameDataLoaded;

    HairController& hair = *made.hair;
    hair.headBone = head;
    hair.accessoriesController = made.accessories;
    hair.partner = reactions;
    hair.onGameDataLoaded = onGameDataLoaded;
    hair.defaultHairColorData = Designer<HairColorData>("defaultHairColorData");

    // A dynamic_cast yields null when the hub returns null or a catalogue of another class, so a
    // controller's database pointer can be null even with a hub present.
    if (hub != nullptr) {
        clothing.clothingDatabase = dynamic_cast<ClothingDatabaseManager*>(hub->Clothing());
        accessories.accessoriesDatabase = dynamic_cast<AccessoriesControllerDatabaseManager*>(hub->Accessory());
        hair.hairDatabase = dynamic_cast<HairDatabaseManager*>(hub->Hair());
    }
    return made;
}

}  // namespace bm
