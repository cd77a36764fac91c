#include "platform/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"

namespace eng {

float RecyclingScroller::ScrollSize() const {
    float total = 0.f;
    for (float size : sizes) total += size;
    return loop ? total : std::max(0.f, total - viewportSize);
}

void RecyclingScroller::ReloadData(float scrollPositionFactor) {
    sizes.clear();
    if (Delegate != nullptr) {
        const int count = std::max(0, Delegate->GetNumberOfCells(*this));
        for (int i = 0; i < count; ++i) sizes.push_back(std::max(0.f, Delegate->GetCellViewSize(*this, i)));
    }
    scrollPosition = ScrollSize() * std::clamp(scrollPositionFactor, 0.f, 1.f);
    Refresh();
}

void RecyclingScroller::SetScrollPosition(float position) {
    scrollPosition = loop ? position : std::clamp(position, 0.f, ScrollSize());
    Refresh();
}

GameObject* RecyclingScroller::GetCellView(const std::shared_ptr<const Template>& cellTemplate) {
    if (!cellTemplate) return nullptr;
    auto& free = pool[cellTemplate.get()];
    while (!free.empty()) {
        Ref<GameObject> cell = free.back();
        free.pop_back();
        if (!cell) continue;   // destroyed from outside while pooled
        cell->SetActive(true);
        return cell.Get();
    }
    GameObject* cell = Instantiate(*cellTemplate, gameObject(), false);
    madeFrom[cell] = cellTemplate.get();
    return cell;
}

void RecyclingScroller::RecycleAll() {
    for (const ShownCell& cell : shown) {
        if (!cell.view) continue;
        cell.view->SetActive(false);
        const auto from = madeFrom.find(cell.view.Get());
        if (from != madeFrom.end()) pool[from->second].push_back(cell.view);
    }
    shown.clear();
}

void RecyclingScroller::Refresh() {
    RecycleAll();
    float total = 0.f;
    for (float size : sizes) total += size;
    if (Delegate == nullptr || sizes.empty() || total <= 0.f) return;

    // Start at the item holding the viewport's top; with looping the items repeat, so the top is
    // found inside one repetition and the cell index keeps counting across repetitions.
    float top = scrollPosition;
    int cellIndex = 0;
    if (loop) {
        const float laps = std::floor(top / total);
        top -= laps * total;
        cellIndex = static_cast<int>(laps) * static_cast<int>(sizes.size());
    }
    float offset = 0.f;
    size_t item = 0;
    while (item < sizes.size() && offset + sizes[item] <= top) offset += sizes[item++], ++cellIndex;
    const float bottom = top + viewportSize;
    while (offset < bottom) {
        if (item == sizes.size()) {
            if (!loop) break;
            item = 0;
        }
        GameObject* view = Delegate->GetCellView(*this, static_cast<int>(item), cellIndex);
        if (view != nullptr) {
            if (view->Parent() != gameObject()) view->SetParent(gameObject(), false);
            if (auto* rect = view->GetComponent<RectTransform>()) rect->anchoredPosition = {0.f, -(offset - top)};
            shown.push_back({static_cast<int>(item), cellIndex, view});
        }
        offset += sizes[item++];
        ++cellIndex;
    }
}

}  // namespace eng
