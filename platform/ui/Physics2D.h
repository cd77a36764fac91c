#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class GameObject;

// A flat shape in the world's x-y plane that pointer presses and clicks reach. Shapes follow their
// object's position and scale; rotation is not applied.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;
    int layer = 0;
    Vector2 offset;
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

protected:
    Vector2 Centre() const;
    Vector2 Scale() const;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = {1.f, 1.f};
    bool OverlapPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 worldPoint) const override;
};

// Point queries on the 2D colliders, and the pointer's press and release in the world: the press
// goes to the object of the collider hit, the release and click to the object under the pointer
// then, each event naming the object the press began on.
class Physics2D {
public:
    static constexpr int AllLayers = -1;
    // The enabled colliders on active objects under the point, in the mask, the nearest to the
    // camera first (lowest z, then the latest made).
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = AllLayers);

    // A press at the point: Down on the object hit, which becomes the pressed object; nullptr when
    // nothing is hit.
    static GameObject* Press(Vector2 worldPoint, int pointerId = 0);
    // The release: Up on the pressed object, then Click on the object now under the point (when
    // there is one), with the pressed object in the event.
    static void Release(Vector2 worldPoint, int pointerId = 0);
    // A press and release at the same point.
    static void Click(Vector2 worldPoint, int pointerId = 0);
};

}  // namespace eng
