/*
 * Carries out the built-in steps of a block. Load reads a command's designer-set fields and
 * reports bad ones through Fail, GetReferences lists the blocks and variables it names, and
 * OnEnter does the work and hands control back through Continue, at once or from a callback or
 * routine. Branches are not stored as a tree: conditions scan the block's flat command list for
 * the matching Else or End and continue at the index found. When a dialog, block or variable is
 * missing at run time, the block still goes on instead of being held.
 */
#include "platform/flowchart/BuiltinCommands.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"

namespace eng {
namespace {

// The index just past the End that closes the branch opened before `from` (an Else at the same
// depth too when `stopAtElse`); past the block's end when there is none.
int PastBranch(const Block& block, int from, bool stopAtElse) {
    // With If 0, Say 1, Else 2, Say 3, End 4, a failed If scans from 1 and gets 3, the first
    // command of the Else branch. The Else itself scans from 3 and gets 5, past the End.
    const auto& commands = block.CommandList();
    // Counts the branches opened since `from`, so that the Else and End of a nested If are not
    // taken for the ones sought.
    int depth = 0;
    for (int i = from; i < static_cast<int>(commands.size()); ++i) {
        const Command& c = *commands[static_cast<size_t>(i)];
        const bool opens = c.OpensBranch();
        const bool closes = c.ClosesBranch();
        if (closes && !opens) {
            if (depth == 0) return i + 1;
            --depth;
        } else if (closes && opens) {
            // An Else closes one branch and opens the next, so the depth stays as it is, whether
            // the Else is nested or passed over.
            if (depth == 0 && stopAtElse) return i + 1;
        } else if (opens) {
            ++depth;
        }
    }
    // Continuing at this index ends the block, so a branch without an End reaches to the end of
    // the block.
    return static_cast<int>(commands.size());
}

std::string OwnerName(const Command& command) {
    const Flowchart* f = command.GetFlowchart();
    return f != nullptr ? f->Name() : std::string();
}

void Complain(const Command& command, const std::string& what) {
    const Block* block = command.ParentBlock();
    Log::Error("Flowchart " + OwnerName(command) + ", block " + (block ? block->BlockName() : std::string()) + ", " +
                   command.TypeName() + ": " + what,
               OwnerName(command));
}

}  // namespace

// ---- Say -----------------------------------------------------------------------------------------

void Say::Load(Properties& p) {
    storyText = p.Text("text");
    characterName = p.Text("character");
    portrait = p.Text("portrait");
    voiceOverClip = p.Text("voiceOverClip");
    // showCount matters only when showAlways is false.
    showAlways = p.Bool("showAlways", true);
    showCount = p.Int("showCount", 1);
    extendPrevious = p.Bool("extendPrevious", false);
    fadeWhenDone = p.Bool("fadeWhenDone", true);
    waitForClick = p.Bool("waitForClick", true);
    stopVoiceover = p.Bool("stopVoiceover", true);
    waitForVO = p.Bool("waitForVO", false);
}

Character* Say::FindCharacter() const { return characterName.empty() ? nullptr : Character::Find(characterName); }

void Say::OnEnter() {
    // With showAlways false and showCount 2, the first two entries say the line and the third goes
    // straight on. The count is this command's own, apart from the block's execution count.
    if (!showAlways && executionCount >= showCount) {
        Continue();
        return;
    }
    // Counted before the dialog is looked up, so an entry that finds no dialog uses up one showing
    // too.
    ++executionCount;
    Character* character = FindCharacter();
    if (!characterName.empty() && character == nullptr) Complain(*this, "no active character is named " + characterName);
    SayDialog* dialog = character != nullptr ? character->GetSayDialog() : nullptr;
    // The speaker's own dialog also becomes the active one, so a later line without a dialog of
    // its own is said there.
    if (dialog != nullptr) SayDialog::SetActiveSayDialog(dialog);
    else dialog = SayDialog::GetSayDialog();
    if (dialog == nullptr) {
        Complain(*this, "there is no say dialog; the line is skipped");
        Continue();
        return;
    }
    dialog->SetActive(true);
    dialog->SetCharacter(character);
    if (!portrait.empty()) dialog->SetCharacterImage(portrait);
    // The callback may come long after this method returns, so it carries a reference to the
    // flowchart and tests it before it touches `this`.
    const Ref<Flowchart> owner = GetFlowchart();
    // Variables are substituted on each entry, so the line shows their values at that moment. The
    // flag after the text asks for clearing, hence the negation of extendPrevious.
    dialog->Say(owner->SubstituteVariables(storyText), !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
                voiceOverClip, [this, owner] {
                    if (owner) Continue();
                });
}

// ---- Menu ----------------------------------------------------------------------------------------

void Menu::Load(Properties& p) {
    text = p.Text("text");
    targetBlock = p.Text("targetBlock");
    hideIfVisited = p.Bool("hideIfVisited", false);
    interactable = p.Bool("interactable", true);
    hideThisOption = p.Bool("hideThisOption", false);
}

void Menu::GetReferences(FlowchartReferences& references) const {
    // An option may have no target, so an empty name is not reported as a reference. The empty
    // first field means the command's own flowchart.
    if (!targetBlock.empty()) references.blocks.push_back({{}, targetBlock});
}

void Menu::OnEnter() {
    if (MenuDialog* dialog = MenuDialog::GetMenuDialog()) {
        Flowchart* owner = GetFlowchart();
        Block* target = targetBlock.empty() ? nullptr : owner->FindBlock(targetBlock);
        // hideIfVisited looks at how often the target block has executed, so an option without a
        // target is hidden only by hideThisOption. A hidden option is still handed to the dialog,
        // with the flag set.
        const bool hide = (hideIfVisited && target != nullptr && target->GetExecutionCount() > 0) || hideThisOption;
        dialog->SetActive(true);
        dialog->AddOption(owner->SubstituteVariables(text), interactable, hide, target, 0);
    } else {
        Complain(*this, "there is no menu dialog; the option is left out");
    }
    // Going on at once lets several Menu commands in a row fill the same dialog.
    Continue();
}

// ---- Conditions ----------------------------------------------------------------------------------

void Condition::OnEnter() {
    // When the condition holds, the next command is the first of the branch. Otherwise the scan
    // starts just past this command, so its own opening is not counted.
    if (EvaluateCondition()) Continue();
    else Continue(PastBranch(*ParentBlock(), CommandIndex() + 1, true));
}

void Else::OnEnter() { Continue(PastBranch(*ParentBlock(), CommandIndex() + 1, false)); }

void If::Load(Properties& p) {
    variable = p.Text("variable");
    compareOperator = p.Text("operator", "==");
    // Reading goes on after a Fail, so one load can report several bad properties.
    if (variable.empty()) p.Fail("the property \"variable\" names no variable");
    static const char* known[] = {"==", "!=", "<", ">", "<=", ">="};
    if (std::find(std::begin(known), std::end(known), compareOperator) == std::end(known))
        p.Fail("the operator \"" + compareOperator + "\" is not one of == != < > <= >=");
    if (const Json* v = p.Find("value")) value = *v;
}

void If::GetReferences(FlowchartReferences& references) const { references.variables.push_back(variable); }

bool If::EvaluateCondition() {
    const Variable* v = GetFlowchart()->GetVariable(variable);
    // An unknown variable makes the condition false, so the Else branch runs if there is one.
    if (v == nullptr) return false;
    // The value is read as the variable's own type, so that the comparison below is between two
    // values of one kind. It is parsed anew on each evaluation.
    const std::optional<VariableValue> other = ParseVariableValue(v->Type(), value);
    if (!other) {
        Complain(*this, "the value to compare is not a " + std::string(VariableTypeName(v->Type())) + "; the branch is skipped");
        return false;
    }
    const bool ordered = v->Type() == VariableType::Integer || v->Type() == VariableType::Float || v->Type() == VariableType::DateTime;
    if (!ordered && compareOperator != "==" && compareOperator != "!=") {
        Complain(*this, "a " + std::string(VariableTypeName(v->Type())) + " compares only with == or !=; the branch is skipped");
        return false;
    }
    // For a float that is not a number the order is unordered: != holds and the other operators do
    // not.
    const auto order = v->value <=> *other;
    if (compareOperator == "==") return order == 0;
    if (compareOperator == "!=") return order != 0;
    if (compareOperator == "<") return order < 0;
    if (compareOperator == ">") return order > 0;
    if (compareOperator == "<=") return order <= 0;
    // Load refuses operators outside the six, so what is left here is >=.
    return order >= 0;
}

// ---- Call ----------------------------------------------------------------------------------------

void Call::Load(Properties& p) {
    flowchartName = p.Text("flowchart");
    blockName = p.Text("block");
    if (blockName.empty()) p.Fail("the property \"block\" names no block");
    const std::string m = p.Text("mode", "Stop");
    if (m == "Stop") mode = Mode::Stop;
    else if (m == "Continue") mode = Mode::Continue;
    else if (m == "WaitUntilFinished") mode = Mode::WaitUntilFinished;
    else p.Fail("the mode \"" + m + "\" is not Stop, Continue or WaitUntilFinished");
}

void Call::GetReferences(FlowchartReferences& references) const { references.blocks.push_back({flowchartName, blockName}); }

void Call::OnEnter() {
    Flowchart* owner = GetFlowchart();
    Flowchart* target = flowchartName.empty() ? owner : owner->FindChildFlowchart(flowchartName);
    Block* block = target != nullptr ? target->FindBlock(blockName) : nullptr;
    if (block == nullptr) {
        Complain(*this, "the block " + blockName + " is not there");
        Continue();
        return;
    }
    switch (mode) {
        case Mode::Stop:
            // The order matters: ExecuteInPlace takes the place of a block that has already
            // stopped, and this lets a block call itself. No Continue follows, since the calling
            // block no longer executes.
            StopParentBlock();
            block->ExecuteInPlace();
            return;
        case Mode::Continue:
            // The result is not needed: the caller goes on whether or not the block could start.
            block->Execute();
            Continue();
            return;
        case Mode::WaitUntilFinished: {
            const Ref<Flowchart> keep = owner;
            // A false result means the block did not start and the callback will not come, so the
            // command continues by itself. Otherwise the callback continues it when the called
            // block reaches its end.
            if (!block->Execute(0, [this, keep] {
                    if (keep) Continue();
                }))
                Continue();
            return;
        }
    }
}

// ---- Wait ----------------------------------------------------------------------------------------

void Wait::Load(Properties& p) {
    duration = p.Float("duration", 1.f);
    // Zero is allowed; a missing duration means one second.
    if (duration < 0.f) p.Fail("the duration must not be negative");
}

Routine Wait::Elapse(Wait* command, float seconds) {
    // The seconds were passed by value, so changing `duration` during a wait affects only the next
    // one.
    co_await WaitForSeconds{seconds};
    command->Continue();
}

void Wait::OnEnter() { waiting = GetFlowchart()->StartRoutine(Elapse(this, duration)); }

void Wait::OnStopExecuting() {
    // A routine left running could cut short a later wait of this same command. If a 3 second wait
    // is stopped after 1 second and entered again at once, the old routine would continue it 2
    // seconds in.
    if (waiting.IsValid()) GetFlowchart()->StopRoutine(waiting);
    waiting = {};
}

// ---- SetVariable ---------------------------------------------------------------------------------

void SetVariable::Load(Properties& p) {
    variable = p.Text("variable");
    setOperator = p.Text("operator", "=");
    if (variable.empty()) p.Fail("the property \"variable\" names no variable");
    static const char* known[] = {"=", "+=", "-=", "*=", "/=", "!"};
    if (std::find(std::begin(known), std::end(known), setOperator) == std::end(known))
        p.Fail("the operator \"" + setOperator + "\" is not one of = += -= *= /= !");
    // Negation needs no operand, so only the other operators require a value.
    if (const Json* v = p.Find("value")) value = *v;
    else if (setOperator != "!") p.Fail("the property \"value\" is missing");
}

void SetVariable::GetReferences(FlowchartReferences& references) const { references.variables.push_back(variable); }

void SetVariable::OnEnter() {
    Variable* v = GetFlowchart()->GetVariable(variable);
    if (v == nullptr) {
        Continue();
        return;
    }
    // Handled before the operand is parsed, because there may be none.
    if (setOperator == "!") {
        if (auto* b = std::get_if<bool>(&v->value)) *b = !*b;
        else Complain(*this, "! negates only a bool");
        Continue();
        return;
    }
    const std::optional<VariableValue> operand = ParseVariableValue(v->Type(), value);
    if (!operand) {
        // Like the other refusals here, this leaves the variable alone and lets the block go on.
        Complain(*this, "the value is not a " + std::string(VariableTypeName(v->Type())) + "; " + variable + " is left as it is");
        Continue();
        return;
    }
    if (setOperator == "=") {
        v->value = *operand;
    } else if (auto* i = std::get_if<int32_t>(&v->value)) {
        // 64-bit arithmetic holds the exact result of any of these operations on two 32-bit
        // values, so the range can be checked afterwards. 2147483647 + 1 gives 2147483648 here, is
        // refused below, and the variable stays at 2147483647.
        const int64_t a = *i, b = std::get<int32_t>(*operand);
        // Integer division drops the fraction towards zero: 7 / 2 gives 3 and -7 / 2 gives -3. A
        // zero divisor yields the old value.
        int64_t r = setOperator == "+=" ? a + b : setOperator == "-=" ? a - b : setOperator == "*=" ? a * b : (b != 0 ? a / b : a);
        if (setOperator == "/=" && b == 0) Complain(*this, "division by 0; " + variable + " is left as it is");
        if (r > INT32_MAX || r < INT32_MIN) {
            Complain(*this, "the result leaves the int range; " + variable + " is left as it is");
            r = a;
        }
        *i = static_cast<int32_t>(r);
    } else if (auto* f = std::get_if<float>(&v->value)) {
        const float b = std::get<float>(*operand);
        if (setOperator == "+=") *f += b;
        else if (setOperator == "-=") *f -= b;
        else if (setOperator == "*=") *f *= b;
        else if (b != 0.f) *f /= b;
        else Complain(*this, "division by 0; " + variable + " is left as it is");
    } else {
        // Reached by values that are neither an int nor a float, for which only = is carried out.
        Complain(*this, setOperator + " needs a number; " + variable + " is left as it is");
    }
    Continue();
}

}  // namespace eng
