/*
 * Works out the geometry of the wire shapes and sends it piece by piece to a Sink, without knowing
 * how the pieces are drawn. Most round shapes start from an axis vector, get two side vectors from
 * Sides and build their points from those. A sink may implement Circle by calling CircleLines, so
 * CircleLines must keep to Line; calling Circle there would never end.
 */
#include "devtools/overlays/WireShapes.h"

#include <algorithm>
#include <cmath>

namespace bm::wire {

using eng::Vector3;

Vector3 Normalise(Vector3 v) {
    const float length = v.Magnitude();
    return length > 0.00001f ? v / length : Vector3::zero();
}

// Alpha counts in the sum, so opaque black (0, 0, 0, 1) gives 1 and stays black.
eng::Color DefaultColor(eng::Color c) {
    const float sum = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    return sum < 1e-10f ? eng::Color::white() : c;
}

// Halfway along the arc from u to -u lies a vector at right angles to u and just as long. The
// cross product is then at right angles to both; a zero u makes it zero, and s with it.
SideVectors Sides(Vector3 u) {
    const Vector3 f = eng::Slerp(u, -u, 0.5f);
    return {f, Normalise(Vector3::Cross(u, f))};
}

// Each ray starts half the scale out on the positive side and runs the full scale back through
// position.
void PointCross(Sink& sink, Vector3 position, float scale) {
    for (const Vector3 axis : {Vector3::up(), Vector3::right(), Vector3::forward()})
        sink.Ray(position + axis * (scale * 0.5f), -axis * scale);
}

void BoundsEdges(Sink& sink, const eng::Bounds& bounds) {
    const Vector3 c = bounds.center;
    const Vector3 e = bounds.extents;
    auto corner = [&](float sx, float sy, float sz) { return Vector3{c.x + sx * e.x, c.y + sy * e.y, c.z + sz * e.z}; };
    // The letters give the signs of x, y and z, p for plus and m for minus. The edges below are
    // the top face, the four uprights, then the bottom face.
    const Vector3 ppp = corner(1, 1, 1), mpp = corner(-1, 1, 1), ppm = corner(1, 1, -1), mpm = corner(-1, 1, -1);
    const Vector3 pmp = corner(1, -1, 1), mmp = corner(-1, -1, 1), pmm = corner(1, -1, -1), mmm = corner(-1, -1, -1);
    sink.Line(ppp, mpp);
    sink.Line(ppp, ppm);
    sink.Line(mpp, mpm);
    sink.Line(ppm, mpm);
    sink.Line(ppp, pmp);
    sink.Line(ppm, pmm);
    sink.Line(mpp, mmp);
    sink.Line(mpm, mmm);
    sink.Line(pmp, mmp);
    sink.Line(pmp, pmm);
    sink.Line(mmp, mmm);
    sink.Line(mmm, pmm);
}

void CubeEdges(Sink& sink, const std::function<Vector3(Vector3)>& toWorld, Vector3 size, Vector3 center) {
    const Vector3 h = size * 0.5f;
    // The offset is applied before toWorld, so a rotation or scale in the mapping acts on center
    // as well. Each corner is mapped once and shared by three edges.
    auto corner = [&](float sx, float sy, float sz) {
        return toWorld({center.x + sx * h.x, center.y + sy * h.y, center.z + sz * h.z});
    };
    const Vector3 mmm = corner(-1, -1, -1), pmm = corner(1, -1, -1), pmp = corner(1, -1, 1), mmp = corner(-1, -1, 1);
    const Vector3 mpm = corner(-1, 1, -1), ppm = corner(1, 1, -1), ppp = corner(1, 1, 1), mpp = corner(-1, 1, 1);
    sink.Line(mmm, pmm);
    sink.Line(pmm, pmp);
    sink.Line(pmp, mmp);
    sink.Line(mmp, mmm);
    sink.Line(mpm, ppm);
    sink.Line(ppm, ppp);
    sink.Line(ppp, mpp);
    sink.Line(mpp, mpm);
    sink.Line(mmm, mpm);
    sink.Line(pmm, ppm);
    sink.Line(pmp, ppp);
    sink.Line(mmp, mpp);
}

void CircleLines(Sink& sink, Vector3 position, Vector3 up, float radius) {
    const Vector3 u = Normalise(up) * radius;
    const SideVectors side = Sides(u);
    auto at = [&](float degrees) {
        const float theta = degrees * kDegToRad;
        // Only s is multiplied by the radius, because f already has that length from u.
        return position + side.s * radius * std::cos(theta) + side.f * std::sin(theta);
    };
    Vector3 previous = position + side.s * radius;
    // Steps of 4 degrees run to 360 inclusive, which closes the ring.
    for (int step = 0; step <= 90; ++step) {
        const Vector3 next = at(float(step * 4));
        sink.Line(previous, next);
        previous = next;
    }
}

// Each pass adds a 10-degree piece to three rings, in the planes of constant x, y and z.
void SphereLines(Sink& sink, Vector3 p, float r) {
    for (int k = 1; k <= 36; ++k) {
        const float a0 = float(10 * (k - 1)) * kDegToRad;
        const float a1 = float(10 * k) * kDegToRad;
        sink.Line({p.x, p.y + r * std::sin(a0), p.z + r * std::cos(a0)}, {p.x, p.y + r * std::sin(a1), p.z + r * std::cos(a1)});
        sink.Line({p.x + r * std::cos(a0), p.y, p.z + r * std::sin(a0)}, {p.x + r * std::cos(a1), p.y, p.z + r * std::sin(a1)});
        sink.Line({p.x + r * std::cos(a0), p.y + r * std::sin(a0), p.z}, {p.x + r * std::cos(a1), p.y + r * std::sin(a1), p.z});
    }
}

void CylinderShape(Sink& sink, Vector3 a, Vector3 b, float r) {
    // Both side vectors end up r long. Circle needs only the direction of u, so its length does no
    // harm there.
    const Vector3 u = Normalise(b - a) * r;
    const SideVectors side = Sides(u);
    const Vector3 f = side.f;
    const Vector3 t = side.s * r;
    sink.Circle(a, u, r);
    sink.Circle(b, -u, r);
    sink.Circle((a + b) * 0.5f, u, r);
    sink.Line(a + t, b + t);
    sink.Line(a - t, b - t);
    sink.Line(a + f, b + f);
    sink.Line(a - f, b - f);
    // These four lines are the diameters that cross in each end ring.
    sink.Line(a - t, a + t);
    sink.Line(a - f, a + f);
    sink.Line(b - t, b + t);
    sink.Line(b - f, b + f);
}

void ConeShape(Sink& sink, Vector3 p, Vector3 d, float angle) {
    const float length = d.Magnitude();
    const Vector3 n = Normalise(d);
    const SideVectors side = Sides(d);
    const float q = angle / 90.f;
    // The angle is a share of the quarter turn from the axis to the side, so 45 gives q = 0.5.
    const Vector3 e = Normalise(eng::Slerp(d, side.f, q));
    // The ray from p along e meets the base plane (through p + d, normal -n) this far away; the
    // signed distance is kept whether it lies ahead or behind.
    const float along = Vector3::Dot(e, -n);
    const float h = std::fabs(along) < 1e-6f ? 0.f : (-length) / along;
    for (const Vector3 target : {side.f, -side.f, side.s * length, -side.s * length})
        sink.Ray(p, Normalise(eng::Slerp(d, target, q)) * h);
    // For d = (0, 2, 0) and 45 degrees, h is about 2.83, so e * h ends 2 up and 2 out and the base
    // radius is 2. The ring at half height gets 1.
    sink.Circle(p + d, n, (d - e * h).Magnitude());
    sink.Circle(p + d * 0.5f, n, (d * 0.5f - e * (h * 0.5f)).Magnitude());
}

void ArrowShape(Sink& sink, Vector3 p, Vector3 d, float headFraction) {
    sink.Ray(p, d);
    // The cone's apex is the arrow's tip, and its negative direction opens it back towards p.
    ConeShape(sink, p + d, -d * headFraction, 15.f);
}

namespace {

struct CapsuleFrame {
    Vector3 u, f, t, capA, capB;
};

CapsuleFrame Frame(Vector3 a, Vector3 b, float r) {
    CapsuleFrame c;
    c.u = Normalise(b - a) * r;
    const SideVectors side = Sides(c.u);
    c.f = side.f;
    c.t = side.s * r;
    const Vector3 mid = (a + b) * 0.5f;
    // The given points are the tips, so each cap centre lies r inside. For a = (0, 0, 0), b = (0,
    // 4, 0) and r = 1 the centres are at y = 1 and y = 3. If the points are closer than 2r, both
    // centres fall on the middle and the shape becomes a sphere.
    const float half = std::max(0.f, (a - b).Magnitude() * 0.5f - r);
    c.capA = mid + Normalise(a - mid) * half;
    c.capB = mid + Normalise(b - mid) * half;
    return c;
}

// One of 25 pieces of a quarter circle, for i from 1 to 25. From and towards are equally long and
// at right angles, so Slerp keeps the points on the circle.
void Arc(Sink& sink, Vector3 centre, Vector3 from, Vector3 towards, int i) {
    const float p = float(i) / 25.f;
    const float previous = float(i - 1) / 25.f;
    sink.Line(centre + eng::Slerp(from, towards, p), centre + eng::Slerp(from, towards, previous));
}

}  // namespace

void CapsuleShape(Sink& sink, Vector3 a, Vector3 b, float r) {
    const CapsuleFrame c = Frame(a, b, r);
    sink.Circle(c.capA, c.u, r);
    sink.Circle(c.capB, -c.u, r);
    sink.Line(c.capA + c.t, c.capB + c.t);
    sink.Line(c.capA - c.t, c.capB - c.t);
    sink.Line(c.capA + c.f, c.capB + c.f);
    sink.Line(c.capA - c.f, c.capB - c.f);
    for (int i = 1; i <= 25; ++i) {
        // Arcs at capA bend along -u, away from capB, and those at capB along u; swapped, the
        // round ends would fold inwards.
        for (const Vector3 from : {c.t, -c.t, c.f, -c.f}) Arc(sink, c.capA, from, -c.u, i);
        for (const Vector3 from : {c.t, -c.t, c.f, -c.f}) Arc(sink, c.capB, from, c.u, i);
    }
}

// Only t is used, so both sides and all four arcs lie in the plane of the axis and t.
void FlatCapsuleShape(Sink& sink, Vector3 a, Vector3 b, float r) {
    const CapsuleFrame c = Frame(a, b, r);
    sink.Line(c.capA + c.t, c.capB + c.t);
    sink.Line(c.capA - c.t, c.capB - c.t);
    for (int i = 1; i <= 25; ++i) {
        Arc(sink, c.capA, c.t, -c.u, i);
        Arc(sink, c.capA, -c.t, -c.u, i);
        Arc(sink, c.capB, c.t, c.u, i);
        Arc(sink, c.capB, -c.t, c.u, i);
    }
}

}  // namespace bm::wire
