#pragma once
#include "platform/engine/Math.h"

namespace eng {

// An axis-aligned box: its centre and half-sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    constexpr Vector3 size() const { return extents * 2.f; }
};

// A 4x4 matrix, rows by columns; points are mapped by its affine 3x4 part only.
struct Matrix4x4 {
    float m[4][4] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};

    static Matrix4x4 identity() { return {}; }
    // Translation, then rotation, then scale, as an object's local-to-world mapping.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    // The point through rotation, scale and translation, without the projective divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
};

// Turns a towards b by the fraction t (clamped to [0, 1]) of the angle between them while the length
// goes linearly from |a| to |b|. Opposite vectors turn about an axis at right angles to a; a zero
// vector has no direction, so the two are then blended linearly.
Vector3 Slerp(Vector3 a, Vector3 b, float t);

}  // namespace eng
