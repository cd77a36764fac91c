#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace eng {

// A pressable element. A press reaches onClick only while the button is active and enabled,
// interactable itself and under canvas groups that allow interaction.
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    // A completed tap on the button; true when onClick was raised.
    bool Press();
};

}  // namespace eng
