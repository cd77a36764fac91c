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

    static bool GetBackKeyDown();   // a back key press arrived at the start of this frame
    static int TapCount();          // taps applied this frame
    static Vector2 GetTap(int index);

    static Event<>& BackKeyPressed();
    static Event<float, float>& Tapped();
};

}  // namespace eng
