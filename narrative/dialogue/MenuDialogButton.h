#pragma once
#include <functional>
#include <optional>
#include <string>

#include "narrative/dialogue/VariableData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Button.h"

namespace eng {
class Text;
}

namespace bm {

// What a menu option button reports when chosen: its cost, what to run, the block whose menu
// command showed it, the block it leads to and the question it answered. Set only when made.
class MenuDialogConfiguration {
public:
    MenuDialogConfiguration(std::string cost, std::function<void()> call, eng::Block* commandParentBlock,
                            eng::Block* dialogActionTargetBlock, std::string questionText);

    const std::string& Cost() const { return cost; }
    const std::function<void()>& Call() const { return call; }
    // None once the block's flowchart is gone.
    eng::Block* CommandParentBlock() const { return parentFlowchart ? commandParentBlock : nullptr; }
    eng::Block* DialogActionTargetBlock() const { return targetFlowchart ? dialogActionTargetBlock : nullptr; }
    const std::string& QuestionText() const { return questionText; }
    std::string ToString() const;

private:
    std::string cost;
    std::function<void()> call;
    eng::Block* commandParentBlock;
    eng::Block* dialogActionTargetBlock;
    eng::Ref<eng::Flowchart> parentFlowchart;
    eng::Ref<eng::Flowchart> targetFlowchart;
    std::string questionText;
};

// A menu option's button that reports the choice made: once configured it is its own only click
// listener, and a click raises onButtonPress with "Menu_" and the parent block's name, the parent
// block's flowchart and block, and the choice's values ("Type", "Cost", "TimeTaken" in whole
// seconds since it was configured, "QuestionText", "ResponseText", "TargetBlock"), then runs the
// configuration's call. Unconfigured it does nothing of its own on a click.
class MenuDialogButton : public eng::Button {
public:
    using ButtonPress = eng::Event<const std::string&, eng::Flowchart*, eng::Block*, const StringVariablesDictionary&>;

    eng::Ref<eng::Text> title;
    std::string menuType = "Normal";

    static ButtonPress& onButtonPress();

    eng::Text* Title() const { return title.Get(); }
    const std::optional<MenuDialogConfiguration>& Config() const { return config; }
    const eng::DateTime& ConfigTime() const { return configTime; }

    virtual void ConfigMenuButton(MenuDialogConfiguration configuration);
    virtual void MenuDialogButtonOnClick();
    // The values a click reports, as of now.
    StringVariablesDictionary ChoiceValues() const;

private:
    std::optional<MenuDialogConfiguration> config;
    eng::DateTime configTime;
};

}  // namespace bm
