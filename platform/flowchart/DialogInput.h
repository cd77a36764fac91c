#pragma once
#include "platform/ui/PointerEvents.h"

namespace eng {

// Turns the player's taps into next-line input for the writers on its object. Headless, a tap is
// any pointer tap the engine's input reports in a frame, a click that reaches the dialog (a finger
// on it), or a call to Tap().
class DialogInput : public PointerHandler {
public:
    enum class ClickMode { Disabled, ClickAnywhere };
    ClickMode clickMode = ClickMode::ClickAnywhere;

    // One tap: every writer on the object hears it.
    void Tap();

    void OnPointerClick(PointerEventData&) override;

private:
    void Update() override;
};

}  // namespace eng
