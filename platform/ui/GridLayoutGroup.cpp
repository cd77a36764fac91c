/*
 * Lays out the active children in reading order by writing their anchors, size and anchored
 * position from the parent's current width; the height sets no limit on the rows.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void GridLayoutGroup::SetLayout() {
    const auto* own = gameObject()->GetComponent<RectTransform>();
    if (own == nullptr) return;
    // n cells have n - 1 gaps, so one spacing is added: width 320, cell 100 and spacing 10 give
    // 330 / 110 = 3 columns, where 320 / 110 would give 2.
    const float room = own->rect().width - static_cast<float>(padding.horizontal()) + spacing.x;
    const float step = cellSize.x + spacing.x;
    const int columns = step > 0.f ? std::max(1, static_cast<int>(std::floor(room / step))) : 1;
    int index = 0;
    for (GameObject* child : gameObject()->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const int column = index % columns;
        const int row = index / columns;
        ++index;
        rect->anchorMin = rect->anchorMax = {0.f, 1.f};
        rect->sizeDelta = cellSize;
        // Anchored at the top left, y runs negative downwards; the pivot terms lead from the
        // cell's corner to the child's pivot.
        rect->anchoredPosition = {static_cast<float>(padding.left) + static_cast<float>(column) * step + cellSize.x * rect->pivot.x,
                                  -(static_cast<float>(padding.top) + static_cast<float>(row) * (cellSize.y + spacing.y) +
                                    cellSize.y * (1.f - rect->pivot.y))};
    }
}

}  // namespace eng
