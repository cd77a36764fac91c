#pragma once
#include "platform/engine/Math.h"

namespace eng {

// The rotation whose forward (+z) points along `forward` with its up as close to `up` as it can be;
// identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quaternion LerpRotation(Quaternion a, Quaternion b, float t);

// The four-component dot product: 1 for equal rotations, near 0 for opposite turns.
float Dot(Quaternion a, Quaternion b);

// Spherical interpolation along the shorter arc at constant angular speed; t is not clamped, so
// values outside [0, 1] go on past either end.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

}  // namespace eng
