/*
 * Stamps cameras as they are enabled and picks the live one by a fresh scan on each call.
 */
#include "platform/engine/VirtualCamera.h"

#include <atomic>

#include "platform/engine/GameObject.h"

namespace eng {

void VirtualCamera::OnEnable() {
    static std::atomic<uint64_t> order{0};
    // Stamps start at 1 and rise with each enabling, so re-enabling a camera makes it win ties.
    activation = ++order;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* c : GameObject::FindObjectsOfType<VirtualCamera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        // With priorities 10, 10 and 5 and stamps 3, 5 and 9, the camera stamped 5 is live.
        if (live == nullptr || c->priority > live->priority ||
            (c->priority == live->priority && c->activation > live->activation))
            live = c;
    }
    return live;
}

}  // namespace eng
