/*
 * Two visual helpers. One gives a renderer and a mask the same hand-drawn geometry on a generated
 * one-texel sprite; the other rewrites its rotation in LateUpdate from the main camera's. Start
 * builds the sprite and then applies the geometry, so ChangeSprite does nothing before Start has
 * found a renderer.
 */
#include "services/layout/SpriteComponents.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Rendering.h"

namespace bm {
namespace {

// The rotation whose forward is `forward`, kept upright (its up towards world up).
eng::Quaternion LookRotation(eng::Vector3 forward) {
    const eng::Vector3 f = forward.Normalized();
    eng::Vector3 r = eng::Vector3::Cross(eng::Vector3::up(), f);
    if (r.SqrMagnitude() < 1e-12f) r = eng::Vector3::right();   // looking straight up or down
    r = r.Normalized();
    const eng::Vector3 u = eng::Vector3::Cross(f, r);
    // Columns r, u, f of the rotation matrix.
    const float trace = r.x + u.y + f.z;
    eng::Quaternion q;
    // The branches divide by a value built from the trace or from the largest diagonal entry,
    // which keeps s well above zero. The first formula alone would divide by zero on a half turn,
    // where the trace is -1.
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.f + r.x - u.y - f.z) * 2.f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.f + u.y - r.x - f.z) * 2.f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.f + f.z - r.x - u.y) * 2.f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

}  // namespace

void OverrideSpriteGeometry::Start() {
    spriteRenderer = GetComponent<eng::SpriteRenderer>();
    if (!spriteRenderer) {
        eng::Log::Warning("OverrideSpriteGeometry needs a SpriteRenderer on its object", gameObject()->name);
        return;
    }
    auto texture = std::make_shared<eng::Texture>(1, 1, eng::TextureFormat::RGBA32);
    made = eng::Sprite::Create(std::move(texture), {0.f, 0.f, 1.f, 1.f}, {0.5f, 0.5f}, 1.f);
    spriteRenderer->sprite = made;
    ChangeSprite();
    if (auto* mask = GetComponent<eng::SpriteMask>()) mask->sprite = made;
}

void OverrideSpriteGeometry::ChangeSprite() {
    if (made) made->OverrideGeometry(vertices, triangles);
}

void Billboard::LateUpdate() {
    const eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) return;
    // Facing against the camera's forward, rather than towards its position, keeps the object
    // parallel to the view plane wherever it stands.
    transform().SetRotation(LookRotation(-camera->transform().forward()));
}

}  // namespace bm
