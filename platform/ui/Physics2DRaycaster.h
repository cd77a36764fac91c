#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

class Camera;

// Hands the primary pointer's press and release to the 2D colliders, as seen through a camera: each
// frame a press that went down, and then the release, go to Physics2D at the point where the view
// ray meets the plane z = planeZ. A press that lands on the interface, or comes while the interface
// takes no input, is the interface's and reaches no collider.
class Physics2DRaycaster : public Component {
public:
    Ref<Camera> eventCamera;   // none: the main camera
    float planeZ = 0.f;

    // The world point under a screen point on the plane; false when the ray runs parallel to it or
    // away from it, or there is no camera.
    bool ScreenToPlane(Vector2 screen, Vector2& world) const;

protected:
    void Update() override;

private:
    bool pressed = false;   // a press of ours waits for its release
};

}  // namespace eng
