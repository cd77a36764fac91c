/*
 * Activates one camera's object by index and deactivates the others, skipping null entries, so an
 * index holding null leaves none active.
 */
#include "partner/scene/VirtualCamerasController.h"

#include "platform/engine/GameObject.h"

namespace bm {

void VirtualCamerasController::Switch(int index) {
    if (cameras.empty() || index >= static_cast<int>(cameras.size())) return;
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i] != nullptr) cameras[i]->gameObject()->SetActive(static_cast<int>(i) == index);
}

}  // namespace bm
