#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"

namespace bm {

// The activities' props the partner handles. The activities make them; the partner only calls
// these operations.

// A piece of food of the in-room eating.
class WorldInteractiveFood : public eng::Component {
public:
    virtual void AttachToPartner(eng::Transform& parent) = 0;
    virtual void Detach() = 0;   // back to the eating activity that owns it
    virtual void Bite() = 0;     // the bitten model shows
};

// The watering can of the gardening scenes: its water stream, its splash and where the water leaves it.
class WaterCan : public eng::Component {
public:
    eng::LineRenderer* lineRenderer = nullptr;
    eng::ParticleSystem* particleSystem = nullptr;
    eng::Transform* waterStartPoint = nullptr;

    virtual void Show() = 0;
};

}  // namespace bm
