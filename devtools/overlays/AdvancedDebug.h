#pragma once
#include "platform/debugdraw/DrawTypes.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace eng {
class Transform;
}

namespace bm {

// Wire shapes out of the engine's debug lines, for developers; no game code calls it. Each line of a
// shape is drawn in the shape's colour, for `duration` seconds (0: one frame), with or without the
// depth test. Overloads without a colour draw in opaque white; without a direction, around world up.
// Only Point, LocalCube on a matrix and Circle turn a transparent black colour into opaque white.
class AdvancedDebug {
public:
    using Vector3 = eng::Vector3;
    using Color = eng::Color;

    static void Point(Vector3 position, Color color, float scale = 1.f, float duration = 0.f, bool depthTest = true);
    static void Point(Vector3 position, float scale = 1.f, float duration = 0.f, bool depthTest = true);

    static void Bounds(const eng::Bounds& bounds, Color color, float duration = 0.f, bool depthTest = true);
    static void Bounds(const eng::Bounds& bounds, float duration = 0.f, bool depthTest = true);

    static void LocalCube(const eng::Transform& transform, Vector3 size, Color color, Vector3 center = {},
                          float duration = 0.f, bool depthTest = true);
    static void LocalCube(const eng::Transform& transform, Vector3 size, Vector3 center = {}, float duration = 0.f,
                          bool depthTest = true);
    static void LocalCube(const eng::Matrix4x4& space, Vector3 size, Color color, Vector3 center = {},
                          float duration = 0.f, bool depthTest = true);
    static void LocalCube(const eng::Matrix4x4& space, Vector3 size, Vector3 center = {}, float duration = 0.f,
                          bool depthTest = true);

    static void Circle(Vector3 position, Vector3 up, Color color, float radius = 1.f, float duration = 0.f,
                       bool depthTest = true);
    static void Circle(Vector3 position, Color color, float radius = 1.f, float duration = 0.f, bool depthTest = true);
    static void Circle(Vector3 position, Vector3 up, float radius = 1.f, float duration = 0.f, bool depthTest = true);
    static void Circle(Vector3 position, float radius = 1.f, float duration = 0.f, bool depthTest = true);

    static void WireSphere(Vector3 position, Color color, float radius = 1.f, float duration = 0.f,
                           bool depthTest = true);
    static void WireSphere(Vector3 position, float radius = 1.f, float duration = 0.f, bool depthTest = true);

    static void Cylinder(Vector3 start, Vector3 end, Color color, float radius = 1.f, float duration = 0.f,
                         bool depthTest = true);
    static void Cylinder(Vector3 start, Vector3 end, float radius = 1.f, float duration = 0.f, bool depthTest = true);

    // The direction's length is the cone's height; its apex is at position.
    static void Cone(Vector3 position, Vector3 direction, Color color, float angle = 45.f, float duration = 0.f,
                     bool depthTest = true);
    static void Cone(Vector3 position, Vector3 direction, float angle = 45.f, float duration = 0.f,
                     bool depthTest = true);
    static void Cone(Vector3 position, Color color, float angle = 45.f, float duration = 0.f, bool depthTest = true);
    static void Cone(Vector3 position, float angle = 45.f, float duration = 0.f, bool depthTest = true);

    // A head a quarter of the shaft long.
    static void Arrow(Vector3 position, Vector3 direction, Color color, float duration = 0.f, bool depthTest = true);
    static void Arrow(Vector3 position, Vector3 direction, float duration = 0.f, bool depthTest = true);

    static void Capsule(Vector3 start, Vector3 end, Color color, float radius = 1.f, float duration = 0.f,
                        bool depthTest = true);
    static void Capsule(Vector3 start, Vector3 end, float radius = 1.f, float duration = 0.f, bool depthTest = true);

    // The capsule's outline in one plane, without circles.
    static void DebugCapsule2D(Vector3 start, Vector3 end, Color color, float radius = 1.f, float duration = 0.f,
                               bool depthTest = true);
};

}  // namespace bm
