/*
 * Draws wire shapes as coloured debug lines. A call builds a DebugSink with the colour, duration
 * and depth test of that one shape and hands it to a wire function, which works out the geometry
 * and sends lines, rays and circles back into the sink. Circles return through
 * AdvancedDebug::Circle, which builds a second sink and ends in plain lines. Overloads that leave
 * out a colour or a direction fill in the default and forward to the full overload.
 */
#include "devtools/overlays/AdvancedDebug.h"

#include "devtools/overlays/WireShapes.h"
#include "platform/debugdraw/DebugDraw.h"
#include "platform/engine/Transform.h"

namespace bm {
namespace {

using eng::Color;
using eng::Vector3;

// Every line in one colour, duration and depth test; circles through AdvancedDebug::Circle.
class DebugSink : public wire::Sink {
public:
    DebugSink(Color color, float duration, bool depthTest) : color(color), duration(duration), depthTest(depthTest) {}
    void Line(Vector3 from, Vector3 to) override { eng::Debug::DrawLine(from, to, color, duration, depthTest); }
    void Ray(Vector3 from, Vector3 direction) override {
        eng::Debug::DrawRay(from, direction, color, duration, depthTest);
    }
    // CircleLines sends nothing but lines, so this does not come back to itself. The path also
    // applies DefaultColor: the rings of a shape given transparent black come out white while its
    // straight lines keep the colour given.
    void Circle(Vector3 position, Vector3 up, float radius) override {
        AdvancedDebug::Circle(position, up, color, radius, duration, depthTest);
    }

private:
    Color color;
    float duration;
    bool depthTest;
};

constexpr Color kWhite = Color::white();

}  // namespace

// The scale is the full length of each of the three lines, so at scale 1 they reach half a unit to
// either side of position.
void AdvancedDebug::Point(Vector3 position, Color color, float scale, float duration, bool depthTest) {
    DebugSink sink(wire::DefaultColor(color), duration, depthTest);
    wire::PointCross(sink, position, scale);
}
// The Color argument selects the full overload; without it this call would resolve to itself.
void AdvancedDebug::Point(Vector3 position, float scale, float duration, bool depthTest) {
    Point(position, kWhite, scale, duration, depthTest);
}

// The box is built from centre and extents, so it lies along the world axes; a turned box needs
// LocalCube.
void AdvancedDebug::Bounds(const eng::Bounds& bounds, Color color, float duration, bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::BoundsEdges(sink, bounds);
}
void AdvancedDebug::Bounds(const eng::Bounds& bounds, float duration, bool depthTest) {
    Bounds(bounds, kWhite, duration, depthTest);
}

// Size and center are in the transform's local space, and each corner is taken to the world on its
// own. The lambda may hold the transform by reference because CubeEdges has finished with it when
// it returns.
void AdvancedDebug::LocalCube(const eng::Transform& transform, Vector3 size, Color color, Vector3 center,
                              float duration, bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::CubeEdges(sink, [&](Vector3 p) { return transform.TransformPoint(p); }, size, center);
}
void AdvancedDebug::LocalCube(const eng::Transform& transform, Vector3 size, Vector3 center, float duration,
                              bool depthTest) {
    LocalCube(transform, size, kWhite, center, duration, depthTest);
}
void AdvancedDebug::LocalCube(const eng::Matrix4x4& space, Vector3 size, Color color, Vector3 center, float duration,
                              bool depthTest) {
    DebugSink sink(wire::DefaultColor(color), duration, depthTest);
    wire::CubeEdges(sink, [&](Vector3 p) { return space.MultiplyPoint3x4(p); }, size, center);
}
void AdvancedDebug::LocalCube(const eng::Matrix4x4& space, Vector3 size, Vector3 center, float duration,
                              bool depthTest) {
    LocalCube(space, size, kWhite, center, duration, depthTest);
}

// Only the direction of up counts, since CircleLines normalises it: (0, 5, 0) and (0, 1, 0) give
// the same circle. A zero up is not replaced here.
void AdvancedDebug::Circle(Vector3 position, Vector3 up, Color color, float radius, float duration, bool depthTest) {
    DebugSink sink(wire::DefaultColor(color), duration, depthTest);
    wire::CircleLines(sink, position, up, radius);
}
void AdvancedDebug::Circle(Vector3 position, Color color, float radius, float duration, bool depthTest) {
    Circle(position, Vector3::up(), color, radius, duration, depthTest);
}
void AdvancedDebug::Circle(Vector3 position, Vector3 up, float radius, float duration, bool depthTest) {
    Circle(position, up, kWhite, radius, duration, depthTest);
}
void AdvancedDebug::Circle(Vector3 position, float radius, float duration, bool depthTest) {
    Circle(position, Vector3::up(), kWhite, radius, duration, depthTest);
}

// The sphere's three rings are sent as lines, not through the sink's Circle, so its colour is used
// exactly as given.
void AdvancedDebug::WireSphere(Vector3 position, Color color, float radius, float duration, bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::SphereLines(sink, position, radius);
}
void AdvancedDebug::WireSphere(Vector3 position, float radius, float duration, bool depthTest) {
    WireSphere(position, kWhite, radius, duration, depthTest);
}

// Start and end are the centres of the end rings, so the radius adds nothing to the length.
void AdvancedDebug::Cylinder(Vector3 start, Vector3 end, Color color, float radius, float duration, bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::CylinderShape(sink, start, end, radius);
}
void AdvancedDebug::Cylinder(Vector3 start, Vector3 end, float radius, float duration, bool depthTest) {
    Cylinder(start, end, kWhite, radius, duration, depthTest);
}

// The angle is in degrees from the axis to the side: 45 gives a base radius equal to the height.
void AdvancedDebug::Cone(Vector3 position, Vector3 direction, Color color, float angle, float duration,
                         bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::ConeShape(sink, position, direction, angle);
}
void AdvancedDebug::Cone(Vector3 position, Vector3 direction, float angle, float duration, bool depthTest) {
    Cone(position, direction, kWhite, angle, duration, depthTest);
}
void AdvancedDebug::Cone(Vector3 position, Color color, float angle, float duration, bool depthTest) {
    Cone(position, Vector3::up(), color, angle, duration, depthTest);
}
void AdvancedDebug::Cone(Vector3 position, float angle, float duration, bool depthTest) {
    Cone(position, Vector3::up(), kWhite, angle, duration, depthTest);
}

void AdvancedDebug::Arrow(Vector3 position, Vector3 direction, Color color, float duration, bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    // A shaft 4 units long gets a head 1 unit long, whose base lies 3 units from position.
    wire::ArrowShape(sink, position, direction, 0.25f);
}
void AdvancedDebug::Arrow(Vector3 position, Vector3 direction, float duration, bool depthTest) {
    Arrow(position, direction, kWhite, duration, depthTest);
}

// Start and end are the tips of the round ends, not their centres: 4 units apart with radius 1
// leaves a straight part 2 units long.
void AdvancedDebug::Capsule(Vector3 start, Vector3 end, Color color, float radius, float duration, bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::CapsuleShape(sink, start, end, radius);
}
void AdvancedDebug::Capsule(Vector3 start, Vector3 end, float radius, float duration, bool depthTest) {
    Capsule(start, end, kWhite, radius, duration, depthTest);
}

// The plane follows from the axis alone, through Sides, so the caller cannot choose it.
void AdvancedDebug::DebugCapsule2D(Vector3 start, Vector3 end, Color color, float radius, float duration,
                                   bool depthTest) {
    DebugSink sink(color, duration, depthTest);
    wire::FlatCapsuleShape(sink, start, end, radius);
}

}  // namespace bm
