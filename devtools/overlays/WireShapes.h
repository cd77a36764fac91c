#pragma once
#include <functional>

#include "platform/debugdraw/DrawTypes.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace bm::wire {

// Where a wire shape's pieces go: the debug lines and the gizmos draw the same constructions with
// primitives, colours and circles of their own.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Line(eng::Vector3 from, eng::Vector3 to) = 0;
    virtual void Ray(eng::Vector3 from, eng::Vector3 direction) = 0;
    virtual void Circle(eng::Vector3 position, eng::Vector3 up, float radius) = 0;
};

constexpr float kDegToRad = 0.017453292f;

// A vector divided by its length when that is above 0.00001, else zero.
eng::Vector3 Normalise(eng::Vector3 v);
// Transparent black (within float precision) becomes opaque white.
eng::Color DefaultColor(eng::Color c);

// The two vectors at right angles to an axis u: f of u's length, s of unit length.
struct SideVectors {
    eng::Vector3 f;
    eng::Vector3 s;
};
SideVectors Sides(eng::Vector3 u);

void PointCross(Sink& sink, eng::Vector3 position, float scale);
void BoundsEdges(Sink& sink, const eng::Bounds& bounds);
void CubeEdges(Sink& sink, const std::function<eng::Vector3(eng::Vector3)>& toWorld, eng::Vector3 size,
               eng::Vector3 center);
// The 91 lines of a circle around up, the first of zero length.
void CircleLines(Sink& sink, eng::Vector3 position, eng::Vector3 up, float radius);
void SphereLines(Sink& sink, eng::Vector3 position, float radius);
void CylinderShape(Sink& sink, eng::Vector3 start, eng::Vector3 end, float radius);
void ConeShape(Sink& sink, eng::Vector3 position, eng::Vector3 direction, float angle);
// A shaft and a 15-degree cone head `headFraction` of the shaft long, pointing back along it.
void ArrowShape(Sink& sink, eng::Vector3 position, eng::Vector3 direction, float headFraction);
void CapsuleShape(Sink& sink, eng::Vector3 start, eng::Vector3 end, float radius);
void FlatCapsuleShape(Sink& sink, eng::Vector3 start, eng::Vector3 end, float radius);

}  // namespace bm::wire
