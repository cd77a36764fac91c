/*
 * Polls the pointer once per Update and turns it into events for one captured object. A press
 * stores that object in `pressed`; until the release, later frames send their events there,
 * wherever the pointer has gone. `pressPosition` decides when a drag begins, `lastPosition` gives
 * each frame's movement.
 */
#include "platform/ui/PointerInputModule.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/PointerEvents.h"

namespace eng {

void PointerInputModule::Update() {
    const Vector2 at = Input::PointerPosition();
    if (Input::GetPointerDown() && !pressed && EventSystem::InputAllowed()) {
        if (GameObject* hit = InterfaceScreen::ElementAt(at)) {
            GameObject& target = PointerEvents::PressTarget(*hit);
            pressed = Ref<GameObject>(&target);
            rawPressed = Ref<GameObject>(hit);
            pressPosition = lastPosition = at;
            dragging = false;
            PointerEventData data(at);
            data.pressPosition = at;
            data.pointerPress = &target;
            data.rawPointerPress = hit;
            PointerEvents::Down(target, data);
        }
    }
    GameObject* element = pressed.Get();
    if (!element) {
        // Also reached when the object died during the press; clearing the reference drops the
        // rest of that press.
        pressed = Ref<GameObject>();
        return;
    }
    PointerEventData data(at);
    data.pressPosition = pressPosition;
    data.pointerPress = element;
    data.rawPointerPress = rawPressed.Get();
    const Vector2 moved = at - pressPosition;
    // Squared lengths are compared: with a threshold of 10, a move of (6, 8) gives 100 and is no
    // drag yet, (6, 9) gives 117 and is.
    if (!dragging && Vector2::Dot(moved, moved) > dragThreshold * dragThreshold) {
        dragging = true;
        PointerEvents::BeginDrag(*element, data);
    }
    if (dragging && (at.x != lastPosition.x || at.y != lastPosition.y)) {
        data.delta = at - lastPosition;
        PointerEvents::Drag(*element, data);
        data.delta = {};
    }
    lastPosition = at;
    if (!Input::GetPointerUp()) return;
    // The handlers below may destroy the object, so it is checked again before Up and before
    // Click.
    const Ref<GameObject> alive(element);
    if (dragging) PointerEvents::EndDrag(*element, data);
    if (alive) PointerEvents::Up(*element, data);
    if (alive && !dragging && PointerEvents::ReleaseReaches(*element, InterfaceScreen::ElementAt(at))) PointerEvents::Click(*element, data);
    pressed = Ref<GameObject>();
    rawPressed = Ref<GameObject>();
    dragging = false;
}

}  // namespace eng
