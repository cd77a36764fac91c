#pragma once
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"

namespace bm {

// Relay of the partner's face animator; the partner's states set its parameters beside the body's.
class FaceAnimatorController : public eng::Component {
public:
    eng::Animator* animator = nullptr;
    eng::Animator* Animator() const { return animator; }
};

}  // namespace bm
