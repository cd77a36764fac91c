#pragma once
#include <array>

#include "platform/engine/Math.h"

namespace eng {

class Camera;
class RectTransform;

// Where interface rectangles are in the world and on the screen. An element of an overlay canvas
// (or of none) lies in screen pixels, z 0; one of a screen-space-camera canvas lies on the plane
// planeDistance in front of the canvas's camera (its world camera, else the main one), so that the
// camera sees it where the screen shows it.
class UiGeometry {
public:
    // Lower-left, upper-left, upper-right, lower-right.
    static std::array<Vector3, 4> WorldCorners(const RectTransform& rect);
    // A world point on the screen as the interface maps it: through the camera when one is given,
    // else the point's own x and y (the overlay's world is the screen).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace eng
