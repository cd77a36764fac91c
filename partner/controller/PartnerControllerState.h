#pragma once
#include <cstdint>

#include "framework/kit/State.h"

namespace eng {
class Animator;
}

namespace bm {

class PartnerController;

// Base of the partner's behaviour states, holding the partner; as it stands it is the initial
// state, which does nothing. The helpers drive both animators, the arms' flags and the rig.
class PartnerControllerState : public State {
public:
    explicit PartnerControllerState(PartnerController& partner) : partner(partner) {}

protected:
    enum class Arm { Ignore, Honour, Keep };

    static int32_t Hash(const char* parameter);

    eng::Animator* Body() const;
    eng::Animator* Face() const;
    void SetOnBody(int32_t id) const;
    void SetOnFace(int32_t id) const;
    void SetOnBoth(int32_t id) const;
    void ResetOnBody(int32_t id) const;
    void ResetOnFace(int32_t id) const;
    void ResetOnBoth(int32_t id) const;
    // Grab left, grab right, pin left, pin right.
    void Arms(Arm grabLeft, Arm grabRight, Arm pinLeft, Arm pinRight) const;
    void FaceCamera() const;
    void RigOn() const;
    void RigOff() const;
    bool OnboardingFinished() const;

    PartnerController& partner;
};

}  // namespace bm
