/*
 * Draws the same wire shapes through the gizmo calls, whose colour is shared global state. InColor
 * is the common path: it sets the colour, runs a wire function against a GizmoSink and puts the
 * old colour back on leaving. Circles inside a shape go through AdvancedGizmos::Circle and so open
 * a second colour scope within the first. The shorter overloads fill in white or world up and
 * forward.
 */
#include "devtools/overlays/AdvancedGizmos.h"

#include "devtools/overlays/WireShapes.h"
#include "platform/debugdraw/DebugDraw.h"
#include "platform/engine/Transform.h"

namespace bm {
namespace {

using eng::Color;
using eng::Vector3;

// Sets the gizmo colour for one shape and gives the caller's colour back at its end.
class GizmoColor {
public:
    // The current colour is read in the initialiser list, before the body overwrites it.
    explicit GizmoColor(Color color) : saved(eng::Gizmos::GetColor()) { eng::Gizmos::SetColor(color); }
    ~GizmoColor() { eng::Gizmos::SetColor(saved); }
    // A copy would restore the saved colour once more at the end of its own life, so copying is
    // ruled out.
    GizmoColor(const GizmoColor&) = delete;
    GizmoColor& operator=(const GizmoColor&) = delete;

private:
    Color saved;
};

// Lines and rays take whatever gizmo colour is current, so this sink relies on a GizmoColor scope
// around it. Its own colour is there only to be passed on to Circle.
class GizmoSink : public wire::Sink {
public:
    explicit GizmoSink(Color color) : color(color) {}
    void Line(Vector3 from, Vector3 to) override { eng::Gizmos::DrawLine(from, to); }
    void Ray(Vector3 from, Vector3 direction) override { eng::Gizmos::DrawRay(from, direction); }
    void Circle(Vector3 position, Vector3 up, float radius) override {
        AdvancedGizmos::Circle(position, up, color, radius);
    }

private:
    Color color;
};

// The shape drawn in its colour, the caller's gizmo colour kept.
template <class Draw>
void InColor(Color color, Draw draw) {
    // The scope has to be a named object: a temporary would give the old colour back before draw
    // had run.
    GizmoColor scope(color);
    GizmoSink sink(color);
    draw(sink);
}

constexpr Color kWhite = Color::white();

}  // namespace

// Both ignore their arguments and leave the gizmo colour untouched.
void AdvancedGizmos::TextPoint(Vector3, const std::string&) {}
void AdvancedGizmos::BracketIndicator(Vector3, Vector3, const std::string&, Color, float, float) {}

void AdvancedGizmos::Point(Vector3 position, Color color, float size) {
    InColor(color, [&](wire::Sink& sink) { wire::PointCross(sink, position, size); });
}
void AdvancedGizmos::Point(Vector3 position, float size) { Point(position, kWhite, size); }

void AdvancedGizmos::Bounds(const eng::Bounds& bounds, Color color) {
    InColor(color, [&](wire::Sink& sink) { wire::BoundsEdges(sink, bounds); });
}
void AdvancedGizmos::Bounds(const eng::Bounds& bounds) { Bounds(bounds, kWhite); }

void AdvancedGizmos::LocalCube(const eng::Transform& transform, Vector3 size, Color color, Vector3 center) {
    InColor(color, [&](wire::Sink& sink) {
        // Both lambdas capture by reference, which holds because InColor and CubeEdges run them
        // before this method returns.
        wire::CubeEdges(sink, [&](Vector3 p) { return transform.TransformPoint(p); }, size, center);
    });
}
void AdvancedGizmos::LocalCube(const eng::Transform& transform, Vector3 size, Vector3 center) {
    LocalCube(transform, size, kWhite, center);
}
void AdvancedGizmos::LocalCube(const eng::Matrix4x4& space, Vector3 size, Color color, Vector3 center) {
    InColor(color, [&](wire::Sink& sink) {
        wire::CubeEdges(sink, [&](Vector3 p) { return space.MultiplyPoint3x4(p); }, size, center);
    });
}
void AdvancedGizmos::LocalCube(const eng::Matrix4x4& space, Vector3 size, Vector3 center) {
    LocalCube(space, size, kWhite, center);
}

void AdvancedGizmos::Circle(Vector3 position, Vector3 up, Color color, float radius) {
    // The limit on the squared length matches a length of 0.00001, the point below which Normalise
    // would return zero and leave the circle without a side vector.
    const Vector3 around = up.SqrMagnitude() < 1e-10f ? Vector3::up() : up;
    InColor(wire::DefaultColor(color), [&](wire::Sink& sink) { wire::CircleLines(sink, position, around, radius); });
}
void AdvancedGizmos::Circle(Vector3 position, Color color, float radius) {
    Circle(position, Vector3::up(), color, radius);
}
void AdvancedGizmos::Circle(Vector3 position, Vector3 up, float radius) { Circle(position, up, kWhite, radius); }
void AdvancedGizmos::Circle(Vector3 position, float radius) { Circle(position, Vector3::up(), kWhite, radius); }

// CylinderShape sends its rings first. Each ring's inner scope restores the cylinder's colour, not
// the caller's, so the straight lines that follow are still drawn in the right one.
void AdvancedGizmos::Cylinder(Vector3 start, Vector3 end, Color color, float radius) {
    InColor(color, [&](wire::Sink& sink) { wire::CylinderShape(sink, start, end, radius); });
}
void AdvancedGizmos::Cylinder(Vector3 start, Vector3 end, float radius) { Cylinder(start, end, kWhite, radius); }

void AdvancedGizmos::Cone(Vector3 position, Vector3 direction, Color color, float angle) {
    InColor(color, [&](wire::Sink& sink) { wire::ConeShape(sink, position, direction, angle); });
}
void AdvancedGizmos::Cone(Vector3 position, Vector3 direction, float angle) {
    Cone(position, direction, kWhite, angle);
}
void AdvancedGizmos::Cone(Vector3 position, Color color, float angle) {
    Cone(position, Vector3::up(), color, angle);
}
void AdvancedGizmos::Cone(Vector3 position, float angle) { Cone(position, Vector3::up(), kWhite, angle); }

void AdvancedGizmos::Arrow(Vector3 position, Vector3 direction, Color color) {
    // A shaft 3 units long gets a head 0.999 units long, slightly larger in proportion than the
    // debug arrow's.
    InColor(color, [&](wire::Sink& sink) { wire::ArrowShape(sink, position, direction, 0.333f); });
}
void AdvancedGizmos::Arrow(Vector3 position, Vector3 direction) { Arrow(position, direction, kWhite); }

// Colours nest here as in Cylinder, with the two rings drawn before the sides and arcs.
void AdvancedGizmos::Capsule(Vector3 start, Vector3 end, Color color, float radius) {
    InColor(color, [&](wire::Sink& sink) { wire::CapsuleShape(sink, start, end, radius); });
}
void AdvancedGizmos::Capsule(Vector3 start, Vector3 end, float radius) { Capsule(start, end, kWhite, radius); }

}  // namespace bm
