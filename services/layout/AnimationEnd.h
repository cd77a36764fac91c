#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

// Set by an event on an animation's last frame; the splash waits on the flag.
class AnimationEnd : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> turnOnOnEnd;
    std::vector<eng::Ref<eng::GameObject>> turnOffOnEnd;
    bool animationEnded = false;

    void AnimationHasEnded();
};

}  // namespace bm
