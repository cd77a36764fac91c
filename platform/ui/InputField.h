#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace eng {

// What a text entry holds and how typing changes it. Typing goes through the device keyboard while
// the entry is focused; headless, `Type` is the keyboard. `characterLimit` counts characters (0: no
// limit). A number entry's keyboard types only what can make its number: digits, a leading minus
// and, for decimal numbers, one point; a text set by code is kept as it is.
class TextEntry {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    std::string text;
    ContentType contentType = ContentType::Standard;
    Ref<Text> placeholder;   // the hint shown while the entry is empty; optional
    int characterLimit = 0;
    bool interactable = true;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;   // the keyboard went away after an edit, with the text
    Event<std::string> onSelect;    // the entry was focused, with its text

    void Select();     // focuses the entry: the keyboard comes up unless it is kept hidden; raises onSelect
    void Deselect();   // the keyboard goes away; ends the edit of a focused entry
    bool IsFocused() const { return focused; }
    // Whether the device's keyboard is up for this entry.
    bool TouchScreenKeyboardShown() const { return focused && !KeepsTouchScreenKeyboardHidden(); }
    // Sets the text as the player would, within the limit, and raises the change.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // Keys typed on the device keyboard; false when it is not up for this entry or the entry is not
    // interactable.
    bool Type(const std::string& keys);

protected:
    TextEntry() = default;
    virtual ~TextEntry() = default;
    virtual bool CanFocus() const = 0;
    virtual bool KeepsTouchScreenKeyboardHidden() const { return false; }
    bool focused = false;

private:
    std::string Limited(const std::string& value) const;
    std::string Typable(const std::string& keys) const;
};

// A one-line text entry, focused by code (Select).
class InputField : public Component, public TextEntry {
public:
    // The device's own text box above its keyboard stays hidden; the keyboard itself still comes up.
    bool shouldHideMobileInput = false;

protected:
    bool CanFocus() const override { return IsActiveAndEnabled(); }
    void OnDisable() override { focused = false; }
};

// A text entry whose shown text reads rich text; a press focuses it. Its owner may keep the device's
// keyboard down for it, when the typing comes from elsewhere.
class RichTextInputField : public PointerHandler, public TextEntry {
public:
    bool shouldHideSoftKeyboard = false;

    void OnPointerDown(PointerEventData&) override { Select(); }

protected:
    bool CanFocus() const override { return IsActiveAndEnabled(); }
    bool KeepsTouchScreenKeyboardHidden() const override { return shouldHideSoftKeyboard; }
    void OnDisable() override { focused = false; }
};

}  // namespace eng
