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

std::string InputField::Typable(const std::string& keys) const {
    if (contentType == ContentType::Standard) return keys;
    std::string kept = text;
    for (const char key : keys) {
        const bool digit = key >= '0' && key <= '9';
        const bool sign = key == '-' && kept.empty();
        const bool point = key == '.' && contentType == ContentType::DecimalNumber && kept.find('.') == std::string::npos;
        if (digit || sign || point) kept += key;
    }
    return kept.substr(text.size());
}

bool InputField::Type(const std::string& keys) {
    if (!focused || !interactable) return false;
    SetText(text + Typable(keys));
    return true;
}

}  // namespace eng
