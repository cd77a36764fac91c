#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"

namespace eng {

// Who sees a flowchart variable: only its own flowchart (Private), other flowcharts too (Public),
// every flowchart through one shared value (Global), or the game's save (SaveManager; the game
// resolves those itself). The numbers are stored in flowchart data and must not change.
enum class VariableScope : int { Private = 0, Public = 1, Global = 2, SaveManager = 3 };

enum class VariableType { Integer, Float, Boolean, String, DateTime };

// The alternatives in VariableType's order.
using VariableValue = std::variant<int32_t, float, bool, std::string, DateTime>;

struct Variable {
    std::string key;
    VariableScope scope = VariableScope::Private;
    VariableValue value;

    VariableType Type() const { return static_cast<VariableType>(value.index()); }
    // The value's text: integers in decimal, floats in invariant form, booleans "True"/"False",
    // date-times "yyyy-MM-dd HH:mm:ss.fffffff".
    std::string ToString() const { return ValueText(value); }
    static std::string ValueText(const VariableValue& value);
};

// Names as flowchart files write them: "int"/"integer", "float", "bool"/"boolean",
// "string"/"text", "datetime"; scopes by number or name.
std::optional<VariableType> ParseVariableType(std::string_view name);
std::optional<VariableScope> ParseVariableScope(const Json& value);
const char* VariableTypeName(VariableType type);
// A JSON value read as a value of `type`: numbers for integers and floats (an integer must be
// whole), booleans, texts, and date-times as text in the form above (or the general reading).
std::optional<VariableValue> ParseVariableValue(VariableType type, const Json& json);
VariableValue DefaultValue(VariableType type);

}  // namespace eng
