#pragma once
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;   // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A shape the physics queries hit, on one physics layer (0..31). Shapes follow their object's
// position and scale; rotation is not applied (boxes stay axis-aligned).
class Collider : public Component {
public:
    int layer = 0;
    // Distance along the ray to the first surface point, when it meets the shape within maxDistance.
    virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0.f;
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static Vector3 gravity;   // (0, -9.81, 0) unless changed

    // The nearest enabled collider on an active object whose layer is in the mask, within maxDistance.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask = AllLayers);
    // Every such collider the ray meets, the nearest first (equal distances in engine order).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask = AllLayers);
};

}  // namespace eng
