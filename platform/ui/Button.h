#pragma once
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace eng {

// The looks a button passes through; DoStateTransition hears each change.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A pressable element. A press reaches onClick only while the button is active and enabled,
// interactable itself and under canvas groups that allow interaction.
class Button : public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    void SetInteractable(bool value);   // raises the disabled or normal look on a change
    SelectionState CurrentState() const { return state; }

    // A completed tap on the button through the pointer events; true when onClick was raised.
    bool Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    virtual void DoStateTransition(SelectionState next, bool instant);
    void EvaluateState();

private:
    SelectionState state = SelectionState::Normal;
    bool pointerDown = false;
    bool pointerInside = false;
    bool clicked = false;
};

}  // namespace eng
