#pragma once
#include <string>

#include "platform/engine/Routine.h"
#include "platform/flowchart/Command.h"
#include "platform/flowchart/Variable.h"

namespace eng {

class Character;
class SayDialog;

// Says one line in the character's say dialog, else the active one, and continues when the line
// is complete. Without any say dialog the line is skipped.
class Say : public Command {
public:
    std::string storyText;
    std::string characterName;
    std::string portrait;
    std::string voiceOverClip;
    bool showAlways = true;
    int showCount = 1;
    int executionCount = 0;
    bool extendPrevious = false;
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;

    void Load(Properties& properties) override;
    void OnEnter() override;

protected:
    Character* FindCharacter() const;
};

// Adds one option to the active menu dialog and continues at once.
class Menu : public Command {
public:
    std::string text;
    std::string targetBlock;
    bool hideIfVisited = false;
    bool interactable = true;
    bool hideThisOption = false;

    void Load(Properties& properties) override;
    void GetReferences(FlowchartReferences& references) const override;
    void OnEnter() override;
};

// The base of conditional commands: the branch after it runs when EvaluateCondition holds, else
// the block goes on after the matching Else, or after the matching End.
class Condition : public Command {
public:
    bool OpensBranch() const override { return true; }
    void OnEnter() override;
    virtual bool EvaluateCondition() = 0;
};

// Compares a variable with a value: ==, !=, <, >, <=, >= (texts and booleans: == and != only).
class If : public Condition {
public:
    std::string variable;
    std::string compareOperator = "==";
    Json value;

    void Load(Properties& properties) override;
    void GetReferences(FlowchartReferences& references) const override;
    bool EvaluateCondition() override;
};

// Reached after the branch before it ran: skips to after the matching End.
class Else : public Command {
public:
    bool OpensBranch() const override { return true; }
    bool ClosesBranch() const override { return true; }
    void OnEnter() override;
};

class End : public Command {
public:
    bool ClosesBranch() const override { return true; }
};

// Executes a block of this flowchart or of a child flowchart. Mode Stop ends the calling block
// first, Continue goes on at once, WaitUntilFinished goes on when the called block ends.
class Call : public Command {
public:
    enum class Mode { Stop, Continue, WaitUntilFinished };
    std::string flowchartName;   // a child flowchart; empty: this one
    std::string blockName;
    Mode mode = Mode::Stop;

    void Load(Properties& properties) override;
    void GetReferences(FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Continues after `duration` seconds of game time.
class Wait : public Command {
public:
    float duration = 1.f;

    void Load(Properties& properties) override;
    void OnEnter() override;
    void OnStopExecuting() override;

private:
    static Routine Elapse(Wait* command, float seconds);
    RoutineHandle waiting;
};

// Sets a variable: = for any type, += -= *= /= for numbers, ! for a boolean (negates it).
class SetVariable : public Command {
public:
    std::string variable;
    std::string setOperator = "=";
    Json value;

    void Load(Properties& properties) override;
    void GetReferences(FlowchartReferences& references) const override;
    void OnEnter() override;
};

}  // namespace eng
