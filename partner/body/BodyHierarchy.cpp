/*
 * Works on the body-part flags as a numbered list, through a table of member pointers that MixOR
 * and both Part overloads share.
 */
#include "partner/body/BodyHierarchy.h"

#include <array>

namespace bm {
namespace {

using PartMember = bool BodyHierarchy::*;
// Must follow the declaration order: index 4 is leftShoulder. A new flag needs an entry here and a
// higher kPartCount, or MixOR skips it.
constexpr std::array<PartMember, BodyHierarchy::kPartCount> kParts = {
    &BodyHierarchy::neck,          &BodyHierarchy::chest,        &BodyHierarchy::abdomen,
    &BodyHierarchy::hips,          &BodyHierarchy::leftShoulder, &BodyHierarchy::leftArm,
    &BodyHierarchy::leftForearm,   &BodyHierarchy::leftHand,     &BodyHierarchy::rightShoulder,
    &BodyHierarchy::rightArm,      &BodyHierarchy::rightForearm, &BodyHierarchy::rightHand,
    &BodyHierarchy::leftThigh,     &BodyHierarchy::leftCalf,     &BodyHierarchy::leftFoot,
    &BodyHierarchy::rightThigh,    &BodyHierarchy::rightCalf,    &BodyHierarchy::rightFoot,
};

}  // namespace

void BodyHierarchy::Reset() { *this = BodyHierarchy{}; }

void BodyHierarchy::MixOR(const BodyHierarchy& other) {
    for (const PartMember part : kParts) this->*part = this->*part || other.*part;
}

// A negative index turns into a huge size_t, so at() throws for it as for 18 and above.
bool& BodyHierarchy::Part(int index) { return this->*kParts.at(static_cast<size_t>(index)); }
bool BodyHierarchy::Part(int index) const { return this->*kParts.at(static_cast<size_t>(index)); }

}  // namespace bm
