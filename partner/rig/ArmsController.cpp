#include "partner/rig/ArmsController.h"

#include "platform/engine/GameObject.h"

namespace bm {

bool ArmsController::TryGrabFinger(eng::Vector3 point) {
    if (point.x < minX || point.x > maxX || point.y < minY || point.y > maxY) return false;
    fingerEngaged = true;
    const eng::Transform& self = body != nullptr ? *body : gameObject()->transform();
    // The hand reaches a little in front of the finger.
    grabbingPosition = point + self.forward() * -0.45f;
    if (point.x > self.position().x) {
        grabbingLeft = !isIgnoringGrabFingerLeftHand;
        grabbingRight = false;
    } else {
        grabbingRight = !isIgnoringGrabFingerRightHand;
        grabbingLeft = false;
    }
    return true;
}

void ArmsController::ReleaseFinger() {
    grabbingLeft = false;
    grabbingRight = false;
    fingerEngaged = false;
}

}  // namespace bm
