#pragma once
#include <string>
#include <vector>

#include "narrative/dialogue/VariableData.h"
#include "narrative/dialogue/VariableScopeAttribute.h"
#include "platform/engine/Component.h"
#include "platform/flowchart/Command.h"
#include "platform/flowchart/Variable.h"

namespace bm {

// Sends an analytics event with the named text, integer and float values (written in or read
// from variables); parameters without a name are left out, and a name given twice keeps its first
// value. Nothing reaches the backend for a minor.
class SendFirebaseAnalitics : public eng::Command {
public:
    StringData eventName;
    StringVariablesDictionary stringParameters;
    IntVariablesDictionary intParameters;
    FloatVariablesDictionary floatParameters;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
    std::string GetSummary() const override;
};

// Sends an analytics event without parameters.
class SendVantorAnalitic : public eng::Command {
public:
    StringData eventName;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
    std::string GetSummary() const override;
};

// Kept in flowcharts for their records only: it sends nothing.
class SendAdjustAnalitics : public eng::Command {
public:
    StringData eventName;
    StringData eventGoogleID;
    StringData eventAppleID;
    StringVariablesDictionary partnerParameters;

    void Load(eng::Properties& properties) override;
    std::string GetSummary() const override;
};

// Switches the game's language to the one of that number (an unsupported number falls back).
class QuarnSetLanguage : public eng::Command {
public:
    int _languageCode = 0;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
    std::string GetSummary() const override;
};

// Writes a line, its variables put in, to the log at its level.
class QuarnDebugLog : public eng::Command {
public:
    enum class DebugLogType { Info = 0, Warning = 1, Error = 2 };
    DebugLogType logType = DebugLogType::Info;
    std::string _logMessage;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
    std::string GetSummary() const override;
};

// Stops a running block (of a flowchart named in the loaded scenes, else its own flowchart's) and
// resets the writer of the say dialog of `character` (the default say dialog without one). A block
// that is not there or not running is left alone, and so is the writer.
class QuarnStopBlockAndResetActiveDialog : public eng::Command {
public:
    std::string flowchart;
    std::string blockName;
    std::string character;
    std::vector<std::string> characterNames;   // not read

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
    std::string GetSummary() const override { return blockName; }
};

// Names the saved variables a flowchart uses, for the designer; the save system saves them itself.
class QuarnSavePersistetData : public eng::Command {
public:
    static const VariableScopeAttribute variablesScopes;
    std::vector<std::string> variables;   // keys of the flowchart's variables

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    std::string GetSummary() const override;
};

// The base of a flowchart variable component; no variable kind of the game derives from it.
class QuarnVariable : public eng::Component {
public:
    virtual eng::VariableScope Scope() const { return scope; }
    virtual void Scope(eng::VariableScope value) { scope = value; }
    virtual const std::string& Key() const { return key; }
    virtual void Key(std::string value) { key = std::move(value); }
    virtual void OnReset() = 0;

protected:
    eng::VariableScope scope = eng::VariableScope::Private;
    std::string key;
};

}  // namespace bm
