#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Command.h"
#include "platform/flowchart/Variable.h"

namespace eng {

class Flowchart;
class GameObject;

// A flowchart as designer data (the format is described in Flowcharts.md beside this file), read
// and checked once, then instantiated as often as wanted. A flowchart that does not read, or whose
// commands name a block, child flowchart or variable it lacks, is refused with a log line naming
// it; an unknown command type is logged and left out.
class FlowchartTemplate {
public:
    // Adds the flowchart component of the wanted kind to a new object.
    using Factory = std::function<Flowchart*(GameObject&)>;

    // The flowchart at a resource path ("FlowvineFlowcharts/Conversations/DayConversations/Day_1").
    static std::shared_ptr<const FlowchartTemplate> Load(std::string_view resourcePath);
    // Every flowchart under a resource folder, in the resources' path order; refused ones left out.
    static std::vector<std::shared_ptr<const FlowchartTemplate>> LoadAll(std::string_view folder);
    static std::shared_ptr<const FlowchartTemplate> Parse(const Json& json, std::string_view sourceName);

    const std::string& Name() const { return name; }
    const std::vector<Variable>& Variables() const { return variables; }
    const std::vector<std::shared_ptr<const FlowchartTemplate>>& Children() const { return children; }
    std::vector<std::string> BlockNames() const;
    bool HasBlock(std::string_view blockName) const;

    // A new object named after the flowchart (under `parent` when given) with the flowchart, its
    // variables at their start values, its blocks and commands, and its child flowcharts.
    Flowchart* Instantiate(GameObject* parent = nullptr, const Factory& factory = {}) const;
    template <class T>
    T* Instantiate(GameObject* parent = nullptr) const;

private:
    struct BlockTemplate {
        std::string name;
        std::vector<const Json*> commands;   // inside `document`
    };
    // Reads `json`, a part of `document`, which the template keeps instead of copies of its parts.
    static std::shared_ptr<const FlowchartTemplate> Parse(std::shared_ptr<const Json> document, const Json& json,
                                                          std::string_view sourceName);
    bool ParseVariables(const Json& json);
    bool ParseBlocks(const Json& json, std::vector<FlowchartReferences>& references);
    bool ParseChildren(const Json& json);
    bool CheckReferences(const std::vector<FlowchartReferences>& references) const;
    void Refuse(std::string_view why) const;

    std::string source;   // the resource path or parent path it was read from, for log lines
    std::string name;
    std::shared_ptr<const Json> document;   // the whole file (or the text parsed), shared with children
    const Json* properties = nullptr;       // this flowchart's object inside `document`
    std::vector<Variable> variables;
    std::vector<BlockTemplate> blocks;
    std::vector<std::shared_ptr<const FlowchartTemplate>> children;
};

template <class T>
T* FlowchartTemplate::Instantiate(GameObject* parent) const {
    return static_cast<T*>(Instantiate(parent, [](GameObject& object) -> Flowchart* { return object.AddComponent<T>(); }));
}

}  // namespace eng
