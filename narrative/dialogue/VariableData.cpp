/*
 * Reads command properties that are either a written-in value or a reference to a flowchart
 * variable, and resolves them later. FromJson tells the two forms apart and is shared by single
 * values and dictionaries, which add the reporting of failures. Value looks the variable up on
 * each call, so a change made while the flowchart runs is seen.
 */
#include "narrative/dialogue/VariableData.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"

namespace bm {
namespace {

// Declared without a general body, so a type needs its own specialisation below; none of them
// converts between kinds, and the text "5" is not a number.
template <class T>
std::optional<T> Plain(const eng::Json& json);

template <>
std::optional<std::string> Plain(const eng::Json& json) {
    if (!json.is_string()) return std::nullopt;
    return json.get<std::string>();
}
template <>
std::optional<int32_t> Plain(const eng::Json& json) {
    // The range is checked in 64 bits before narrowing, so 3000000000 is refused and not wrapped.
    // 2.0 is refused too, as it is not stored as an integer.
    if (!json.is_number_integer() || json.get<int64_t>() < INT32_MIN || json.get<int64_t>() > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(json.get<int64_t>());
}
template <>
std::optional<float> Plain(const eng::Json& json) {
    // Whole numbers pass as well, so 2 is read as 2.0.
    if (!json.is_number() || !std::isfinite(json.get<double>())) return std::nullopt;
    return static_cast<float>(json.get<double>());
}
template <>
std::optional<bool> Plain(const eng::Json& json) {
    if (!json.is_boolean()) return std::nullopt;
    return json.get<bool>();
}

template <class T>
const char* KindName() {
    if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_same_v<T, int32_t>) return "a whole number";
    else if constexpr (std::is_same_v<T, float>) return "a number";
    else return "true or false";
}

}  // namespace

template <class T>
std::optional<VariableData<T>> VariableData<T>::FromJson(const eng::Json& json) {
    if (json.is_object()) {
        const auto key = json.find("variable");
        // The reference must be the object's only field: {"variable": "x", "value": 1} is refused.
        if (json.size() != 1 || key == json.end() || !key->is_string() || key->get<std::string>().empty()) return std::nullopt;
        // The blank T{} is what Value returns if the variable cannot be used: an empty text, 0 or
        // false.
        return VariableData{T{}, key->get<std::string>()};
    }
    if (std::optional<T> plain = Plain<T>(json)) return VariableData{std::move(*plain), {}};
    return std::nullopt;
}

template <class T>
VariableData<T> VariableData<T>::Read(eng::Properties& properties, std::string_view key, T fallback) {
    const eng::Json* json = properties.Find(key);
    // An absent property takes the fallback silently, a malformed one takes it after a reported
    // failure.
    if (json == nullptr || json->is_null()) return {std::move(fallback), {}};
    if (std::optional<VariableData> read = FromJson(*json)) return std::move(*read);
    properties.Fail("the property \"" + std::string(key) + "\" must be " + KindName<T>() + " or {\"variable\": key}");
    return {std::move(fallback), {}};
}

template <class T>
T VariableData<T>::Value(const eng::Flowchart* flowchart) const {
    if (!FromVariable()) return value;
    const eng::Variable* variable = flowchart != nullptr ? flowchart->GetVariable(variableKey) : nullptr;
    // The kind must match exactly: an integer variable asked for as a float is logged as an error
    // and not converted.
    if (variable != nullptr && std::holds_alternative<T>(variable->value)) return std::get<T>(variable->value);
    eng::Log::Error("The flowchart " + (flowchart != nullptr ? flowchart->Name() : std::string()) + " has no variable " +
                    variableKey + " holding " + KindName<T>() + "; the written-in value is used");
    return value;
}

template <class T>
VariablesDictionary<T> VariablesDictionary<T>::Read(eng::Properties& properties, std::string_view key) {
    VariablesDictionary out;
    const eng::Json* json = properties.Find(key);
    if (json == nullptr || json->is_null()) return out;
    const auto wrong = [&] {
        properties.Fail("the property \"" + std::string(key) + "\" must be a list of {\"name\", \"value\"} entries, each value " +
                        KindName<T>() + " or {\"variable\": key}");
    };
    if (!json->is_array()) {
        wrong();
        return out;
    }
    for (const eng::Json& entry : *json) {
        // An entry that is not an object gets end() for both, so the check below refuses it.
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        const auto value = entry.is_object() ? entry.find("value") : entry.end();
        std::optional<VariableData<T>> data =
            value != entry.end() ? VariableData<T>::FromJson(*value) : std::nullopt;
        if (name == entry.end() || !name->is_string() || !data) {
            wrong();
            // One bad entry discards the whole dictionary, including the good entries before it.
            // Empty and repeated names are accepted here and left to the user of the entries.
            return {};
        }
        out.entries.push_back({name->template get<std::string>(), std::move(*data)});
    }
    return out;
}

// The member templates are defined in this source file, so other sources can link only the kinds
// listed here. A new kind also needs a Plain specialisation and a KindName branch, or its messages
// will say "true or false".
template struct VariableData<std::string>;
template struct VariableData<int32_t>;
template struct VariableData<float>;
template struct VariableData<bool>;
template struct VariablesDictionary<std::string>;
template struct VariablesDictionary<int32_t>;
template struct VariablesDictionary<float>;

}  // namespace bm
