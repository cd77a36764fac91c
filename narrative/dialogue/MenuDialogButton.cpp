/*
 * Turns a click on a menu option into a report of the choice and then into the action behind it.
 * ConfigMenuButton stores the configuration and the start time and installs the click listener;
 * the click gathers the values, raises the shared event and runs the stored call. Until it is
 * configured, a button reports no values and its click handler returns at once.
 */
#include "narrative/dialogue/MenuDialogButton.h"

#include <cstdint>

#include "framework/clock/NTimeManager.h"
#include "platform/ui/Text.h"

namespace bm {

// The flowcharts are taken from the blocks at construction, because the getters later use them to
// tell whether the raw block pointers may still be handed out. A null block leaves its flowchart
// empty.
MenuDialogConfiguration::MenuDialogConfiguration(std::string cost_, std::function<void()> call_, eng::Block* parent,
                                                 eng::Block* target, std::string question)
    : cost(std::move(cost_)),
      call(std::move(call_)),
      commandParentBlock(parent),
      dialogActionTargetBlock(target),
      parentFlowchart(parent != nullptr ? parent->GetFlowchart() : nullptr),
      targetFlowchart(target != nullptr ? target->GetFlowchart() : nullptr),
      questionText(std::move(question)) {}

std::string MenuDialogConfiguration::ToString() const {
    const eng::Block* parent = CommandParentBlock();
    const eng::Block* target = DialogActionTargetBlock();
    return "Cost: " + cost + ", CallerBlock : " + (parent != nullptr ? parent->BlockName() : std::string()) +
           ", TargetBlock : " + (target != nullptr ? target->BlockName() : std::string()) + ", QuestionText : " + questionText;
}

MenuDialogButton::ButtonPress& MenuDialogButton::onButtonPress() {
    static ButtonPress event;
    return event;
}

void MenuDialogButton::ConfigMenuButton(MenuDialogConfiguration configuration) {
    config = std::move(configuration);
    configTime = NTimeManager::CurrentTime();
    // Clearing first keeps a single listener after repeated configuration, so one click can't run
    // the call twice.
    onClick.Clear();
    const eng::Ref<MenuDialogButton> self(this);
    onClick.Add([self] {
        if (self) self->MenuDialogButtonOnClick();
    });
}

StringVariablesDictionary MenuDialogButton::ChoiceValues() const {
    StringVariablesDictionary values;
    if (!config) return values;
    const eng::Text* label = title.Get();
    const eng::Block* target = config->DialogActionTargetBlock();
    // The whole time the player took, not its seconds within the minute: a choice made after 75 s took 75 s.
    const int64_t seconds = static_cast<int64_t>((NTimeManager::CurrentTime() - configTime).TotalSeconds());
    values.Add("Type", menuType);
    values.Add("Cost", config->Cost().empty() ? "0" : config->Cost());
    values.Add("TimeTaken", std::to_string(seconds));
    values.Add("QuestionText", config->QuestionText());
    values.Add("ResponseText", label != nullptr ? label->text : std::string());
    values.Add("TargetBlock", target != nullptr ? target->BlockName() : std::string());
    return values;
}

void MenuDialogButton::MenuDialogButtonOnClick() {
    if (!config) return;
    // Taken before the event, so listeners get the choice as it stood at the click.
    const StringVariablesDictionary values = ChoiceValues();
    if (!onButtonPress().Empty()) {
        eng::Block* parent = config->CommandParentBlock();
        onButtonPress().Invoke("Menu_" + (parent != nullptr ? parent->BlockName() : std::string()),
                               parent != nullptr ? parent->GetFlowchart() : nullptr, parent, values);
    }
    // Runs even when no one listens to the event, and otherwise after the listeners have been
    // told.
    if (config->Call()) config->Call()();
}

}  // namespace bm
