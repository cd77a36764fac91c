#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

class GameObject;

// Hands the primary pointer to the interface element it goes down on (the top element that takes
// hits), or to the first of its parents that hears the pointer when it does not (a button's label
// hands it to the button): Down there; once the pointer has moved more than dragThreshold pixels, BeginDrag and then
// a Drag per frame with the movement; at the release EndDrag after a drag, Up, and a Click when no
// drag happened and the pointer is still over that object or over an element that hands it there. Presses on no element are left to the
// world (Physics2DRaycaster), and nothing is handed on while the interface takes no input.
class PointerInputModule : public Component {
public:
    float dragThreshold = 10.f;

protected:
    void Update() override;

private:
    Ref<GameObject> pressed;      // the object that took the press
    Ref<GameObject> rawPressed;   // the element the press hit
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool dragging = false;
};

}  // namespace eng
