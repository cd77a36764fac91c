#pragma once
#include <string>

#include "platform/debugdraw/DrawTypes.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace eng {
class Transform;
}

namespace bm {

// The wire shapes of AdvancedDebug as editor gizmos: lines in the current gizmo colour, without
// duration or depth test. Every call leaves the gizmo colour as it found it. Only Circle turns a
// transparent black colour into opaque white, and a circle whose up vector is zero lies around
// world up. The arrow's head is 0.333 of the shaft.
class AdvancedGizmos {
public:
    using Vector3 = eng::Vector3;
    using Color = eng::Color;

    // Labels are not drawn: both draw nothing.
    static void TextPoint(Vector3 position, const std::string& text);
    static void BracketIndicator(Vector3 startPosition, Vector3 endPosition, const std::string& text, Color color,
                                 float spacing = 1.f, float arrowSize = 2.f);

    static void Point(Vector3 position, Color color, float size = 1.f);
    static void Point(Vector3 position, float size = 1.f);

    static void Bounds(const eng::Bounds& bounds, Color color);
    static void Bounds(const eng::Bounds& bounds);

    static void LocalCube(const eng::Transform& transform, Vector3 size, Color color, Vector3 center = {});
    static void LocalCube(const eng::Transform& transform, Vector3 size, Vector3 center = {});
    static void LocalCube(const eng::Matrix4x4& space, Vector3 size, Color color, Vector3 center = {});
    static void LocalCube(const eng::Matrix4x4& space, Vector3 size, Vector3 center = {});

    static void Circle(Vector3 position, Vector3 up, Color color, float radius = 1.f);
    static void Circle(Vector3 position, Color color, float radius = 1.f);
    static void Circle(Vector3 position, Vector3 up, float radius = 1.f);
    static void Circle(Vector3 position, float radius = 1.f);

    static void Cylinder(Vector3 start, Vector3 end, Color color, float radius = 1.f);
    static void Cylinder(Vector3 start, Vector3 end, float radius = 1.f);

    static void Cone(Vector3 position, Vector3 direction, Color color, float angle = 45.f);
    static void Cone(Vector3 position, Vector3 direction, float angle = 45.f);
    static void Cone(Vector3 position, Color color, float angle = 45.f);
    static void Cone(Vector3 position, float angle = 45.f);

    static void Arrow(Vector3 position, Vector3 direction, Color color);
    static void Arrow(Vector3 position, Vector3 direction);

    static void Capsule(Vector3 start, Vector3 end, Color color, float radius = 1.f);
    static void Capsule(Vector3 start, Vector3 end, float radius = 1.f);
};

}  // namespace bm
