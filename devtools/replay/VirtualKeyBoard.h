#pragma once
#include <string>
#include <vector>

#include "framework/kit/Singleton.h"
#include "platform/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace bm {

// The input field being edited: on the selected object a rich-text field before a basic one.
struct SelectedInputField {
    eng::RichTextInputField* rich = nullptr;
    eng::InputField* basic = nullptr;

    eng::TextEntry* Entry() const { return rich != nullptr ? static_cast<eng::TextEntry*>(rich) : basic; }
    // The selected object's field; with `orFocused`, when it has none, the field whose edit is open
    // (one focused by code has no selected object).
    static SelectedInputField Find(bool orFocused);
};

// A keyboard drawn by the game whose keys are interface buttons, so recorded and replayed touches
// type with it while the device keyboard stays down. It also holds the input field that the macro
// recorder and player follow. Main thread.
class VirtualKeyBoard : public Singleton<VirtualKeyBoard> {
public:
    bool isShowing = false;
    eng::Ref<eng::RichTextInputField> gtxField;   // the followed field, rich-text kind
    eng::Ref<eng::InputField> legacyField;        // the followed field, basic kind
    eng::Ref<eng::RichTextInputField> InputFieldSelected;   // the game's field being typed into
    eng::Ref<eng::RichTextInputField> InputFieldDisplay;    // the keyboard's own display
    eng::Ref<eng::GameObject> BackgroundPanel;
    bool Minus = false;   // the character keys show upper case
    std::vector<eng::Ref<eng::GameObject>> NumericLines, AlphabeticLines, SymbolsLines;
    float ScaleAnim = 1.f;

    static constexpr const char* TemplatePath = "Prefabs/VirtualKeyBoard";
    // The shipped keyboard made under `parent`; nothing, with a warning, when its template is missing.
    static VirtualKeyBoard* Create(eng::GameObject& parent);

    // For listeners; the keyboard raises it nowhere.
    static eng::Event<std::string>& OnHideKeyboard();
    eng::Canvas* VkCanvas() const { return vkCanvas.Get(); }

    void ShowKeyBoard();
    void HideKeyBoard();
    void AddCharToInput(char16_t valueChar);
    void RemoveChar();
    void EnableAlphabetic();
    void EnableNumeric();
    void EnableSymbols();
    void ToogleMayusMinusAllKeys();
    void SetInputFieldSelected();   // the display's text into the game's field
    // Follows the selected object's input field, keeping the device keyboard or its text box down
    // for it, and lets a field no longer followed show them again.
    void FollowSelectedField();

protected:
    // Takes the place of the single-instance base's own: the keyboard does not register itself.
    void Awake() override;

private:
    void ShowOnly(const std::vector<eng::Ref<eng::GameObject>>& lines);
    void ScaleTo(float scale);
    eng::Ref<eng::Canvas> vkCanvas;
};

// One key of the virtual keyboard; its kind, set in the scene, says what its click does.
class KeyboardButtonKey : public eng::Component {
public:
    char16_t Char = 0;
    bool IsChar = false, EnterKey = false, MayusKey = false, BackspaceKey = false, NumbersKey = false, AlphabethKey = false,
         SpaceKey = false, HideKey = false, SymbolsKey = false;
    eng::Ref<bm::VirtualKeyBoard> VirtualKeyBoard;   // the keyboard it types into
    eng::Ref<eng::Button> ButtonInteract;
    eng::Ref<eng::Text> ButtonText;

    void UpdateChar(char16_t value);   // a character key only: its character and label
    static std::string Label(char16_t c);

protected:
    void Start() override;   // takes its button and label and binds the click by its kind

private:
    void Tell(void (bm::VirtualKeyBoard::*action)());
    void SetChar();
    void SetBack();
    void HideKeyboardEvent();
    void ToogleMinusMayus();
    void ToogleCharsNumbers();
    void ToogleCharsAlphabeth();
    void ToogleCharsSymbols();
    void Space();
};

}  // namespace bm
