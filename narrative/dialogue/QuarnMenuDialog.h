#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/flowchart/MenuDialog.h"
#include "services/popups/IMenuDialog.h"

namespace eng {
class Canvas;
struct Template;
}  // namespace eng

namespace bm {

class MenuDialogButton;

// The game's menu dialog of the dialogue flowcharts. Each option is a button made from the
// option template of its index (optionPrefabs, beside the package's template names); pressing it
// chooses the option. While one is active the popup stack leaves the device's back key alone.
class QuarnMenuDialog : public eng::MenuDialog, public IMenuDialog {
public:
    eng::Ref<eng::Canvas> canvas;   // its own object's canvas when not set
    std::vector<std::shared_ptr<const eng::Template>> optionPrefabs;
    eng::Ref<eng::GameObject> optionsParent;   // where the buttons go; its own object when not set

    eng::Canvas* Canvas() const { return canvas.Get(); }

    bool AddOption(std::string text, bool interactable, bool hideOption, eng::Block* targetBlock, int templateIndex = 0) override;
    void Clear() override;
    // The option buttons, in option order.
    std::vector<MenuDialogButton*> OptionButtons() const;

protected:
    void Awake() override;

private:
    std::vector<eng::Ref<eng::GameObject>> buttons;
};

}  // namespace bm
