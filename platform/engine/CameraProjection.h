#pragma once
#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"

namespace eng {

// Where a world point lands on the camera's picture: x and y in pixels from the bottom left of the
// screen, z the distance in front of the camera in world units (negative behind it).
Vector3 WorldToScreenPoint(const Camera& camera, Vector3 world);

}  // namespace eng
