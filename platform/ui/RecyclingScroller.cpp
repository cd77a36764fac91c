/*
 * Shows a window onto a long column of rows with few objects. ReloadData caches the row heights in
 * `sizes`; offsets, total length and scroll range are computed from that cache, so a changed
 * height counts only after the next reload. Each scroll or reload ends in Refresh, which returns
 * the shown cells to their pools, walks the rows crossing the window and asks the delegate for a
 * view of each. The delegate normally calls back into GetCellView, which takes from those same
 * pools.
 */
#include "platform/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace eng {

GameObject* RecyclingScroller::CellParent() {
    GameObject* parent = container.Get();
    return parent != nullptr ? parent : gameObject();
}

VerticalLayoutGroup* RecyclingScroller::Layout() const {
    const GameObject* parent = container.Get();
    return parent != nullptr ? parent->GetComponent<VerticalLayoutGroup>() : nullptr;
}

float RecyclingScroller::Spacing() const {
    const VerticalLayoutGroup* group = Layout();
    return group != nullptr ? group->spacing : 0.f;
}

// Looping rows repeat without a start or an end, so they have no padding.
float RecyclingScroller::PaddingTop() const {
    const VerticalLayoutGroup* group = Layout();
    return group != nullptr && !loop ? static_cast<float>(group->padding.top) : 0.f;
}

float RecyclingScroller::PaddingBottom() const {
    const VerticalLayoutGroup* group = Layout();
    return group != nullptr && !loop ? static_cast<float>(group->padding.bottom) : 0.f;
}

float RecyclingScroller::TotalLength() const {
    if (sizes.empty()) return 0.f;
    float total = 0.f;
    // Three rows of 100 with spacing 10 make 330 when looping, as the gap after the last row leads
    // to the first again. Without looping, padding 20 and 10 gives 330 + 30 - 10 = 350.
    for (float size : sizes) total += size + Spacing();
    // Between rows only, unless the rows repeat.
    if (!loop) total += PaddingTop() + PaddingBottom() - Spacing();
    return total;
}

float RecyclingScroller::ViewportHeight() const {
    const RectTransform* rect = viewport.Get();
    return rect != nullptr ? std::max(0.f, rect->rect().height) : viewportSize;
}

float RecyclingScroller::ScrollSize() const {
    const float total = TotalLength();
    return loop ? total : std::max(0.f, total - ViewportHeight());
}

float RecyclingScroller::RowOffset(int dataIndex) const {
    float offset = PaddingTop();
    // An index past the end gives the offset after the last row and its spacing; a negative one
    // gives the first row's top.
    const int last = std::min(dataIndex, static_cast<int>(sizes.size()));
    for (int i = 0; i < last; ++i) offset += sizes[static_cast<size_t>(i)] + Spacing();
    return offset;
}

void RecyclingScroller::ReloadData(float scrollPositionFactor) {
    sizes.clear();
    if (Delegate != nullptr) {
        const int count = std::max(0, Delegate->GetNumberOfCells(*this));
        for (int i = 0; i < count; ++i) sizes.push_back(std::max(0.f, Delegate->GetCellViewSize(*this, i)));
    }
    // ScrollSize reads `sizes`, so the heights must be filled first. A total of 1000 in a viewport
    // of 800 scrolls by 200, and factor 0.5 starts at 100.
    scrollPosition = ScrollSize() * std::clamp(scrollPositionFactor, 0.f, 1.f);
    Refresh();
}

void RecyclingScroller::SetScrollPosition(float position) {
    // A looping position is not wrapped, so it may be negative or exceed one repetition; Refresh
    // works out the repetition.
    scrollPosition = loop ? position : std::clamp(position, 0.f, ScrollSize());
    Refresh();
}

GameObject* RecyclingScroller::GetCellView(const std::shared_ptr<const Template>& cellTemplate) {
    if (!cellTemplate) return nullptr;
    // Pools are keyed by the template's address, so a cell is reused only for the template it was
    // made from.
    auto& free = pool[cellTemplate.get()];
    while (!free.empty()) {
        Ref<GameObject> cell = free.back();
        free.pop_back();
        if (!cell) continue;   // destroyed from outside while pooled
        cell->SetActive(true);
        return cell.Get();
    }
    GameObject* cell = Instantiate(*cellTemplate, CellParent(), false);
    // RecycleAll needs this entry to find the cell's pool again.
    madeFrom[cell] = cellTemplate.get();
    return cell;
}

