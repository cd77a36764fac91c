#pragma once
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace devtest {

// Counts the clicks that reach its object.
class Clicked : public eng::PointerHandler {
public:
    int* clicks = nullptr;
    void OnPointerClick(eng::PointerEventData&) override { ++*clicks; }
};

// A 1080 x 1920 canvas with one target over its right half that counts its clicks.
inline eng::GameObject* RightHalfTarget(int* clicks) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    eng::GameObject* button = eng::GameObject::Create("Button", canvas);
    auto* rect = button->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {540.f, 1920.f};
    rect->anchoredPosition = {270.f, 0.f};
    button->AddComponent<eng::Image>();
    button->AddComponent<Clicked>()->clicks = clicks;
    return button;
}

}  // namespace devtest
