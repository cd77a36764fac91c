#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Math.h"

namespace eng {

// Device input of the current engine. Injected events wait in a queue; the next frame's first phase
// applies them (raising BackKeyPressed and Tapped). Main thread.
class Input {
public:
    static void InjectBackKey();
    static void InjectTap(float x, float y);   // screen pixels, origin bottom left
    // The pointer moves there without a press; a tap also leaves it where it landed.
    static void InjectPointerMove(float x, float y);

    static bool GetBackKeyDown();   // a back key press arrived at the start of this frame
    static int TapCount();          // taps applied this frame
    static Vector2 GetTap(int index);
    static Vector2 PointerPosition();   // where the pointer is after this frame's input

    static Event<>& BackKeyPressed();
    static Event<float, float>& Tapped();
};

}  // namespace eng
