#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace bm {

// The partner's hands: which may reach for the player's finger and which may stay pinned to a
// prop. The partner's states set the four ignore flags; the world tap input feeds the finger.
// The hands' blending in and out of their reach is left to the rig; this keeps who holds what.
class ArmsController : public eng::Component {
public:
    bool isIgnoringGrabFingerLeftHand = false;
    bool isIgnoringGrabFingerRightHand = false;
    bool isIgnoringPinLeftHand = false;
    bool isIgnoringPinRightHand = false;

    // The box around the body in which a finger is close enough to grab (world x and y).
    float minX = -1.f, maxX = 1.f, minY = -1.f, maxY = 2.f;
    eng::Transform* body = nullptr;

    // True when the point is near enough: the hand on its side takes it unless its grab is ignored.
    bool TryGrabFinger(eng::Vector3 point);
    void ReleaseFinger();

    bool IsFingerEngaged() const { return fingerEngaged; }
    bool IsGrabbingLeft() const { return grabbingLeft; }
    bool IsGrabbingRight() const { return grabbingRight; }
    eng::Vector3 GrabbingPosition() const { return grabbingPosition; }

private:
    bool fingerEngaged = false;
    bool grabbingLeft = false;
    bool grabbingRight = false;
    eng::Vector3 grabbingPosition;
};

}  // namespace bm
