/*
 * Computes an element's size recursively, from the root of the interface down, on every call.
 */
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* RectTransform::ParentRect() const {
    const GameObject* go = gameObject();
    if (go == nullptr || go->Parent() == nullptr) return nullptr;
    return go->Parent()->GetComponent<RectTransform>();
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) parentSize = parent->rect().size();
    // Anchors 0 to 1 in an 800 wide parent with sizeDelta -20 give 780; pivot 0.5 then puts x at
    // -390.
    const Vector2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace eng
