/*
 * Recycles a fixed set of children so that a short column scrolls without end. RefreshContent has
 * to run first, since it derives the band and the thresholds that Wrap and ScaleAt work from.
 * Dragging records the direction and releasing snaps to a slot; MoveUp and MoveDown use the same
 * tween, which calls Wrap at each update. Sibling order mirrors the order from top to bottom, so
 * only the first and last child are candidates for a move.
 */
#include "shell/widgets/InfinityScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace bm {

void InfinityScroll::Awake() {
    scrollRect = GetComponent<eng::ScrollRect>();
    if (scrollRect == nullptr) return;
    // Unrestricted movement lets the content travel past its own bounds, as an endless list must.
    scrollRect->movementType = eng::ScrollRect::MovementType::Unrestricted;
    scrollRect->vertical = orientation == Orientation::Vertical;
    scrollRect->horizontal = orientation == Orientation::Horizontal;
    contentRectTransform = scrollRect->content;
}

float InfinityScroll::ContentHeight() const { return contentRectTransform != nullptr ? contentRectTransform->anchoredPosition.y : 0.f; }

float InfinityScroll::HeightInView(const eng::GameObject& child) const { return ContentHeight() + child.transform().localPosition.y; }

void InfinityScroll::RefreshContent() {
    if (contentRectTransform == nullptr) return;
    contentRectTransform->anchoredPosition = {0.f, 0.f};
    contentRectTransform->transform().localPosition = eng::Vector3::zero();
    eng::GameObject* content = contentRectTransform->gameObject();
    childCount = content->ChildCount();
    // With the default slot of 100 and 3 visible items the band is 300 high, the thresholds are
    // 150 and -150, and the children sit at 100, 0, -100, -200 and so on; the fourth starts
    // hidden.
    viewportSize = slotSize * visibleItems;
    forwardThreshold = 0.5f * viewportSize;
    backwardThreshold = -0.5f * viewportSize;
    for (int i = 0; i < childCount; ++i) {
        eng::Transform& t = content->GetChild(i)->transform();
        t.localPosition = {t.localPosition.x, 0.5f * viewportSize - 0.5f * slotSize - static_cast<float>(i) * slotSize, 0.f};
    }
    for (int i = 0; i < childCount; ++i) {
        eng::GameObject* child = content->GetChild(i);
        const float y = HeightInView(*child);
        if (y < backwardThreshold || y > forwardThreshold) child->transform().localScale = eng::Vector3::zero();
    }
}

void InfinityScroll::OnScrollValueChanged() { Wrap(); }

void InfinityScroll::Wrap() {
    if (contentRectTransform == nullptr) return;
    eng::GameObject* content = contentRectTransform->gameObject();
    const int n = content->ChildCount();
    if (n == 0) return;
    eng::GameObject* first = content->GetChild(0);
    eng::GameObject* last = content->GetChild(n - 1);
    // At most one child moves per call, to the slot just beyond the opposite end. Changing its
    // sibling index with its position keeps the first child topmost for the next call.
    if (isMovingForward) {
        if (HeightInView(*first) > forwardThreshold) {
            const eng::Vector3 below = last->transform().localPosition;
            first->transform().localPosition = {below.x, below.y - slotSize, 0.f};
            first->transform().SetAsLastSibling();
        }
    } else if (HeightInView(*last) < backwardThreshold) {
        const eng::Vector3 above = first->transform().localPosition;
        last->transform().localPosition = {above.x, above.y + slotSize, 0.f};
        last->transform().SetAsFirstSibling();
    }
    UpdateVisibility();
}

float InfinityScroll::ScaleAt(float y) const {
    const float inner = 0.5f * viewportSize - 0.5f * slotSize;
    const float outer = inner + 0.6f * slotSize;
    // With the defaults inner is 100 and outer 160, so a child at 130 gets scale 0.5. A slot size
    // of 0 makes the two equal, and the test avoids dividing by zero.
    const float t = outer == inner ? 0.f : std::clamp((std::abs(y) - inner) / (outer - inner), 0.f, 1.f);
    return 1.f - t;
}

void InfinityScroll::UpdateVisibility() {
    for (eng::GameObject* child : contentRectTransform->gameObject()->Children()) {
        const float s = ScaleAt(HeightInView(*child));
        child->transform().localScale = {s, s, s};
    }
}

float InfinityScroll::Snap(float height) const {
    if (slotSize == 0.f) return height;
    // fmod keeps the sign of the height, so both directions round alike: 130 gives 100, 170 gives
    // 200 and -170 gives -200. An exact half goes away from zero, 150 to 200.
    const float r = std::fmod(height, slotSize);
    if (std::abs(r) < slotSize / 2.f) return height - r;
    const float sign = r >= 0.f ? 1.f : -1.f;
    return height + sign * (slotSize - std::abs(r));
}

void InfinityScroll::OnBeginDrag(eng::PointerEventData& data) {
    isScrolling = true;
    dragPosition = data.position;
}

void InfinityScroll::OnDrag(eng::PointerEventData& data) {
    const eng::Vector2 now = dragPosition + data.delta;
    isMovingForward = orientation == Orientation::Vertical ? now.y > dragPosition.y : now.x > dragPosition.x;
    dragPosition = now;
}

void InfinityScroll::OnEndDrag(eng::PointerEventData&) {
    isScrolling = false;
    if (scrollRect != nullptr) scrollRect->StopMovement();
    MoveScroll(Snap(ContentHeight()));
}

void InfinityScroll::MoveUp() {
    if (isScrolling) return;
    if (scrollRect != nullptr) scrollRect->StopMovement();
    MoveScroll(Snap(ContentHeight() - slotSize));
}

void InfinityScroll::MoveDown() {
    if (isScrolling) return;
    if (scrollRect != nullptr) scrollRect->StopMovement();
    // The slot is added before snapping, so a list caught between slots still lands on one: 130
    // becomes 230, then 200.
    MoveScroll(Snap(ContentHeight() + slotSize));
}

void InfinityScroll::MoveScroll(float value) {
    if (contentRectTransform == nullptr) return;
    isSnapping = true;
    eng::Tweens::KillTarget(*contentRectTransform->gameObject());
    // Wrap reads this direction during the tween; left over from the last drag, it could make Wrap
    // check the wrong end.
    isMovingForward = ContentHeight() < value;
    const eng::Vector2 end{contentRectTransform->anchoredPosition.x, value};
    eng::Tweens::AnchorPos(*contentRectTransform, end, 0.15f)
        .SetEase(eng::Ease::OutSine)
        .OnUpdate([this] { Wrap(); })
        .OnComplete([this] { isSnapping = false; });
}

}  // namespace bm
