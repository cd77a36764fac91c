/*
 * Runs the in-game keyboard and its keys. ShowKeyBoard copies the selected rich-text field into
 * the keyboard's own display, key clicks edit only that display, and HideKeyBoard writes the
 * result back and ends the field's edit. Each key binds one click action at Start according to its
 * kind and forwards it to its keyboard. Separately, FollowSelectedField tracks the selected input
 * field and keeps the device's own input down for it, and SelectedInputField::Find is the lookup
 * behind that.
 */
#include "devtools/replay/VirtualKeyBoard.h"

#include "devtools/DevtoolsTemplateTypes.h"
#include "platform/core/CharCase.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"

namespace bm {
namespace {

// Walks depth first and does not ask whether an object is active, so keys on lines that are
// currently hidden are collected too.
void CollectKeys(eng::GameObject& object, std::vector<KeyboardButtonKey*>& out) {
    for (KeyboardButtonKey* key : object.GetComponents<KeyboardButtonKey>()) out.push_back(key);
    for (eng::GameObject* child : object.Children()) CollectKeys(*child, out);
}

}  // namespace

SelectedInputField SelectedInputField::Find(bool orFocused) {
    SelectedInputField found;
    if (eng::GameObject* selected = eng::PointerEvents::Selected()) {
        found.rich = selected->GetComponent<eng::RichTextInputField>();
        if (found.rich == nullptr) found.basic = selected->GetComponent<eng::InputField>();
    }
    // A field on the selected object wins. The scene-wide searches below run only when there is
    // none and the caller asked for them.
    if (found.Entry() != nullptr || !orFocused) return found;
    for (eng::RichTextInputField* field : eng::FindObjectsOfType<eng::RichTextInputField>())
        if (field->IsFocused()) return {field, nullptr};
    for (eng::InputField* field : eng::FindObjectsOfType<eng::InputField>())
        if (field->IsFocused()) return {nullptr, field};
    return found;
}

VirtualKeyBoard* VirtualKeyBoard::Create(eng::GameObject& parent) {
    // Registration goes ahead of loading and instantiating the template that uses those types.
    RegisterDevtoolsTemplateTypes();
    const auto prefab = eng::Resources::Load<eng::Template>(TemplatePath);
    if (!prefab) {
        eng::Log::Warning(std::string("VirtualKeyBoard: no keyboard template at ") + TemplatePath);
        return nullptr;
    }
    return eng::Instantiate(*prefab, &parent, false)->GetComponentInChildren<VirtualKeyBoard>(true);
}

eng::Event<std::string>& VirtualKeyBoard::OnHideKeyboard() {
    static eng::Event<std::string> event;
    return event;
}

void VirtualKeyBoard::Awake() {
    // Scale zero hides the keyboard while its object stays active; ShowKeyBoard brings it back by
    // scale as well.
    ScaleTo(0.f);
    if (eng::GameObject* parent = gameObject()->Parent()) vkCanvas = parent->GetComponent<eng::Canvas>();
}

void VirtualKeyBoard::ScaleTo(float scale) { transform().localScale = {scale, scale, scale}; }

void VirtualKeyBoard::ShowKeyBoard() {
    eng::GameObject* selected = eng::PointerEvents::Selected();
    // Only a rich-text field can be typed into here. A basic field, or no selection, ends in the
    // warning and leaves the keyboard as it was.
    eng::RichTextInputField* field = selected != nullptr ? selected->GetComponent<eng::RichTextInputField>() : nullptr;
    if (field == nullptr) {
        eng::Log::Warning("VirtualKeyBoard: the selected object has no rich-text input field to type into");
        return;
    }
    InputFieldSelected = field;
    // Holds the device keyboard back for as long as this one is up; HideKeyBoard lifts it again.
    field->shouldHideSoftKeyboard = true;
    if (eng::RichTextInputField* display = InputFieldDisplay.Get()) {
        display->contentType = field->contentType;
        if (display->placeholder && field->placeholder) display->placeholder->SetText(field->placeholder->text);
        // Typing starts from the field's present text. From here until the keyboard hides, the
        // display holds the edit and the game's field keeps its old text.
        display->SetText(field->text);
    }
    ScaleTo(ScaleAnim);
    if (BackgroundPanel) BackgroundPanel->SetActive(true);
    isShowing = true;
}

void VirtualKeyBoard::HideKeyBoard() {
    if (eng::RichTextInputField* field = InputFieldSelected.Get()) {
        field->shouldHideSoftKeyboard = false;
        // The text has to reach the field before Deselect, so that the edit ends with what was
        // typed and not with the old text.
        SetInputFieldSelected();
        // The keyboard going away ends the field's edit, as the device keyboard's would.
        field->Deselect();
    }
    // The next showing therefore opens on the letters, whichever lines were up.
    EnableAlphabetic();
    isShowing = false;
    ScaleTo(0.f);
    if (BackgroundPanel) BackgroundPanel->SetActive(false);
}

void VirtualKeyBoard::SetInputFieldSelected() {
    // Does nothing unless both the game's field and the display are still there.
    if (InputFieldSelected && InputFieldDisplay) InputFieldSelected->SetText(InputFieldDisplay->text);
}

void VirtualKeyBoard::AddCharToInput(char16_t valueChar) {
    eng::RichTextInputField* display = InputFieldDisplay.Get();
    if (display == nullptr) return;
    std::string text = display->text;
    eng::AppendUtf8(text, valueChar);
    display->SetText(text);
}

void VirtualKeyBoard::RemoveChar() {
    eng::RichTextInputField* display = InputFieldDisplay.Get();
    if (display == nullptr || display->text.empty()) return;
    // Cuts at the start of the last character, not at the last byte: "aé" is three bytes, its last
    // character starts at 1, and "a" remains.
    display->SetText(display->text.substr(0, eng::Utf8LastCharacterStart(display->text)));
}

void VirtualKeyBoard::ShowOnly(const std::vector<eng::Ref<eng::GameObject>>& lines) {
    for (const auto* group : {&NumericLines, &AlphabeticLines, &SymbolsLines})
        for (const eng::Ref<eng::GameObject>& line : *group)
            if (line) line->SetActive(group == &lines);
}

void VirtualKeyBoard::EnableAlphabetic() { ShowOnly(AlphabeticLines); }
void VirtualKeyBoard::EnableNumeric() { ShowOnly(NumericLines); }
void VirtualKeyBoard::EnableSymbols() { ShowOnly(SymbolsLines); }

void VirtualKeyBoard::ToogleMayusMinusAllKeys() {
    std::vector<KeyboardButtonKey*> keys;
    CollectKeys(*gameObject(), keys);
    // The stored character changes along with the label, so a key types what it shows. The first
    // call turns a into A and sets Minus; the next turns it back. Keys that are not character keys
    // ignore UpdateChar.
    for (KeyboardButtonKey* key : keys) key->UpdateChar(Minus ? eng::CharCase::Lower(key->Char) : eng::CharCase::Upper(key->Char));
    Minus = !Minus;
}

void VirtualKeyBoard::FollowSelectedField() {
    if (!eng::EventSystem::InputAllowed()) return;
    // Only the selected object counts here; a field focused by code is not picked up.
    const SelectedInputField selected = SelectedInputField::Find(false);
    if (selected.rich != nullptr) {
        gtxField = selected.rich;
        selected.rich->shouldHideSoftKeyboard = true;
        // At most one of the two references stays set, so taking up a field of one kind releases
        // the field of the other kind.
        if (legacyField) legacyField->shouldHideMobileInput = false;
        legacyField = nullptr;
    } else if (selected.basic != nullptr) {
        legacyField = selected.basic;
        selected.basic->shouldHideMobileInput = true;
        if (gtxField) gtxField->shouldHideSoftKeyboard = false;
        gtxField = nullptr;
    } else {
        if (gtxField) gtxField->shouldHideSoftKeyboard = false;
        if (legacyField) legacyField->shouldHideMobileInput = false;
        gtxField = nullptr;
        legacyField = nullptr;
    }
}

std::string KeyboardButtonKey::Label(char16_t c) {
    std::string label;
    eng::AppendUtf8(label, c);
    return label;
}

void KeyboardButtonKey::UpdateChar(char16_t value) {
    // Keeps the case switch from giving letters to the keys that act, such as backspace or enter.
    if (!IsChar) return;
    Char = value;
    if (ButtonText) ButtonText->SetText(Label(Char));
}

void KeyboardButtonKey::Start() {
    ButtonInteract = GetComponent<eng::Button>();
    ButtonText = gameObject()->GetComponentInChildren<eng::Text>(true);
    if (!ButtonInteract) {
        eng::Log::Warning("KeyboardButtonKey: the key has no button");
        return;
    }
    eng::Event<>& click = ButtonInteract->onClick;
    // The first flag that is set decides: a key marked both IsChar and EnterKey types its
    // character. Enter and hide keys do the same thing, while a key with no kind gets no click
    // action.
    if (IsChar) {
        click.Add([this] { SetChar(); });
        if (ButtonText) ButtonText->SetText(Label(Char));
    } else if (BackspaceKey) {
        click.Add([this] { SetBack(); });
    } else if (EnterKey) {
        click.Add([this] { HideKeyboardEvent(); });
    } else if (MayusKey) {
        click.Add([this] { ToogleMinusMayus(); });
    } else if (SpaceKey) {
        click.Add([this] { Space(); });
    } else if (NumbersKey) {
        click.Add([this] { ToogleCharsNumbers(); });
    } else if (AlphabethKey) {
        click.Add([this] { ToogleCharsAlphabeth(); });
    } else if (SymbolsKey) {
        click.Add([this] { ToogleCharsSymbols(); });
    } else if (HideKey) {
        click.Add([this] { HideKeyboardEvent(); });
    } else {
        Char = 0;
    }
}

// Inside this class the member VirtualKeyBoard hides the type of the same name, hence the bm:: in
// front of the type. A key without a keyboard ignores its click.
void KeyboardButtonKey::Tell(void (bm::VirtualKeyBoard::*action)()) {
    if (VirtualKeyBoard) (VirtualKeyBoard.Get()->*action)();
}

void KeyboardButtonKey::SetChar() {
    if (VirtualKeyBoard) VirtualKeyBoard->AddCharToInput(Char);
}
void KeyboardButtonKey::SetBack() { Tell(&bm::VirtualKeyBoard::RemoveChar); }
void KeyboardButtonKey::HideKeyboardEvent() { Tell(&bm::VirtualKeyBoard::HideKeyBoard); }
void KeyboardButtonKey::ToogleMinusMayus() { Tell(&bm::VirtualKeyBoard::ToogleMayusMinusAllKeys); }
void KeyboardButtonKey::ToogleCharsNumbers() { Tell(&bm::VirtualKeyBoard::EnableNumeric); }
void KeyboardButtonKey::ToogleCharsAlphabeth() { Tell(&bm::VirtualKeyBoard::EnableAlphabetic); }
void KeyboardButtonKey::ToogleCharsSymbols() { Tell(&bm::VirtualKeyBoard::EnableSymbols); }
void KeyboardButtonKey::Space() {
    // The character is set at the click because a space key is not a character key, and UpdateChar
    // would refuse it.
    Char = u' ';
    SetChar();
}

}  // namespace bm
