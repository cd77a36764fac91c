#include "platform/ui/InputField.h"

#include "platform/core/Utf8.h"

namespace eng {

void InputField::Select() {
    if (interactable && IsActiveAndEnabled()) focused = true;
}

void InputField::Deselect() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(text);
}

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    return value.substr(0, Utf8PrefixBytes(value, characterLimit));
}

void InputField::SetText(const std::string& value) {
    const std::string limited = Limited(value);
    if (limited == text) return;
    text = limited;
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) { text = Limited(value); }

bool InputField::Type(const std::string& keys) {
    if (!focused || !interactable) return false;
    SetText(text + keys);
    return true;
}

}  // namespace eng
