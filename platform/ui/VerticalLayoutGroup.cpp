#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace eng {

float VerticalLayoutGroup::HeightOf(const GameObject& child) {
    if (const auto* hints = child.GetComponent<LayoutElement>(); hints != nullptr && hints->preferredHeight >= 0.f)
        return hints->preferredHeight;
    const auto* rect = child.GetComponent<RectTransform>();
    return rect != nullptr ? rect->rect().height : 0.f;
}

void VerticalLayoutGroup::SetLayoutVertical() {
    float y = static_cast<float>(padding.top);
    for (GameObject* child : gameObject()->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const float height = HeightOf(*child);
        rect->anchoredPosition.y = -(y + height * (1.f - rect->pivot.y));
        y += height + spacing;
    }
}

float VerticalLayoutGroup::PreferredHeight() const {
    float height = static_cast<float>(padding.vertical());
    int laid = 0;
    for (GameObject* child : gameObject()->Children()) {
        if (!child->ActiveSelf() || child->GetComponent<RectTransform>() == nullptr) continue;
        height += HeightOf(*child);
        ++laid;
    }
    return laid > 1 ? height + spacing * static_cast<float>(laid - 1) : height;
}

}  // namespace eng
