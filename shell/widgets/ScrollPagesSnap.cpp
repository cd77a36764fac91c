/*
 * Turns a drag of the moving panel into a number of pages and eases the panel to the selected one.
 * StartDrag and EndDrag only set flags; CalculatePageToSnap consumes them on its next call, where
 * the panel is at hand. It needs CalculatePagesDistance to have succeeded first, and leaves the
 * selected index to the PaginationSystem.
 */
#include "shell/widgets/ScrollPagesSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "shell/widgets/PaginationSystem.h"

namespace bm {

void ScrollPagesSnap::CalculatePagesDistance(const PaginationSystem& paginationSystem) {
    const auto& pages = paginationSystem.PagesList();
    if (pages.size() < 2) return;
    const auto* first = pages[0]->GetComponent<eng::RectTransform>();
    const auto* second = pages[1]->GetComponent<eng::RectTransform>();
    if (first == nullptr || second == nullptr) return;
    // The cast drops the fraction, so positions 800.7 apart count as 800.
    pagesDistance = static_cast<int>(std::abs(first->anchoredPosition.x - second->anchoredPosition.x));
    initialized = true;
}

void ScrollPagesSnap::CalculatePageToSnap(PaginationSystem& paginationSystem) {
    eng::RectTransform* panel = paginationSystem.MovingPanel();
    // Pages at one place have no distance to count a drag in.
    if (!initialized || paginationSystem.PagesList().size() < 2 || panel == nullptr || pagesDistance <= 0) return;

    if (dragging) {
        if (onDragStart) {
            startingPagePosition = panel->anchoredPosition;
            onDragStart = false;
        }
        return;
    }

    if (onDragEnd) {
        const eng::Vector2 now = panel->anchoredPosition;
        const float d = eng::Vector2::Distance(now, startingPagePosition);
        const int selected = paginationSystem.SelectedPageIndex();
        // Half a cell is enough to turn a page, and the count rounds up: with cells 100 wide and
        // pages 800 apart, a drag of 60 moves one page and a drag of 900 moves two.
        if (d > paginationSystem.GetCellSizeX() * 0.5f) {
            const int n = static_cast<int>(std::ceil(d / static_cast<float>(pagesDistance)));
            // A panel pushed right uncovers earlier pages, so the index goes down.
            if (now.x > startingPagePosition.x) {
                if (selected != 0) paginationSystem.SetPage(selected - n);
            } else if (now.x < startingPagePosition.x) {
                paginationSystem.RightButtonAction(n);
            }
        } else {
            paginationSystem.SetPage(selected);
        }
        onDragEnd = false;
    }

    // Later pages need the panel further left: page 2 at a distance of 800 means -1600.
    if (DoLerpToPage) LerpToPage(-static_cast<float>(paginationSystem.SelectedPageIndex() * pagesDistance), *panel);
}

void ScrollPagesSnap::LerpToPage(float position, eng::RectTransform& movingPanel) {
    // The cap of 1 stops a long frame from overshooting: at speed 10, 0.016 s covers 16% of the
    // gap and 0.2 s covers exactly all of it.
    const float f = std::clamp(eng::Time::DeltaTime() * lerpSpeed, 0.f, 1.f);
    float x = movingPanel.anchoredPosition.x;
    x += (position - x) * f;
    // The approach slows as it nears the page and may never land on it exactly in floats, so it
    // ends once it is close enough.
    if (std::abs(position - x) <= ArrivalDistance) {
        x = position;
        DoLerpToPage = false;
    }
    movingPanel.anchoredPosition.x = x;
}

}  // namespace bm
