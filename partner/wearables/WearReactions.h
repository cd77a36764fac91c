#pragma once

#include "partner/controller/DressupAnimationType.h"

namespace bm {

// Where on the partner the poof particles of a wear burst.
enum class PoofSpot { Head, Top, Bottom, LeftArm, RightArm, LeftFoot, RightFoot };

// What the partner's wearable controllers ask of the partner: the poof particles, the squash
// effect and the wear reaction (which acts only while the partner is in its customisation pose).
// The partner's controller implements it; the controllers do without when none is set.
class PartnerWearReactions {
public:
    virtual ~PartnerWearReactions() = default;
    virtual void PlayPoofParticles(PoofSpot spot) = 0;
    virtual void PlaySquash() = 0;
    virtual void TriggerWearReaction(DressupAnimationType type) = 0;
};

}  // namespace bm
