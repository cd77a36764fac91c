#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/Flowchart.h"

namespace eng {

// Offers the choices of a flowchart. Menu commands add options while their block runs; choosing
// one hides the dialog and executes the option's block. Each option is made from one of the
// dialog's option templates, picked by index. Headless, the options are state and a choice is
// injected with Choose.
class MenuDialog : public Component {
public:
    struct Option {
        std::string text;
        bool interactable = true;
        Block* targetBlock = nullptr;   // none: choosing only closes the menu
        Ref<Flowchart> flowchart;       // the target block's, so a destroyed one is never run
        int templateIndex = 0;
        std::string templateName;
    };

    std::vector<std::string> optionTemplates{"Option"};

    // The dialog set active, else the first menu dialog of the loaded scenes (then active); none
    // when there is none.
    static MenuDialog* GetMenuDialog();
    static void SetActiveMenuDialog(MenuDialog* dialog);
    static MenuDialog* ActiveMenuDialog();
    static void ResetForTests();

    void SetActive(bool state);
    void SetTitle(std::string text) { title = std::move(text); }
    const std::string& Title() const { return title; }

    // False when the option is hidden, or the template index names no template (logged).
    virtual bool AddOption(std::string text, bool interactable, bool hideOption, Block* targetBlock, int templateIndex = 0);
    const std::vector<Option>& Options() const { return options; }
    int DisplayedOptionsCount() const { return static_cast<int>(options.size()); }
    // The player's choice of option `index`: false for an index out of range or an option that
    // is not interactable. The blocks of the target's flowchart that still run are stopped first.
    bool Choose(int index);
    // Takes every option and the title away.
    virtual void Clear();

private:
    std::vector<Option> options;
    std::string title;
};

}  // namespace eng
