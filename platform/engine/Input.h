#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;        // screen pixels, origin bottom left
    Vector2 deltaPosition;   // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Device input of the current engine. Injected events wait in a queue; the next frame's first phase
// applies them (raising BackKeyPressed and Tapped). Main thread.
class Input {
public:
    static void InjectBackKey();
    // A keyboard key press (a letter; case does not matter), as a development machine has.
    static void InjectKey(char key);
    static void InjectTap(float x, float y);   // screen pixels, origin bottom left
    // The pointer moves there without a press; a tap also leaves it where it landed.
    static void InjectPointerMove(float x, float y);
    // The primary pointer button goes down (or up) at that point. A tap is a press and a release
    // in one frame, so both flags are set for that frame.
    static void InjectPointerDown(float x, float y);
    static void InjectPointerUp(float x, float y);
    static bool GetPointerDown();   // went down this frame
    static bool GetPointerUp();     // came up this frame
    static bool GetPointerHeld();   // held after this frame's input

    static bool GetBackKeyDown();   // a back key press arrived at the start of this frame
    static bool GetKeyDown(char key);   // that key was pressed at the start of this frame
    static int TapCount();          // taps applied this frame
    static Vector2 GetTap(int index);
    static Vector2 PointerPosition();   // where the pointer is after this frame's input

    // Fingers. A finger that goes down while none is on the screen also presses the primary
    // pointer there; while it stays, the pointer follows it, and it lifting releases the pointer
    // (as a phone's single pointer does). A finger that lifts counts, in phase Ended, for that frame.
    static void InjectTouchDown(int fingerId, float x, float y);
    static void InjectTouchMove(int fingerId, float x, float y);
    static void InjectTouchUp(int fingerId, float x, float y);
    static int TouchCount();           // fingers in this frame, in the order they went down
    static Touch GetTouch(int index);  // a default touch when out of range

    // Injected pointer input also shows as a finger, as a phone's pointer is one: the shown
    // finger (ShownFingerId) goes down with a press, follows moves and lifts with the release; a tap
    // shows it down in the tap's frame and lifted in the next (after the taps shown before it). It
    // presses no pointer of its own.
    static constexpr int ShownFingerId = 10;
    // A tap that already reached what it hit some other way (an element pressed in code) shows the
    // same way: down at the start of the next frame, lifted at the start of the one after. Taps
    // shown together follow one another, two frames each, so each is a finger of its own.
    static void ShowTap(float x, float y);

    static Event<>& BackKeyPressed();
    static Event<float, float>& Tapped();
};

}  // namespace eng
