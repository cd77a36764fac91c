#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace eng {

// A one-line text entry. Typing goes through the device keyboard while the field is selected;
// headless, `Type` is the keyboard. `characterLimit` counts characters (0: no limit). A number
// field's keyboard types only what can make its number: digits, a leading minus and, for decimal
// numbers, one point; a text set by code is kept as it is.
class InputField : public Component {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    std::string text;
    ContentType contentType = ContentType::Standard;
    Ref<Text> placeholder;   // the hint shown while the field is empty; optional
    int characterLimit = 0;
    bool interactable = true;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;   // the keyboard went away after an edit, with the text

    void Select();     // focuses the field: the keyboard comes up
    void Deselect();   // the keyboard goes away; ends the edit of a focused field
    bool IsFocused() const { return focused; }
    // Sets the text as the player would, within the limit, and raises the change.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // Keys typed into the focused field; false when it is not focused or not interactable.
    bool Type(const std::string& keys);

protected:
    void OnDisable() override { focused = false; }

private:
    std::string Limited(const std::string& value) const;
    std::string Typable(const std::string& keys) const;
    bool focused = false;
};

}  // namespace eng
