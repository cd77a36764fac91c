/*
 * Adds a face and a skin controller to one body and links them with each other, the clothing and
 * the optional animator relay. Default records and textures are loaded by the names found in the
 * designer's JSON.
 */
#include "partner/face/FaceAndSkinSetUp.h"

#include <string>

#include "partner/bubble/FaceAnimatorController.h"
#include "partner/face/FaceController.h"
#include "partner/face/FaceRecords.h"
#include "partner/skin/SkinController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/PartnerWearables.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"

namespace bm {

FaceAndSkin AttachFaceAndSkin(eng::GameObject& body, const PartnerWearables& wearables, FaceAnimatorController* relay) {
    const auto designer = eng::Resources::LoadJson("scenes/PartnerFace");
    // A missing file, a missing key and a value that is not a string all end in an empty path, so
    // the loads below need no checks of their own.
    const auto path = [&designer](const char* key) {
        return designer != nullptr && designer->contains(key) && (*designer)[key].is_string()
                   ? (*designer)[key].get<std::string>()
                   : std::string();
    };
    // Both components are created before any linking, because each has to point at the other.
    auto* face = body.AddComponent<FaceController>();
    auto* skin = body.AddComponent<SkinController>();

    // The clothing is used without a test here and below, so the caller must supply it; only the
    // relay may be null.
    face->bodyMeshReferences = wearables.clothing->GetBodyMeshReferences();
    face->skinController = skin;
    face->faceAnimatorController = relay;
    face->defaultEyesData = eng::DataAssets::Load<EyesData>(path("defaultEyesData"));
    face->eyebrowsData = eng::DataAssets::Load<EyebrowsData>(path("eyebrowsData"));
    face->mouthData = eng::DataAssets::Load<MouthData>(path("mouthData"));
    face->emptyTexture = eng::TextureResources::Load(path("emptyTexture"));
    face->defaultPupilTexture = eng::TextureResources::Load(path("defaultPupilTexture"));

    skin->faceController = face;
    skin->bodyMeshReferences = wearables.clothing->GetBodyMeshReferences();
    skin->defaultSkinColorData = eng::DataAssets::Load<SkinColorData>(path("defaultSkinColorData"));
    skin->clothingController = wearables.clothing;
    wearables.clothing->skinController = skin;

    if (relay != nullptr) relay->faceController = face;
    return {face, skin};
}

}  // namespace bm
