#pragma once

namespace eng {
class GameObject;
}

namespace bm {

class FaceAnimatorController;
class FaceController;
class SkinController;
struct PartnerWearables;

struct FaceAndSkin {
    FaceController* face = nullptr;
    SkinController* skin = nullptr;
};

// Puts a face and a skin on `body`, beside its wearables, with the designer's defaults from
// "scenes/PartnerFace"; the skin hands its colours to the clothing. The partner and the store's
// mannequins are dressed alike, so both come through here.
FaceAndSkin AttachFaceAndSkin(eng::GameObject& body, const PartnerWearables& wearables, FaceAnimatorController* relay);

}  // namespace bm
