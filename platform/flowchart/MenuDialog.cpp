/*
 * Collects options in a list and turns the choice of one into the run of a block. AddOption
 * filters and appends; Choose empties the list, hides the object and hands control to the option's
 * flowchart. One static reference, shared by all dialogs, names the active one, and GetMenuDialog
 * fills it by a search when it is empty.
 */
#include "platform/flowchart/MenuDialog.h"

#include "platform/core/Log.h"
#include "platform/flowchart/Flowchart.h"

namespace eng {
namespace {

Ref<MenuDialog>& Active() {
    static Ref<MenuDialog> active;
    return active;
}

}  // namespace

MenuDialog* MenuDialog::GetMenuDialog() {
    if (MenuDialog* dialog = Active().Get()) return dialog;
    MenuDialog* found = FindObjectOfType<MenuDialog>(true);
    Active() = found;
    return found;
}

void MenuDialog::SetActiveMenuDialog(MenuDialog* dialog) { Active() = dialog; }
MenuDialog* MenuDialog::ActiveMenuDialog() { return Active().Get(); }
void MenuDialog::ResetForTests() { Active() = nullptr; }

void MenuDialog::SetActive(bool state) { gameObject()->SetActive(state); }

bool MenuDialog::AddOption(std::string text, bool interactable, bool hideOption, Block* targetBlock, int templateIndex) {
    if (hideOption) return false;
    // With the default single template only index 0 passes; 1 or -1 is logged and adds nothing.
    if (templateIndex < 0 || templateIndex >= static_cast<int>(optionTemplates.size())) {
        Log::Error("The menu dialog " + gameObject()->name + " has no option template " + std::to_string(templateIndex) +
                   "; the option \"" + text + "\" is left out");
        return false;
    }
    Option option{std::move(text), interactable, targetBlock, {}, templateIndex, optionTemplates[static_cast<size_t>(templateIndex)]};
    if (targetBlock != nullptr) option.flowchart = targetBlock->GetFlowchart();
    options.push_back(std::move(option));
    return true;
}

bool MenuDialog::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return false;
    // A copy, since Clear empties the list and a reference into it would dangle.
    const Option chosen = options[static_cast<size_t>(index)];
    if (!chosen.interactable) return false;
    Clear();
    SetActive(false);
    Flowchart* flowchart = chosen.flowchart.Get();
    // The menu is already closed here, so an option without a block, or whose flowchart is gone,
    // still counts as a choice made.
    if (chosen.targetBlock == nullptr || flowchart == nullptr) return true;
    // Only one road runs on: the menu's own block gives way to the chosen one.
    for (Block* running : flowchart->GetExecutingBlocks()) running->Stop();
    flowchart->ExecuteBlock(chosen.targetBlock);
    return true;
}

void MenuDialog::Clear() {
    options.clear();
    title.clear();
}

}  // namespace eng
