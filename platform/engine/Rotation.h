#pragma once
#include "platform/engine/Math.h"

namespace eng {

// The rotation whose forward (+z) points along `forward` with its up as close to `up` as it can be;
// identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quaternion LerpRotation(Quaternion a, Quaternion b, float t);

}  // namespace eng