void RecyclingScroller::RecycleAll() {
    for (const ShownCell& cell : shown) {
        if (!cell.view) continue;
        cell.view->SetActive(false);
        const auto from = madeFrom.find(cell.view.Get());
        // A view the delegate got elsewhere has no entry: it is hidden but not pooled.
        if (from != madeFrom.end()) pool[from->second].push_back(cell.view);
    }
    shown.clear();
}

void RecyclingScroller::Refresh() {
    // Must come before the delegate is asked, so that the cells just shown can be reused. A view
    // may come back for a different row, so the delegate has to fill it each time.
    RecycleAll();
    const float total = TotalLength();
    // A zero total would divide by zero below, and looping rows without length would never reach
    // `to`.
    if (Delegate == nullptr || sizes.empty() || total <= 0.f) return;
    const float spacing = Spacing();
    const float top = scrollPosition;
    const float from = top - std::max(0.f, lookAheadBefore);
    const float to = top + ViewportHeight() + std::max(0.f, lookAheadAfter);

    // Start at the row holding the window's top; with looping the rows repeat, so the top is found
    // inside one repetition and the cell index keeps counting across repetitions.
    float offset = PaddingTop();
    int cellIndex = 0;
    if (loop) {
        // floor keeps this right above the first row: with three rows of 100, spacing 10 and
        // `from` -50, laps is -1, offset -330 and cellIndex -3. The skip below then stops at item
        // 2, offset -110, cellIndex -1.
        const float laps = std::floor(from / total);
        offset = laps * total;
        cellIndex = static_cast<int>(laps) * static_cast<int>(sizes.size());
    }
    size_t item = 0;
    while (item < sizes.size() && offset + sizes[item] <= from) offset += sizes[item++] + spacing, ++cellIndex;
    // Runs parallel to `shown`; both grow only when the delegate returned a view, so a null view
    // leaves its row's space empty.
    std::vector<float> offsets;
    while (offset < to) {
        if (item == sizes.size()) {
            if (!loop) break;
            item = 0;
        }
        GameObject* view = Delegate->GetCellView(*this, static_cast<int>(item), cellIndex);
        if (view != nullptr) {
            if (view->Parent() != CellParent()) view->SetParent(CellParent(), false);
            shown.push_back({static_cast<int>(item), cellIndex, view});
            offsets.push_back(offset);
        }
        offset += sizes[item++] + spacing;
        ++cellIndex;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        GameObject* view = shown[i].view.Get();
        if (view == nullptr) continue;
        // Y points up, so a row at offset 200 with scroll position 150 sits at -50.
        if (auto* rect = view->GetComponent<RectTransform>()) rect->anchoredPosition = {0.f, -(offsets[i] - top)};
    }
    if (!shown.empty()) Place(top - offsets.front());
}

// With a layout group the group places the shown cells, in row order, from the container's top.
void RecyclingScroller::Place(float firstCellTop) {
    VerticalLayoutGroup* group = Layout();
    if (group == nullptr) return;
    for (const ShownCell& cell : shown) {
        GameObject* view = cell.view.Get();
        if (view == nullptr) continue;
        // Doing this for each cell in turn leaves the siblings in row order, behind any pooled
        // ones.
        view->SetAsLastSibling();
        auto* hints = view->GetComponent<LayoutElement>();
        if (hints == nullptr) hints = view->AddComponent<LayoutElement>();
        hints->preferredHeight = sizes[static_cast<size_t>(cell.dataIndex)];
    }
    // The group starts its first cell below the top padding, so that padding is added back here.
    // The container is not null, since Layout found the group on it.
    if (auto* rect = container->GetComponent<RectTransform>())
        rect->anchoredPosition.y = firstCellTop + static_cast<float>(group->padding.top);
    group->SetLayoutVertical();
}

}  // namespace eng
