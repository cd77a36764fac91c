#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bm {

// The partner's look-at rig: while active, the head and torso follow a target that the world
// tap input moves to the finger; the target's depth is always -1.
class RigController : public eng::Component {
public:
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    // Only while active.
    void LookAt(eng::Vector3 point);

    bool IsLooking() const { return looking; }
    eng::Vector3 TargetPosition() const { return targetPosition; }

private:
    void Update() override;   // back to idle after half a second without a look-at request

    bool isActive = false;
    bool looking = false;
    float inactivity = 0.f;
    eng::Vector3 targetPosition;
};

}  // namespace bm
