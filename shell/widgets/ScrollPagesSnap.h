#pragma once
#include "platform/engine/Math.h"

namespace eng {
class RectTransform;
}

namespace bm {

class PaginationSystem;

// The snapping arithmetic of a paged grid: where a drag started, how far apart pages are, and
// the glide of the moving panel to the selected page.
class ScrollPagesSnap {
public:
    // A glide ends once the panel is this close to its page (in layout units) and is put on it.
    static constexpr float ArrivalDistance = 0.01f;

    int pagesDistance = 0;
    bool dragging = false;
    bool onDragEnd = false;
    bool onDragStart = false;
    bool DoLerpToPage = false;
    float lerpSpeed = 10.f;
    bool initialized = false;
    eng::Vector2 startingPagePosition;

    explicit ScrollPagesSnap(float speed = 10.f) : lerpSpeed(speed) {}

    int PagesDistance() const { return pagesDistance; }
    void StartDrag() {
        dragging = true;
        onDragStart = true;
    }
    void EndDrag() {
        if (!dragging) return;
        dragging = false;
        onDragEnd = true;
    }

    // With two pages or more: the distance between the first two pages' horizontal positions.
    void CalculatePagesDistance(const PaginationSystem& paginationSystem);
    // One frame of the snap: notes where a drag starts, turns an ended drag into a page change,
    // and glides the panel on.
    void CalculatePageToSnap(PaginationSystem& paginationSystem);
    // One step of the glide towards the horizontal position `position`.
    void LerpToPage(float position, eng::RectTransform& movingPanel);
};

}  // namespace bm
