#pragma once
#include "platform/core/RecordJson.h"

namespace bm {

// One flag per body part from the neck down. Clothing records name the parts they hide and the
// parts they paint with it; the clothing controller unions the sets of everything worn.
struct BodyHierarchy {
    bool neck = false;
    bool chest = false;
    bool abdomen = false;
    bool hips = false;
    bool leftShoulder = false;
    bool leftArm = false;
    bool leftForearm = false;
    bool leftHand = false;
    bool rightShoulder = false;
    bool rightArm = false;
    bool rightForearm = false;
    bool rightHand = false;
    bool leftThigh = false;
    bool leftCalf = false;
    bool leftFoot = false;
    bool rightThigh = false;
    bool rightCalf = false;
    bool rightFoot = false;

    static constexpr int kPartCount = 18;

    void Reset();
    // Each flag becomes itself or the same flag of `other`.
    void MixOR(const BodyHierarchy& other);

    // The flags in declaration order, so users can walk them beside the matching renderers.
    bool& Part(int index);
    bool Part(int index) const;
    bool operator==(const BodyHierarchy&) const = default;
};
ENG_RECORD(BodyHierarchy, neck, chest, abdomen, hips, leftShoulder, leftArm, leftForearm, leftHand, rightShoulder,
           rightArm, rightForearm, rightHand, leftThigh, leftCalf, leftFoot, rightThigh, rightCalf, rightFoot);

}  // namespace bm
