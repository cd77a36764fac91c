/*
 * Builds an object's local-to-world matrix and turns one vector towards another, working on plain
 * values with no shared state.
 */
#include "platform/debugdraw/DrawTypes.h"

#include <algorithm>
#include <cmath>

namespace eng {

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r;
    // Each column is where a scaled unit axis lands, so scale acts along the object's own axes
    // before rotation.
    const Vector3 axes[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                             rotation * Vector3::forward() * scale.z};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = axes[c].x;
        r.m[1][c] = axes[c].y;
        r.m[2][c] = axes[c].z;
    }
    r.m[0][3] = translation.x;
    r.m[1][3] = translation.y;
    r.m[2][3] = translation.z;
    return r;
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float la = a.Magnitude();
    const float lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    // Rounding can push the dot product of unit vectors just past 1, where acos would give NaN.
    const float cosine = std::clamp(Vector3::Dot(na, nb), -1.f, 1.f);
    const float angle = std::acos(cosine);
    Vector3 axis = Vector3::Cross(na, nb);
    // The cross product has length sin(angle), which vanishes at both 0 and 180 degrees; the sign
    // of the cosine tells them apart.
    if (axis.SqrMagnitude() < 1e-12f) {
        if (cosine > 0.f) return na * (la + (lb - la) * t);   // same direction
        // Opposite: any axis at right angles to a serves.
        axis = Vector3::Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right() : Vector3::up());
    }
    axis = axis.Normalized();
    const float turned = angle * t;
    // Rodrigues' rotation of na about an axis at right angles to it.
    const Vector3 dir = na * std::cos(turned) + Vector3::Cross(axis, na) * std::sin(turned);
    return dir * (la + (lb - la) * t);
}

}  // namespace eng
