/*
 * Looks up a body's part renderers by number through one table of member pointers. Indexed access,
 * access counted from the neck and the completeness check all go through that table, so its order
 * decides what an index means.
 */
#include "partner/body/BodyMeshReferences.h"

#include <array>

#include "partner/body/BodyHierarchy.h"

namespace bm {
namespace {

using Member = BodyMeshReferences::PartRenderer BodyMeshReferences::*;
// The order must match the declaration order in the header, since callers pass plain indexes: 0 is
// leftEar, 6 is neck, 23 is rightFoot.
constexpr std::array<Member, BodyMeshReferences::kRendererCount> kRenderers = {
    &BodyMeshReferences::leftEar,      &BodyMeshReferences::rightEar,      &BodyMeshReferences::head,
    &BodyMeshReferences::leftEye,      &BodyMeshReferences::rightEye,      &BodyMeshReferences::mouth,
    &BodyMeshReferences::neck,         &BodyMeshReferences::chest,         &BodyMeshReferences::abdomen,
    &BodyMeshReferences::hips,         &BodyMeshReferences::leftShoulder,  &BodyMeshReferences::leftArm,
    &BodyMeshReferences::leftForearm,  &BodyMeshReferences::leftHand,      &BodyMeshReferences::rightShoulder,
    &BodyMeshReferences::rightArm,     &BodyMeshReferences::rightForearm,  &BodyMeshReferences::rightHand,
    &BodyMeshReferences::leftThigh,    &BodyMeshReferences::leftCalf,      &BodyMeshReferences::leftFoot,
    &BodyMeshReferences::rightThigh,   &BodyMeshReferences::rightCalf,     &BodyMeshReferences::rightFoot,
};
constexpr int kFirstBelowHead = 6;   // the neck
// Catches a part added to one list but not the other: 24 - 6 must equal the hierarchy's 18. It
// compares counts only, not order.
static_assert(BodyMeshReferences::kRendererCount - kFirstBelowHead == BodyHierarchy::kPartCount);

// These are positions in kRenderers, so they have to move with the table.
bool Optional(int index) { return index >= 3 && index <= 5; }   // the eyes and the mouth

}  // namespace

eng::SkinnedMeshRenderer* BodyMeshReferences::Renderer(int index) const {
    if (index < 0 || index >= kRendererCount) return nullptr;
    return (this->*kRenderers[static_cast<size_t>(index)]).Get();
}

eng::SkinnedMeshRenderer* BodyMeshReferences::BelowHead(int hierarchyIndex) const {
    // Checked before the offset is added; otherwise -1 would become 5 and return the mouth.
    if (hierarchyIndex < 0 || hierarchyIndex >= BodyHierarchy::kPartCount) return nullptr;
    return Renderer(kFirstBelowHead + hierarchyIndex);
}

bool BodyMeshReferences::HasRequiredParts() const {
    for (int i = 0; i < kRendererCount; ++i)
        if (!Optional(i) && Renderer(i) == nullptr) return false;
    return true;
}

}  // namespace bm
