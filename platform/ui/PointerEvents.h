#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

struct PointerEventData {
    Vector2 position;
    int pointerId = 0;
};

// An interface component that hears the pointer on its object; each handler does nothing unless
// a class overrides it.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
};

// Delivers pointer events to every pointer handler among an object's components, in component
// order, skipping disabled ones and inactive objects. A press (Down) makes the object the selected one.
class PointerEvents {
public:
    static void Enter(GameObject& target, PointerEventData data = {});
    static void Exit(GameObject& target, PointerEventData data = {});
    static void Down(GameObject& target, PointerEventData data = {});
    static void Up(GameObject& target, PointerEventData data = {});
    static void Click(GameObject& target, PointerEventData data = {});
    // A whole tap: enter, down, up, click, exit.
    static void Tap(GameObject& target, PointerEventData data = {});

    static GameObject* Selected();
    static void SetSelected(GameObject* object);
};

}  // namespace eng
