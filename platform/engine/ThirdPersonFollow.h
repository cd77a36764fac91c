#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

// The camera rig's third-person follow, on a virtual camera's object: late in every frame the
// camera takes the followed pivot's rotation and sits at the pivot moved by the shoulder offset
// and then cameraDistance back along the view, both in the pivot's axes. So turning the pivot orbits
// the camera around it, the shoulder offset frames it off-centre and the distance zooms.
class ThirdPersonFollow : public Component {
public:
    Ref<GameObject> followTarget;   // the pivot; without one the camera stays where it is
    Vector3 shoulderOffset{0.5f, -0.4f, 0.f};
    float cameraDistance = 2.f;

    // Where the camera goes for the pivot's current place and turn.
    Vector3 DesiredPosition() const;
    // Puts the camera there now.
    void Follow();

private:
    void LateUpdate() override { Follow(); }
};

}  // namespace eng
