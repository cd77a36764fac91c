#pragma once
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace eng {
class RectTransform;
class ScrollRect;
}  // namespace eng

namespace bm {

// Makes a scroll view of equally tall children an endless vertical list: a child scrolling out at
// one end moves to the other, children shrink to nothing as they leave the visible band, and the
// list comes to rest with a child on a slot. Heights are in the scroll view's own coordinates: the
// content's anchored height plus a child's local height.
class InfinityScroll : public eng::PointerHandler {
public:
    enum class Orientation { Horizontal = 0, Vertical = 1 };

    float slotSize = 100.f;
    float visibleItems = 3.f;
    Orientation orientation = Orientation::Vertical;

    eng::RectTransform* Content() const { return contentRectTransform; }
    float ForwardThreshold() const { return forwardThreshold; }
    float BackwardThreshold() const { return backwardThreshold; }
    bool IsMovingForward() const { return isMovingForward; }
    bool IsScrolling() const { return isScrolling; }
    bool IsSnapping() const { return isSnapping; }

    // Lays the children out in slots from the top; call once they exist.
    void RefreshContent();
    // Bound by the designers to the scroll view's value change: the wrap step.
    void OnScrollValueChanged();
    void MoveUp();
    void MoveDown();
    // The nearest multiple of the slot size.
    float Snap(float height) const;
    // The shrink of a child at height y: 1 inside the band, down to 0 over 0.6 slot beyond it.
    float ScaleAt(float y) const;

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Wrap();
    void UpdateVisibility();
    void MoveScroll(float value);
    float HeightInView(const eng::GameObject& child) const;
    float ContentHeight() const;

    eng::Vector2 dragPosition;
    bool isMovingForward = false;
    eng::ScrollRect* scrollRect = nullptr;
    eng::RectTransform* contentRectTransform = nullptr;
    int childCount = 0;
    float viewportSize = 0.f;
    float forwardThreshold = 0.f;
    float backwardThreshold = 0.f;
    bool isScrolling = false;
    bool isSnapping = false;
};

}  // namespace bm
