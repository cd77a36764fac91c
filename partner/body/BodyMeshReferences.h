#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

namespace bm {

// Names the part renderers of one body (the partner or a store mannequin), so the wearables can
// hide the parts they cover and paint the parts they colour. The eyes and the mouth may be left
// unassigned; every other part is set by the body's scene data.
class BodyMeshReferences : public eng::Component {
public:
    using PartRenderer = eng::Ref<eng::SkinnedMeshRenderer>;

    // Head
    PartRenderer leftEar, rightEar, head, leftEye, rightEye, mouth;
    // Torso
    PartRenderer neck, chest, abdomen, hips;
    // Left arm
    PartRenderer leftShoulder, leftArm, leftForearm, leftHand;
    // Right arm
    PartRenderer rightShoulder, rightArm, rightForearm, rightHand;
    // Left leg
    PartRenderer leftThigh, leftCalf, leftFoot;
    // Right leg
    PartRenderer rightThigh, rightCalf, rightFoot;

    static constexpr int kRendererCount = 24;

    eng::SkinnedMeshRenderer* LeftEar() const { return leftEar.Get(); }
    eng::SkinnedMeshRenderer* RightEar() const { return rightEar.Get(); }
    eng::SkinnedMeshRenderer* Head() const { return head.Get(); }
    eng::SkinnedMeshRenderer* LeftEye() const { return leftEye.Get(); }
    eng::SkinnedMeshRenderer* RightEye() const { return rightEye.Get(); }
    eng::SkinnedMeshRenderer* Mouth() const { return mouth.Get(); }
    eng::SkinnedMeshRenderer* Neck() const { return neck.Get(); }
    eng::SkinnedMeshRenderer* Chest() const { return chest.Get(); }
    eng::SkinnedMeshRenderer* Abdomen() const { return abdomen.Get(); }
    eng::SkinnedMeshRenderer* Hips() const { return hips.Get(); }
    eng::SkinnedMeshRenderer* LeftShoulder() const { return leftShoulder.Get(); }
    eng::SkinnedMeshRenderer* LeftArm() const { return leftArm.Get(); }
    eng::SkinnedMeshRenderer* LeftForearm() const { return leftForearm.Get(); }
    eng::SkinnedMeshRenderer* LeftHand() const { return leftHand.Get(); }
    eng::SkinnedMeshRenderer* RightShoulder() const { return rightShoulder.Get(); }
    eng::SkinnedMeshRenderer* RightArm() const { return rightArm.Get(); }
    eng::SkinnedMeshRenderer* RightForearm() const { return rightForearm.Get(); }
    eng::SkinnedMeshRenderer* RightHand() const { return rightHand.Get(); }
    eng::SkinnedMeshRenderer* LeftThigh() const { return leftThigh.Get(); }
    eng::SkinnedMeshRenderer* LeftCalf() const { return leftCalf.Get(); }
    eng::SkinnedMeshRenderer* LeftFoot() const { return leftFoot.Get(); }
    eng::SkinnedMeshRenderer* RightThigh() const { return rightThigh.Get(); }
    eng::SkinnedMeshRenderer* RightCalf() const { return rightCalf.Get(); }
    eng::SkinnedMeshRenderer* RightFoot() const { return rightFoot.Get(); }

    // The renderer of part `index` in declaration order (0 the left ear .. 23 the right foot);
    // nullptr when unassigned or out of range.
    eng::SkinnedMeshRenderer* Renderer(int index) const;
    // The renderer of the body part a BodyHierarchy flag of the same index names (0 the neck ..
    // 17 the right foot): the hierarchy lists the parts below the head in this class's order.
    eng::SkinnedMeshRenderer* BelowHead(int hierarchyIndex) const;
    // Whether the twenty-one parts that must be set are all assigned and alive.
    bool HasRequiredParts() const;
};

}  // namespace bm
