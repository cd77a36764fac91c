/*
 * Gives 2D and 3D vectors and a quaternion whose operations return new values, apart from the
 * compound assignments, and keep no shared state. Rotations are built from degrees through
 * AngleAxis, chained with the quaternion product, applied to a vector with the vector product, and
 * read back as degrees through EulerAngles. The rotation formulas count on quaternions of length
 * one, which AngleAxis yields for an axis long enough to normalize.
 */
#pragma once
#include <cmath>

namespace eng {

// Small value types for 2D and 3D game logic. Single precision, as the game's data is.

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.f, 0.f}; }
    static constexpr Vector2 one() { return {1.f, 1.f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Compare this with a squared limit to skip the square root: within 5 units means
    // SqrMagnitude() <= 25.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Vectors of length 1e-5 or less become zero, so nothing is divided by zero; a caller that
        // needs a direction must handle a zero result.
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping t keeps the result between the ends: from 2 to 10, t = 0.25 gives 4, and t =
        // 1.5 gives 10 rather than 14.
        t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
        return a + (b - a) * t;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}   // NOLINT: implicit, as 2D code expects
    // Explicit because z is lost; the opposite conversion loses nothing and is implicit.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign. right() x up() gives (0, 0, 1), which is forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
        return a + (b - a) * t;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unit quaternion for rotations. Euler angles are in degrees, applied z, then x, then y
// (roll, pitch, yaw), so a rotation about z alone is the 2D angle.
struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.f, 0.f, 0.f, 1.f}; }

    // The axis may have other lengths than one, as it is normalized first. The half angle goes in
    // because a quaternion acts twice on the vector it turns: 90 degrees about forward() stores z
    // = w = 0.7071.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 n = axis.Normalized();
        const float half = degrees * kDegToRad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // In a product the rightmost factor turns the vector first, so this order is what makes z
        // act before x and x before y. EulerAngles relies on the same order; change both together.
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Degrees in [0, 360), inverse of Euler.
    Vector3 EulerAngles() const {
        const float sinX = 2.f * (w * x - y * z);
        float ex;
        float ey;
        float ez;
        // Near a pitch of +-90 degrees, yaw and roll turn about the same axis and only their
        // combination can be recovered. The limit is reached about 0.26 degrees short of 90, and
        // it also keeps asin below from getting an argument beyond 1 through rounding.
        if (std::fabs(sinX) >= 0.99999f) {   // gimbal lock: put all of the yaw into y
            ex = std::copysign(90.f, sinX);
            ey = 2.f * std::atan2(y, w) * kRadToDeg;
            ez = 0.f;
        } else {
            ex = std::asin(sinX) * kRadToDeg;
            ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * kRadToDeg;
            ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * kRadToDeg;
        }
        // asin and atan2 give signed angles, so a roll of -90 comes back as 270, and a pitch of
        // -10 as 350.
        return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
    }

    Quaternion Inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        if (n <= 0.f) return identity();
        // Dividing by the squared length makes this a true inverse for quaternions that have
        // drifted from length one too; the all-zero one, which has no inverse, gives identity
        // above.
        return {-x / n, -y / n, -z / n, w / n};
    }

    // Not commutative: a * b turns by b first, then by a.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2 u x (u x v)
        const Vector3 u{x, y, z};
        // Holds for a unit quaternion only. For 90 degrees about z and v = (1, 0, 0), t is (0,
        // 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds (-1, 0, 0), giving (0,
        // 1, 0).
        const Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components exactly. q and -q are the same rotation yet unequal here; Angle treats
    // them as equal.
    constexpr bool operator==(const Quaternion&) const = default;

    // Degrees between two rotations; atan2 keeps small angles exact where acos would not.
    static float Angle(Quaternion a, Quaternion b) {
        const Quaternion r = a.Inverse() * b;
        const float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        // The absolute value of w picks the shorter way round, so the result lies in [0, 180] and
        // the sign of either quaternion does not matter.
        return 2.f * std::atan2(v, std::fabs(r.w)) * kRadToDeg;
    }

    static constexpr float kDegToRad = 3.14159265358979f / 180.f;
    static constexpr float kRadToDeg = 180.f / 3.14159265358979f;

private:
    static float Wrap360(float deg) {
        // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become
        // 270.
        float r = std::fmod(deg, 360.f);
        if (r < 0.f) r += 360.f;
        // A tiny negative angle such as -1e-9 rounds to exactly 360 when 360 is added; this brings
        // it back to 0, keeping the range half-open.
        if (r >= 360.f) r -= 360.f;
        return r;
    }
};

}  // namespace eng
