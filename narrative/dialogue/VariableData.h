#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/flowchart/Command.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/Properties.h"
#include "platform/flowchart/Variable.h"

namespace bm {

// A command's value that is either written in or read from a flowchart variable of its type. In a
// flowchart record it is the value itself, or {"variable": "<key>"}.
template <class T>
struct VariableData {
    T value{};
    std::string variableKey;   // empty: the written-in value

    bool FromVariable() const { return !variableKey.empty(); }
    // The variable's current value; the written-in value when there is no such variable or it
    // holds another kind (logged).
    T Value(const eng::Flowchart* flowchart) const;
    // Reads the member `key` of the command's record; a value of the wrong kind fails the reading.
    static VariableData Read(eng::Properties& properties, std::string_view key, T fallback = T{});
    static std::optional<VariableData> FromJson(const eng::Json& json);
    void AddReference(eng::FlowchartReferences& references) const {
        if (FromVariable()) references.variables.push_back(variableKey);
    }
};

using StringData = VariableData<std::string>;
using IntegerData = VariableData<int32_t>;
using FloatData = VariableData<float>;
using BooleanData = VariableData<bool>;

// Named values in the order they were given (a parameter name may be empty, and the order is the
// order they are sent in). In a record: [{"name": "<name>", "value": <value or {"variable": key}>}].
template <class T>
struct VariablesDictionary {
    std::vector<std::pair<std::string, VariableData<T>>> entries;

    void Add(std::string name, T value) { entries.push_back({std::move(name), VariableData<T>{std::move(value), {}}}); }
    const VariableData<T>* Find(std::string_view name) const {
        for (const auto& [key, data] : entries)
            if (key == name) return &data;
        return nullptr;
    }
    size_t Count() const { return entries.size(); }
    static VariablesDictionary Read(eng::Properties& properties, std::string_view key);
    void AddReferences(eng::FlowchartReferences& references) const {
        for (const auto& entry : entries) entry.second.AddReference(references);
    }
};

using StringVariablesDictionary = VariablesDictionary<std::string>;
using IntVariablesDictionary = VariablesDictionary<int32_t>;
using FloatVariablesDictionary = VariablesDictionary<float>;

}  // namespace bm
