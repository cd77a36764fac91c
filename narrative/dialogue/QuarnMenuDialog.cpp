/*
 * Puts buttons on screen for the options that the base menu dialog accepts, keeping both lists in
 * step when options are added or cleared.
 */
#include "narrative/dialogue/QuarnMenuDialog.h"

#include "narrative/dialogue/MenuDialogButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace bm {

void QuarnMenuDialog::Awake() {
    if (!canvas) canvas = gameObject()->GetComponent<eng::Canvas>();
}

bool QuarnMenuDialog::AddOption(std::string text, bool interactable, bool hideOption, eng::Block* targetBlock, int templateIndex) {
    // Copied because the base call takes the text by move, while the button still needs it.
    const std::string shown = text;
    if (!eng::MenuDialog::AddOption(std::move(text), interactable, hideOption, targetBlock, templateIndex)) return false;
    // A negative index turns into a very large size_t, fails the range test and gives no prefab.
    const auto index = static_cast<size_t>(templateIndex);
    const std::shared_ptr<const eng::Template> prefab = index < optionPrefabs.size() ? optionPrefabs[index] : nullptr;
    eng::GameObject* made = nullptr;
    if (prefab) {
        eng::GameObject* parent = optionsParent.Get();
        made = eng::Instantiate(*prefab, parent != nullptr ? parent : gameObject(), false);
        MenuDialogButton* button = made->GetComponentInChildren<MenuDialogButton>(true);
        if (button != nullptr) {
            if (eng::Text* title = button->Title()) title->SetText(shown);
            button->SetInteractable(interactable);
            // The base has already added this option, so its index is the count less one: 2 for
            // the third.
            const int option = DisplayedOptionsCount() - 1;
            const eng::Ref<QuarnMenuDialog> self(this);
            button->onClick.Add([self, option] {
                if (self) self->Choose(option);
            });
        }
    }
    // Added even when no button was made, so entries match accepted options one to one.
    buttons.emplace_back(made);
    return true;
}

void QuarnMenuDialog::Clear() {
    for (const eng::Ref<eng::GameObject>& button : buttons)
        if (button) eng::Destroy(button.Get());
    buttons.clear();
    eng::MenuDialog::Clear();
}

// Entries without an object are skipped, so a position here can differ from the option's index. An
// element is nullptr when the object holds no MenuDialogButton.
std::vector<MenuDialogButton*> QuarnMenuDialog::OptionButtons() const {
    std::vector<MenuDialogButton*> out;
    for (const eng::Ref<eng::GameObject>& button : buttons)
        if (button) out.push_back(button->GetComponentInChildren<MenuDialogButton>(true));
    return out;
}

}  // namespace bm
