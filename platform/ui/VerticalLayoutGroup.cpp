/*
 * Stacks children downward and avoids redoing it while nothing changed. SetLayoutVertical records
 * the children, active flags, top padding and spacing it used; LateUpdate checks against that
 * record, first cheaply by tree revision and then child by child. PreferredHeight adds up the same
 * heights that the layout uses.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace eng {

float VerticalLayoutGroup::HeightOf(const GameObject& child) {
    // Zero is a valid preferred height; only a negative one falls back to the rectangle.
    if (const auto* hints = child.GetComponent<LayoutElement>(); hints != nullptr && hints->preferredHeight >= 0.f)
        return hints->preferredHeight;
    const auto* rect = child.GetComponent<RectTransform>();
    return rect != nullptr ? rect->rect().height : 0.f;
}

void VerticalLayoutGroup::SetLayoutVertical() {
    dirty = false;
    laidRevision = GameObject::TreeRevision();
    laid.clear();
    laidTop = padding.top;
    laidSpacing = spacing;
    float y = static_cast<float>(padding.top);
    for (GameObject* child : gameObject()->Children()) {
        // Inactive children are recorded too, so switching one on later shows up as a change.
        laid.push_back({child, child->ActiveSelf()});
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const float height = HeightOf(*child);
        // Anchored y places the pivot, not the top edge: with y 10, height 40 and pivot 0.5 it is
        // -(10 + 20) = -30, which leaves the top edge at -10.
        rect->anchoredPosition.y = -(y + height * (1.f - rect->pivot.y));
        y += height + spacing;
    }
}

bool VerticalLayoutGroup::ChildrenChanged() const {
    const GameObject* object = gameObject();
    const int count = object->ChildCount();
    if (static_cast<size_t>(count) != laid.size() || spacing != laidSpacing || padding.top != laidTop) return true;
    for (int i = 0; i < count; ++i) {
        const GameObject* child = object->GetChild(i);
        if (laid[static_cast<size_t>(i)] != Laid{child, child->ActiveSelf()}) return true;
    }
    return false;
}

void VerticalLayoutGroup::LateUpdate() {
    const uint64_t revision = GameObject::TreeRevision();
    if (!dirty && revision == laidRevision && spacing == laidSpacing && padding.top == laidTop) return;
    if (dirty || ChildrenChanged()) SetLayoutVertical();
    // Stored even when the children proved unchanged, so a change elsewhere in the tree costs one
    // comparison and not one a frame.
    laidRevision = revision;
}

float VerticalLayoutGroup::PreferredHeight() const {
    float height = static_cast<float>(padding.vertical());
    int placed = 0;
    for (GameObject* child : gameObject()->Children()) {
        if (!child->ActiveSelf() || child->GetComponent<RectTransform>() == nullptr) continue;
        height += HeightOf(*child);
        ++placed;
    }
    return placed > 1 ? height + spacing * static_cast<float>(placed - 1) : height;
}

}  // namespace eng
