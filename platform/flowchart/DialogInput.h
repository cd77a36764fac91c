#pragma once
#include "platform/engine/Component.h"

namespace eng {

// Turns the player's taps into next-line input for the writers on its object. Headless, a tap is
// any pointer tap the engine's input reports in a frame, or a call to Tap().
class DialogInput : public Component {
public:
    enum class ClickMode { Disabled, ClickAnywhere };
    ClickMode clickMode = ClickMode::ClickAnywhere;

    // One tap: every writer on the object hears it.
    void Tap();

private:
    void Update() override;
};

}  // namespace eng
