#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/Properties.h"
#include "platform/flowchart/Variable.h"

namespace eng {

class FlowchartTemplate;

// A dialogue flowchart: named blocks of commands and typed variables, on its own game object.
// Child flowcharts are flowcharts on child objects. Flowcharts are made from their templates
// (FlowchartTemplate::Instantiate); the game's flowchart kinds derive from this one.
class Flowchart : public Component {
public:
    const std::string& Name() const;

    // Blocks.
    const std::vector<std::unique_ptr<Block>>& Blocks() const { return blocks; }
    Block* FindBlock(std::string_view blockName) const;
    bool HasBlock(std::string_view blockName) const { return FindBlock(blockName) != nullptr; }
    // Logs and answers false when there is no such block or it is executing already.
    bool ExecuteBlock(std::string_view blockName);
    bool ExecuteBlock(Block* block, int commandIndex = 0, std::function<void()> onComplete = {});
    void StopBlock(std::string_view blockName);
    virtual void StopAllBlocks();
    bool HasExecutingBlocks() const;
    std::vector<Block*> GetExecutingBlocks() const;
    Block* AddBlock(std::string blockName);

    // Variables, in the template's order. A Global variable reads and writes the value that all
    // flowcharts share under its key (the first flowchart to use the key gives its start value).
    const std::vector<Variable>& Variables() const { return variables; }
    Variable* GetVariable(std::string_view key);
    const Variable* GetVariable(std::string_view key) const;
    void AddVariable(Variable variable);
    template <class T>
    std::optional<T> GetValue(std::string_view key) const;
    // False, with an error log, for an unknown key or a value of another type.
    bool SetValue(std::string_view key, VariableValue value);

    // The flowchart's text substitution: "{$key}" by the value of one of its variables (any scope),
    // then every registered substitution handler. Values put in are not read again for keys. The
    // built-in commands substitute their texts through it, so a game's flowchart kind may put its
    // own substitution in its place.
    virtual std::string SubstituteVariables(std::string_view text) const;

    // Child flowcharts, in child order.
    std::vector<Flowchart*> ChildFlowcharts() const;
    Flowchart* FindChildFlowchart(std::string_view childName) const;

    // When any block of any flowchart last started executing (device local time); the minimum
    // date-time before the first.
    static DateTime LastBlockStartTime();
    static void NoteBlockStarted();
    static void ResetForTests();

    // The game's flowchart kinds read their own fields from the template's properties.
    virtual void LoadProperties(Properties& /*properties*/) {}

protected:
    void OnDestroy() override;

private:
    friend class FlowchartTemplate;
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<Variable> variables;
};

template <class T>
std::optional<T> Flowchart::GetValue(std::string_view key) const {
    const Variable* v = GetVariable(key);
    if (v == nullptr || !std::holds_alternative<T>(v->value)) return std::nullopt;
    return std::get<T>(v->value);
}

}  // namespace eng
