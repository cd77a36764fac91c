/*
 * Builds and blends rotations as unit quaternions. LookRotation makes three perpendicular axes and
 * converts their matrix; the two interpolations first bring both ends to the same sign, since q
 * and -q are the same rotation, then weight, add and normalise.
 */
#include "platform/engine/Rotation.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-10f) return Quaternion::identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // The cross product vanishes when up is parallel to f, and also when up is zero.
    if (r.SqrMagnitude() < 1e-10f) {
        // Looking straight along up: any right-hand axis will do.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f).Normalized();
        r = Vector3::Cross(f, r).Normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length already.
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it takes from the diagonal, choosing one
    // that is well away from zero. The identity has trace 3, so s = 4 and w = 1.
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // A half turn about y lands here: the diagonal is (-1, 1, -1), s = 4 and q = (0, 1, 0, 0).
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quaternion LerpRotation(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float sign = dot < 0.f ? -1.f : 1.f;
    Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // With unit inputs the length stays above about 0.7, so only degenerate input, such as zero
    // quaternions, ends here.
    if (n < 1e-8f) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa;
    float wb;
    // 0.9995 corresponds to rotations about 3.6 degrees apart, as the dot product is the cosine of
    // half the angle between them.
    if (dot > 0.9995f) {   // nearly equal: the arc is a line, and sin() would lose its digits
        wa = 1.f - t;
        wb = t;
    } else {
        const float theta = std::acos(std::min(dot, 1.f));
        const float s = std::sin(theta);
        // After the sign flip theta is at most 90 degrees, so s stays clear of zero. At t = 2, wa
        // is -1 and wb is 2cos(theta): the same arc, carried on past b.
        wa = std::sin((1.f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float n = std::sqrt(Dot(q, q));
    if (n < 1e-8f) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace eng
