/*
 * Runs a held can's visibility and the lifetime of its water effects. Start hides the mesh and
 * moves the line and particle objects out of the can's hierarchy, Show later enables the mesh and
 * plays the squash, and DestroyMe takes everything down. Once moved, those objects no longer go
 * with their former parent, so the refs filled in Start tie them to the can. The template
 * registration fills the pointers these methods read, and they test them for null.
 */
#include "partner/controller/WaterCan.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Template.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {
namespace {

// To the scene's root, at the world origin and unturned (a part on the can's own object stays).
void ToSceneRoot(eng::GameObject* object, const eng::GameObject* can) {
    // Moving the can's own object would tear the can out of the hand.
    if (object == nullptr || object == can) return;
    object->transform().SetParent(nullptr, true);
    // Set after the detach, so that position and rotation are measured from the world and not from
    // the hand.
    object->transform().SetPosition({});
    object->transform().SetRotation(eng::Quaternion::identity());
}

}  // namespace

void WaterCan::Start() {
    if (meshRenderer != nullptr) meshRenderer->SetEnabled(false);
    if (lineRenderer != nullptr) {
        lineObject = lineRenderer->gameObject();
        ToSceneRoot(lineRenderer->gameObject(), gameObject());
        // With no points there is no jet to draw until positions are set.
        lineRenderer->SetPositionCount(0);
    }
    if (particleSystem != nullptr) {
        particleObject = particleSystem->gameObject();
        ToSceneRoot(particleSystem->gameObject(), gameObject());
    }
}

void WaterCan::Show() {
    if (meshRenderer == nullptr) return;
    meshRenderer->SetEnabled(true);
    if (squashJuiceEffect != nullptr) squashJuiceEffect->Play();
}

void WaterCan::DestroyMe() {
    // Moved out on the first frame or still inside the can: either way they go with it.
    eng::GameObject* line = lineObject ? lineObject.Get() : (lineRenderer != nullptr ? lineRenderer->gameObject() : nullptr);
    // The ref counts once Start has filled it; a can destroyed before its Start falls back to the
    // component's object.
    eng::GameObject* drops = particleObject ? particleObject.Get() : (particleSystem != nullptr ? particleSystem->gameObject() : nullptr);
    // A part on the can's own object is passed over, since the last call destroys that object
    // anyway.
    if (line != nullptr && line != gameObject()) eng::Destroy(line);
    if (drops != nullptr && drops != gameObject()) eng::Destroy(drops);
    eng::Destroy(gameObject());
}

namespace {

template <class C>
C* PartOn(eng::GameObject* object) {
    if (object == nullptr) return nullptr;
    C* part = object->GetComponent<C>();
    return part != nullptr ? part : object->AddComponent<C>();
}

}  // namespace

void RegisterWaterCanTemplateType() {
    // The initialiser of a function's static runs once, so a repeated call registers nothing more.
    static const bool registered = [] {
        eng::TemplateTypes::Register<WaterCan>("WaterCan", [](WaterCan& can, const eng::TemplateValues& v) {
            can.meshRenderer = PartOn<eng::Renderer>(v.Object("meshRenderer"));
            can.lineRenderer = PartOn<eng::LineRenderer>(v.Object("lineRenderer"));
            can.particleSystem = PartOn<eng::ParticleSystem>(v.Object("particleSystem"));
            if (eng::GameObject* spout = v.Object("waterStartPoint")) can.waterStartPoint = &spout->transform();
            if (auto* squash = PartOn<SquashJuiceEffect>(v.Object("squashJuiceEffect"))) {
                // A component at 0 starts from 0.3 and one at 0.5 keeps 0.5; the template's
                // squashDuration may then replace either.
                float duration = squash->duration > 0.f ? squash->duration : 0.3f;
                v.Read("squashDuration", duration);
                squash->duration = duration;
                // Wide and flat, then narrow and tall, and last 1 on all axes, so the can ends at
                // its normal scale. A sequence already on the component is kept.
                if (squash->scaleSequence.empty()) squash->scaleSequence = {{1.2f, 0.8f, 1.2f}, {0.9f, 1.1f, 0.9f}, {1.f, 1.f, 1.f}};
                can.squashJuiceEffect = squash;
            }
        });
        return true;
    }();
    (void)registered;
}

}  // namespace bm
