/*
 * Teaches the template system to build the four mannequin stand kinds. Registration stores one
 * callback per kind; when it runs for a stand, ConfigureStand first reads the shared values and
 * adds the effects, the collider and the body, and then the kind's own function reads its icons.
 * The bundle kind alone also gets the saved skin and face. The strings passed to values are the
 * keys of a template entry, so renaming one here means renaming it in the templates.
 */
#include "rooms/dressupstore/MannequinStands.h"

#include <string>

#include "partner/bubble/FaceAnimatorController.h"
#include "partner/face/FaceAndSkinSetUp.h"
#include "partner/face/FaceController.h"
#include "partner/face/FaceRecords.h"
#include "partner/skin/SkinController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "partner/wearables/PartnerWearables.h"
#include "platform/engine/Animator.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextureResources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {
namespace {


// The mannequin's own skin and face, reading the player's saved choice when the stand asks.
void AttachSavedLook(BundlesSliderMannequinStand& stand, eng::GameObject& mannequin, const PartnerWearables& wearables) {
    // The relay is made before the face and skin are attached because AttachFaceAndSkin takes it;
    // the stand then keeps all three.
    auto* relay = mannequin.AddComponent<FaceAnimatorController>();
    const FaceAndSkin attached = AttachFaceAndSkin(mannequin, wearables, relay);
    stand.skinController = attached.skin;
    stand.faceController = attached.face;
    stand.faceAnimatorController = relay;
}

// The values every mannequin stand reads, and its body and effects.
void ConfigureStand(BaseMannequinStand& stand, const eng::TemplateValues& values, bool savedLook) {
    stand.standGroupObject = values.Object("standGroupObject");
    stand.soldMarker = values.Object("soldMarker");
    stand.outOfStockMarker = values.Object("outOfStockMarker");
    stand.priceMarker = values.Object("priceMarker");
    stand.adMarker = values.Object("adMarker");
    stand.lockedMarker = values.Object("lockedMarker");
    // The enum travels through an int that starts at the stand's present type, so that type stands
    // unless the entry changes it.
    int type = static_cast<int>(stand.mannequinType);
    values.Read("mannequinType", type);
    stand.mannequinType = static_cast<MannequinType>(type);
    values.Read("fixedOcclusion", stand.fixedOcclusion);
    values.Read("doesItOccludeHead", stand.doesItOccludeHead);
    values.Read("doesItOccludeEars", stand.doesItOccludeEars);

    // Without a group object the stand itself takes its place, both for the squash and for a newly
    // made mannequin.
    eng::GameObject* group = stand.standGroupObject ? stand.standGroupObject.Get() : stand.gameObject();
    // An effect already on the group is kept with its own settings.
    if (group->GetComponent<SquashJuiceEffect>() == nullptr) {
        auto* squash = group->AddComponent<SquashJuiceEffect>();
        // Wide and low, then slightly narrow and tall, then exactly 1 on each axis, so the group
        // ends at its normal size.
        squash->scaleSequence = {{1.1f, 0.9f, 1.1f}, {0.95f, 1.05f, 0.95f}, {1.f, 1.f, 1.f}};
        squash->duration = 0.25f;
    }
    if (stand.gameObject()->GetComponent<PopJuiceEffect>() == nullptr) stand.gameObject()->AddComponent<PopJuiceEffect>();

    // What the shelf's ray and the world tap input hit: a box around the mannequin.
    auto* box = stand.gameObject()->AddComponent<eng::BoxCollider>();
    // Half of the 1.5 height is 0.75, so the box runs from 0 to 1.5 above the stand's origin.
    box->center = {0.f, 0.75f, 0.f};
    box->size = {1.f, 1.5f, 1.f};
    values.Read("colliderLayer", box->layer);

    // The body the controllers dress; it saves nothing, since it is never given the loaded-data
    // event, and its controllers are found among the stand's children when it wakes.
    eng::GameObject* mannequin = values.Object("mannequin");
    if (mannequin == nullptr) mannequin = eng::GameObject::Create("Mannequin", group);
    const PartnerWearables wearables = BuildPartnerWearables(*mannequin, ItemDatabaseManager::Instance(), nullptr, nullptr);
    eng::Animator* pose = mannequin->GetComponent<eng::Animator>();
    if (pose == nullptr) pose = mannequin->AddComponent<eng::Animator>();
    // When no pose asset loads, the animator is left with what it had.
    if (auto poses = eng::Resources::Load<eng::AnimatorController>("Models/Mannequins/MannequinPoses")) pose->SetController(poses);
    // The cast is unchecked: savedLook may be true only for a BundlesSliderMannequinStand, which
    // holds in the registrations below.
    if (savedLook) AttachSavedLook(static_cast<BundlesSliderMannequinStand&>(stand), *mannequin, wearables);
}

// The icons parameter is a plain function pointer, so the lambdas passed in must capture nothing.
// It and savedLook are captured by value because the callback outlives this call.
template <class Stand>
void RegisterStand(const char* name, void (*icons)(Stand&, const eng::TemplateValues&), bool savedLook = false) {
    eng::TemplateTypes::Register<Stand>(name, [icons, savedLook](Stand& stand, const eng::TemplateValues& values) {
        ConfigureStand(stand, values, savedLook);
        icons(stand, values);
    });
}

}  // namespace

void RegisterMannequinTemplateTypes() {
    eng::RegisterUiTemplateTypes();   // the labels and symbol images
    RegisterStand<MainBodySliderMannequinStand>("MainBodySliderMannequinStand", [](auto& stand, const auto& values) {
        values.Read("clothTopIcon", stand.clothTopIcon);
        values.Read("clothFullIcon", stand.clothFullIcon);
        values.Read("clothBottomIcon", stand.clothBottomIcon);
        values.Read("accTailIcon", stand.accTailIcon);
        values.Read("accBackIcon", stand.accBackIcon);
    });
    RegisterStand<LimbsSliderMannequinStand>("LimbsSliderMannequinStand", [](auto& stand, const auto& values) {
        values.Read("clothShoesIcon", stand.clothShoesIcon);
        values.Read("clothSocksIcon", stand.clothSocksIcon);
        values.Read("clothGlovesIcon", stand.clothGlovesIcon);
    });
    RegisterStand<HeadSliderMannequinStand>("HeadSliderMannequinStand", [](auto& stand, const auto& values) {
        values.Read("accHatIcon", stand.accHatIcon);
        values.Read("accFaceIcon", stand.accFaceIcon);
        values.Read("accEyesIcon", stand.accEyesIcon);
        values.Read("accLowerFaceIcon", stand.accLowerFaceIcon);
        values.Read("accHelmetIcon", stand.accHelmetIcon);
        values.Read("accEarIcon", stand.accEarIcon);
        values.Read("hairIcon", stand.hairIcon);
    });
    RegisterStand<BundlesSliderMannequinStand>(
        "BundlesSliderMannequinStand",
        [](auto& stand, const auto& values) {
            std::string iconPath;
            values.Read("iconPrefab", iconPath);
            // An entry without an icon path leaves iconPrefab as it was.
            if (!iconPath.empty()) stand.iconPrefab = eng::Resources::Load<eng::Template>(iconPath);
            stand.iconsParent = values.Object("iconsParent");
            // The type of values is deduced in this lambda, so the template keyword is needed
            // before Find.
            stand.bundleTitle = values.template Find<eng::Text>("bundleTitle");
            stand.timer = values.template Find<eng::Text>("timer");
        },
        true);
}

}  // namespace bm
