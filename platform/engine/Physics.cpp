/*
 * Answers ray queries by testing each collider found in the scene, with no spatial index. A query
 * first filters by state and layer, then asks the shape's Intersect for a distance, and turns that
 * into a hit point. Distances are in world units only because ray directions have length one.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ProcessState.h"
#include "platform/engine/GameObject.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::Physics", [] { eng::Physics::gravity = {0.f, -9.81f, 0.f}; });

}  // namespace

namespace eng {

Vector3 Physics::gravity{0.f, -9.81f, 0.f};

namespace {
std::optional<float> Accept(float t, float maxDistance) {
    if (t < 0.f || t > maxDistance) return std::nullopt;
    return t;
}
}  // namespace

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    const Transform& tr = gameObject()->transform();
    const Vector3 scale = tr.lossyScale();
    const Vector3 c = tr.position() + Vector3::Scale(center, scale);
    // A negative scale makes the half size negative; the absolute values below keep lo under hi.
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {c.x - std::fabs(half.x), c.y - std::fabs(half.y), c.z - std::fabs(half.z)};
    const float hi[3] = {c.x + std::fabs(half.x), c.y + std::fabs(half.y), c.z + std::fabs(half.z)};
    // The ray is cut down to the stretch inside all three pairs of faces. For a unit box at the
    // origin and a ray from (0, 0, -5) along +z, z leaves 4.5 to 5.5, so the hit is at 4.5.
    // Starting at 0 rejects boxes behind the ray and gives distance 0 from inside.
    float tMin = 0.f;
    float tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it either runs between them or
        // misses; this also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-8f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return std::nullopt;
    }
    return Accept(tMin, maxDistance);
}

std::optional<float> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
    const Transform& tr = gameObject()->transform();
    const Vector3 scale = tr.lossyScale();
    // A sphere stays a sphere under uneven scale, sized by the largest axis: scale (1, 3, 2)
    // triples the radius.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vector3 c = tr.position() + Vector3::Scale(center, scale);
    const float r = radius * s;
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    const float q = Vector3::Dot(oc, oc) - r * r;
    // The quadratic for the crossing distances, with its leading term dropped because the
    // direction has length one. Radius 0.5 seen from 5 units away gives b = -5, q = 24.75, disc =
    // 0.25, so the near crossing is at 4.5.
    const float disc = b * b - q;
    if (disc < 0.f) return std::nullopt;
    const float root = std::sqrt(disc);
    // If this is negative, the far crossing decides: ahead means the origin is inside and the
    // distance is 0, behind means a miss, passed on as -1 for Accept to refuse.
    const float tNear = -b - root;
    // From inside the sphere the ray starts on its surface.
    return Accept(tNear >= 0.f ? tNear : (-b + root >= 0.f ? 0.f : -1.f), maxDistance);
}

namespace {

// An enabled collider on an active object, on a layer of the mask.
bool Queried(const Collider& collider, int layerMask) {
    // The range check must come before the shift, which is undefined for negative counts or counts
    // above 31.
    if (!collider.IsActiveAndEnabled() || collider.layer < 0 || collider.layer > 31) return false;
    return (static_cast<uint32_t>(layerMask) & (1u << collider.layer)) != 0;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.f)) return hits;
    for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
        if (!Queried(*collider, layerMask)) continue;
        if (const auto t = collider->Intersect(ray, maxDistance)) hits.push_back(RaycastHit{collider, ray.GetPoint(*t), *t});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The nearest hit alone, without gathering the others (it runs in per-frame input checks).
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    std::optional<RaycastHit> best;
    if (!(maxDistance >= 0.f)) return best;
    for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
        if (!Queried(*collider, layerMask)) continue;
        const auto t = collider->Intersect(ray, maxDistance);
        // On equal distances the earlier collider stays, so the result matches the first entry of
        // RaycastAll, whose sort is stable.
        if (!t || (best && best->distance <= *t)) continue;
        best = RaycastHit{collider, ray.GetPoint(*t), *t};
    }
    return best;
}

}  // namespace eng
