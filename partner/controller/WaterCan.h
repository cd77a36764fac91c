#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class LineRenderer;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace eng

namespace bm {

class JuiceEffect;

// The watering can a gardening scene puts into the partner's right hand. It stays invisible until
// the partner's can-spawn event shows it; its jet and its drops leave the can on its first frame,
// so they do not swing with the hand, and go with it when it is destroyed.
class WaterCan : public eng::Component {
public:
    eng::Renderer* meshRenderer = nullptr;
    JuiceEffect* squashJuiceEffect = nullptr;
    eng::LineRenderer* lineRenderer = nullptr;
    eng::ParticleSystem* particleSystem = nullptr;
    eng::Transform* waterStartPoint = nullptr;

    eng::LineRenderer* LineRenderer() const { return lineRenderer; }
    eng::ParticleSystem* ParticleSystem() const { return particleSystem; }
    eng::Transform* WaterStartPoint() const { return waterStartPoint; }

    // The can appears with its squash; a can without a mesh renderer stays as it is.
    virtual void Show();
    // Destroys the jet's and the drops' objects, then the can's own.
    virtual void DestroyMe();

protected:
    void Start() override;

private:
    eng::Ref<eng::GameObject> lineObject;
    eng::Ref<eng::GameObject> particleObject;
};

// Registers "WaterCan" for object templates: its parts are named by path ("meshRenderer",
// "lineRenderer", "particleSystem", "waterStartPoint", "squashJuiceEffect"), and a part's component
// is added to its object when the template does not give it. Once per process.
void RegisterWaterCanTemplateType();

}  // namespace bm
