#pragma once
#include "partner/controller/WaterCan.h"
#include "platform/engine/Component.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"

namespace bm {

// The activities' props the partner handles. The activities make them; the partner only calls
// these operations (the watering can is in its own header).

// A piece of food of the in-room eating.
class WorldInteractiveFood : public eng::Component {
public:
    virtual void AttachToPartner(eng::Transform& parent) = 0;
    virtual void Detach() = 0;   // back to the eating activity that owns it
    virtual void Bite() = 0;     // the bitten model shows
};

}  // namespace bm
