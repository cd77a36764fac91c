/*
 * Moves the content by drag, glide and elastic pull, all through SetContentAnchoredPosition, which
 * applies axis locks and clamping and raises the change event. OnDrag leaves its last velocity in
 * `speed`; once `dragging` is false, LateUpdate spends it.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Vector2 ScrollRect::MaxScroll() const {
    if (content == nullptr) return {};
    const RectTransform* view = viewport != nullptr ? viewport : GetComponent<RectTransform>();
    const Vector2 viewSize = view != nullptr ? view->rect().size() : Vector2{};
    const Vector2 contentSize = content->rect().size();
    return {std::max(0.f, contentSize.x - viewSize.x), std::max(0.f, contentSize.y - viewSize.y)};
}

Vector2 ScrollRect::Clamp(Vector2 position) const {
    const Vector2 max = MaxScroll();
    // Leftward is negative x and upward positive y: content of 500 × 1000 in a 300 × 400 view may
    // range over x -200 to 0 and y 0 to 600.
    return {std::clamp(position.x, -max.x, 0.f), std::clamp(position.y, 0.f, max.y)};
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (content == nullptr) return;
    const Vector2 current = content->anchoredPosition;
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (movementType == MovementType::Clamped) position = Clamp(position);
    if (position == current) return;
    content->anchoredPosition = position;
    onValueChanged.Invoke(position);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!IsActiveAndEnabled() || content == nullptr) return;
    dragging = true;
    // Grabbing the content stops a glide still running.
    speed = {};
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging || content == nullptr) return;
    SetContentAnchoredPosition(content->anchoredPosition + data.delta);
    const float dt = Time::UnscaledDeltaTime();
    // 12 pixels in 0.02 seconds give 600 units per second; a locked axis gets no speed.
    if (dt > 0.f) speed = {horizontal ? data.delta.x / dt : 0.f, vertical ? data.delta.y / dt : 0.f};
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging) return;
    dragging = false;
    if (!inertia) speed = {};
    onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
    if (dragging || content == nullptr) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.f) return;
    if (speed != Vector2{}) {
        SetContentAnchoredPosition(content->anchoredPosition + speed * dt);
        // The power makes the slowdown independent of the frame rate: two steps of 0.5 seconds
        // multiply to the same factor as one of 1 second.
        speed = speed * std::pow(decelerationRate, dt);
        if (std::abs(speed.x) < 1.f && std::abs(speed.y) < 1.f) speed = {};
    }
    if (movementType == MovementType::Elastic) {
        const Vector2 at = content->anchoredPosition;
        const Vector2 inside = Clamp(at);
        if (inside != at) {
            // Leftover speed would work against the pull.
            speed = {};
            // With elasticity 0.1 and a 0.02 second frame, f is 0.2: content 50 units outside
            // moves back 10. Zero elasticity returns it at once.
            const float f = elasticity > 0.f ? std::min(1.f, dt / elasticity) : 1.f;
            Vector2 next = at + (inside - at) * f;
            // Moving by a share of the distance only creeps closer, so the last half unit is
            // snapped.
            if (std::abs(next.x - inside.x) < 0.5f && std::abs(next.y - inside.y) < 0.5f) next = inside;
            SetContentAnchoredPosition(next);
        }
    }
}

}  // namespace eng
