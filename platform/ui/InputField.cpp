/*
 * Holds the focus and text rules shared by the entry types. Typed keys are filtered by Typable,
 * appended, then cut to the limit by SetText, which raises the change only if the text differs.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Utf8.h"

namespace eng {

void TextEntry::Select() {
    if (focused || !interactable || !CanFocus()) return;
    focused = true;
    onSelect.Invoke(text);
}

void TextEntry::Deselect() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(text);
}

std::string TextEntry::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    return value.substr(0, Utf8PrefixBytes(value, characterLimit));
}

void TextEntry::SetText(const std::string& value) {
    const std::string limited = Limited(value);
    if (limited == text) return;
    text = limited;
    onValueChanged.Invoke(text);
}

void TextEntry::SetTextWithoutNotify(const std::string& value) { text = Limited(value); }

std::string TextEntry::Typable(const std::string& keys) const {
    if (contentType == ContentType::Standard) return keys;
    // Starts from the current text, so a minus or a point is judged against what is already there:
    // "3-.5" typed after "12" in a decimal entry keeps "3.5".
    std::string kept = text;
    for (const char key : keys) {
        const bool digit = key >= '0' && key <= '9';
        const bool sign = key == '-' && kept.empty();
        const bool point = key == '.' && contentType == ContentType::DecimalNumber && kept.find('.') == std::string::npos;
        if (digit || sign || point) kept += key;
    }
    return kept.substr(text.size());
}

bool TextEntry::Type(const std::string& keys) {
    if (!TouchScreenKeyboardShown() || !interactable) return false;
    SetText(text + Typable(keys));
    // True even when every key was dropped.
    return true;
}

}  // namespace eng
