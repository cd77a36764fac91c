#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

// Events that animation clips raise by index at their keyed moments.
class AnimationEvents : public eng::Component {
public:
    // Indexes outside the array are ignored.
    void InvokeEvent(int index);

    std::vector<eng::Event<>> events;
};

}  // namespace bm
