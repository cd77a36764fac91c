/*
 * Adds a transparent child image, larger than the button, when the component awakes. The extra
 * size is worked out once, from the button's sizeDelta at that time.
 */
#include "framework/utils/ButtonResizer.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace bm {

void ButtonResizer::Awake() {
    if (!rectTransform) rectTransform = GetComponent<eng::RectTransform>();
    if (!rectTransform) {
        eng::Log::Error("ButtonResizer: the button has no RectTransform", gameObject()->name);
        return;
    }

    // Made directly under the button, so it keeps local coordinates rather than a world position.
    eng::GameObject* child = eng::GameObject::Create("ResizedButton", rectTransform->gameObject());
    if (child == nullptr) return;
    auto* childRect = child->AddComponent<eng::RectTransform>();
    childRect->anchoredPosition = eng::Vector2::zero();
    childRect->anchorMin = eng::Vector2{0.f, 0.f};
    childRect->anchorMax = eng::Vector2{1.f, 1.f};
    childRect->pivot = eng::Vector2{0.5f, 0.5f};
    // With the anchors at the parent's corners, sizeDelta is the amount added to the parent's
    // size: a 200 by 80 button with multiplier 1 gets 100 by 40 more, so the child is 300 by 120.
    childRect->sizeDelta = rectTransform->sizeDelta * scaleMutiplier * 0.5f;

    auto* image = child->AddComponent<eng::Image>();
    image->color = eng::Color{0.f, 0.f, 0.f, 0.f};
}

}  // namespace bm
