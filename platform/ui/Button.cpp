#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && gameObject() != nullptr && CanvasGroup::AllowsInteraction(*gameObject());
}

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace eng
