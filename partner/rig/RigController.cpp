#include "partner/rig/RigController.h"

#include "platform/engine/Time.h"

namespace bm {

void RigController::LookAt(eng::Vector3 point) {
    if (!isActive) return;
    targetPosition = {point.x, point.y, -1.f};
    looking = true;
    inactivity = 0.f;
}

void RigController::Update() {
    if (!looking) return;
    inactivity += eng::Time::DeltaTime();
    if (inactivity >= 0.5f) looking = false;
}

}  // namespace bm
