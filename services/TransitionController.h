#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace bm {

// Covers the whole screen and uncovers it again, telling the caller when done. A component of the
// root service object, reached through Quarn::Transitions.
class TransitionController : public eng::Component {
public:
    // Towards full cover over `speed` seconds; `FadeInFinished` is called at the end.
    virtual void FadeIn(float speed = 0.75f, std::function<void()> FadeInFinished = {}) = 0;
    // Towards no cover over `speed` seconds; `FadeOutFinished` is called at the end.
    virtual void FadeOut(float speed = 0.5f, std::function<void()> FadeOutFinished = {}) = 0;
};

}  // namespace bm
