/*
 * Raises the event stored at a given index, once the index has been checked.
 */
#include "framework/events/AnimationEvents.h"

namespace bm {

void AnimationEvents::InvokeEvent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= events.size()) return;
    events[static_cast<std::size_t>(index)].Invoke();
}

}  // namespace bm
