/*
 * Turns pointer events into a button state and a click. The pointer handlers keep two flags and
 * call EvaluateState, which derives the state afresh from them, while clicks go to onClick only if
 * the button may take input.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && gameObject() != nullptr && CanvasGroup::AllowsInteraction(*gameObject());
}

void Button::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    EvaluateState();
}

// Relies on Tap reaching OnPointerClick before it returns: clicked is cleared first and stays
// false when the click is refused.
bool Button::Press() {
    if (!IsActiveAndEnabled()) return false;
    clicked = false;
    PointerEvents::Tap(*gameObject());
    return clicked;
}

void Button::OnPointerDown(PointerEventData&) {
    pointerDown = true;
    EvaluateState();
}
void Button::OnPointerUp(PointerEventData&) {
    pointerDown = false;
    EvaluateState();
}
void Button::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    EvaluateState();
}
void Button::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    EvaluateState();
}
void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    clicked = true;
    onClick.Invoke();
}

void Button::DoStateTransition(SelectionState, bool) {}

// The order is the priority: a disabled button stays Disabled even while held, and Pressed wins
// over Highlighted. DoStateTransition is called even when the state is unchanged, so overrides
// must accept repeats.
void Button::EvaluateState() {
    SelectionState next = SelectionState::Normal;
    if (!IsInteractable()) next = SelectionState::Disabled;
    else if (pointerDown) next = SelectionState::Pressed;
    else if (pointerInside) next = SelectionState::Highlighted;
    else if (gameObject() != nullptr && PointerEvents::Selected() == gameObject()) next = SelectionState::Selected;
    state = next;
    DoStateTransition(next, false);
}

}  // namespace eng
