/*
 * Walks the children with a running left edge and writes only their horizontal position.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    float x = static_cast<float>(padding.left);
    for (GameObject* child : gameObject()->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        float width = rect->rect().width;
        // A negative preferred width counts as none given.
        if (const auto* hints = child->GetComponent<LayoutElement>(); hints != nullptr && hints->preferredWidth >= 0.f)
            width = hints->preferredWidth;
        // With padding.left 10, spacing 5, widths 100 and 50 and centred pivots, the positions are
        // 60 and 140.
        rect->anchoredPosition.x = x + width * rect->pivot.x;
        x += width + spacing;
    }
}

}  // namespace eng
