/*
 * Places the camera from the pivot's world position and rotation.
 */
#include "platform/engine/ThirdPersonFollow.h"

namespace eng {

Vector3 ThirdPersonFollow::DesiredPosition() const {
    const GameObject* pivot = followTarget.Get();
    if (pivot == nullptr) return transform().position();
    const Transform& t = pivot->transform();
    // The pivot's scale plays no part. An unrotated pivot at the origin with the default fields
    // gives (0.5, -0.4, -2).
    return t.position() + t.rotation() * (shoulderOffset + Vector3{0.f, 0.f, -cameraDistance});
}

void ThirdPersonFollow::Follow() {
    const GameObject* pivot = followTarget.Get();
    if (pivot == nullptr) return;
    transform().SetPosition(DesiredPosition());
    transform().SetRotation(pivot->transform().rotation());
}

}  // namespace eng
