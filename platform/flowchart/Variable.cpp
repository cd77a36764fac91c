/*
 * Converts variable types, scopes and values between their text or JSON form and the typed form.
 * The parsers return nullopt for input they don't accept and log nothing, so reporting is up to
 * the caller. ParseVariableValue needs the type first, as the JSON alone does not decide it.
 */
#include "platform/flowchart/Variable.h"

#include <cmath>

#include "platform/core/NumberText.h"

namespace eng {

// The case numbers are the positions of the alternatives in VariableValue; if that order changes,
// std::get throws for the mismatched type.
std::string Variable::ValueText(const VariableValue& value) {
    switch (value.index()) {
        case 0: return NumberText::FormatInt(std::get<int32_t>(value));
        case 1: return NumberText::FormatFloat(std::get<float>(value));
        case 2: return NumberText::FormatBool(std::get<bool>(value));
        case 3: return std::get<std::string>(value);
        default: return std::get<DateTime>(value).ToString();
    }
}

// Names are matched exactly, in lower case. VariableTypeName gives back the first spelling of
// each, so "integer" read here is written as "int".
std::optional<VariableType> ParseVariableType(std::string_view name) {
    if (name == "int" || name == "integer") return VariableType::Integer;
    if (name == "float") return VariableType::Float;
    if (name == "bool" || name == "boolean") return VariableType::Boolean;
    if (name == "string" || name == "text") return VariableType::String;
    if (name == "datetime") return VariableType::DateTime;
    return std::nullopt;
}

const char* VariableTypeName(VariableType type) {
    switch (type) {
        case VariableType::Integer: return "int";
        case VariableType::Float: return "float";
        case VariableType::Boolean: return "bool";
        case VariableType::String: return "string";
        case VariableType::DateTime: return "datetime";
    }
    return "?";
}

// Accepts a name or a number from 0 to 3. The number is cast straight to the enum, so the order of
// its values matters to stored data.
std::optional<VariableScope> ParseVariableScope(const Json& value) {
    if (value.is_number_integer()) {
        const auto code = value.get<int64_t>();
        if (code >= 0 && code <= 3) return static_cast<VariableScope>(code);
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string name = value.get<std::string>();
    if (name == "Private") return VariableScope::Private;
    if (name == "Public") return VariableScope::Public;
    if (name == "Global") return VariableScope::Global;
    if (name == "SaveManager") return VariableScope::SaveManager;
    return std::nullopt;
}

// Nothing is converted between kinds: the text "3" is no integer and the text "true" no boolean. A
// float does accept a whole number, so 2 becomes 2.f. An integer must fit 32 bits, so 2147483648
// gives nullopt.
std::optional<VariableValue> ParseVariableValue(VariableType type, const Json& json) {
    switch (type) {
        case VariableType::Integer: {
            if (json.is_number_integer()) {
                const auto v = json.get<int64_t>();
                if (v >= INT32_MIN && v <= INT32_MAX) return VariableValue(static_cast<int32_t>(v));
            }
            return std::nullopt;
        }
        case VariableType::Float:
            if (json.is_number() && std::isfinite(json.get<double>())) return VariableValue(static_cast<float>(json.get<double>()));
            return std::nullopt;
        case VariableType::Boolean:
            if (json.is_boolean()) return VariableValue(json.get<bool>());
            return std::nullopt;
        case VariableType::String:
            if (json.is_string()) return VariableValue(json.get<std::string>());
            return std::nullopt;
        case VariableType::DateTime: {
            if (!json.is_string()) return std::nullopt;
            const std::string text = json.get<std::string>();
            // The exact form with seven fraction digits is tried first; the general parse takes
            // only what that one refuses.
            if (auto exact = DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss.fffffff")) return VariableValue(*exact);
            if (auto general = DateTime::Parse(text)) return VariableValue(*general);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

VariableValue DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Integer: return int32_t{0};
        case VariableType::Float: return 0.f;
        case VariableType::Boolean: return false;
        case VariableType::String: return std::string();
        case VariableType::DateTime: return DateTime::MinValue();
    }
    // Reached only by a value outside the enum, which then gets an integer zero.
    return int32_t{0};
}

}  // namespace eng
