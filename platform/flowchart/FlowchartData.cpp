/*
 * Copies a flowchart's own variables into lists sorted by kind, and back again. Encode and Decode
 * both pass over Global and SaveManager variables, so neither the shared values nor the game's
 * save is touched from here. Date-times have hand-written JSON functions, which put them through
 * one fixed text form in both directions.
 */
#include "platform/flowchart/FlowchartData.h"

#include "platform/flowchart/Flowchart.h"

namespace eng {
namespace {

constexpr const char* kDateForm = "yyyy-MM-dd HH:mm:ss.fffffff";

template <class J>
void Write(J& json, const DateTimeVar& var) {
    json = J::object();
    json["key"] = var.key;
    json["value"] = var.value.ToString(kDateForm);
}

// Nothing is assigned until the date has parsed and the key has been found, so a failed read
// leaves var as it was.
template <class J>
void Read(const J& json, DateTimeVar& var) {
    // A value that does not read throws, so the record reader keeps its old list and warns.
    const std::string text = json.at("value").template get<std::string>();
    const std::optional<DateTime> parsed = DateTime::ParseExact(text, kDateForm);
    if (!parsed) throw Json::other_error::create(501, "the date-time " + text + " does not read", &json);
    var.key = json.at("key").template get<std::string>();
    var.value = *parsed;
}

// T must be the kind v holds, or std::get throws; Encode makes sure of it by switching on Type().
template <class V, class T>
void Take(std::vector<V>& into, const Variable& v) {
    into.push_back(V{v.key, std::get<T>(v.value)});
}

template <class V>
void Put(const std::vector<V>& from, Flowchart& flowchart) {
    for (const V& saved : from) {
        Variable* v = flowchart.GetVariable(saved.key);
        // The scope is checked again because the flowchart decides, not the saved data: a variable
        // saved as Public and now Global keeps its shared value.
        if (v == nullptr || v->scope == VariableScope::Global || v->scope == VariableScope::SaveManager) continue;
        // A saved value of another kind is dropped: an integer 3 does not go into a variable that
        // is now a float.
        if (std::holds_alternative<decltype(saved.value)>(v->value)) v->value = saved.value;
    }
}

}  // namespace

void to_json(Json& json, const DateTimeVar& var) { Write(json, var); }
void to_json(OrderedJson& json, const DateTimeVar& var) { Write(json, var); }
void from_json(const Json& json, DateTimeVar& var) { Read(json, var); }
void from_json(const OrderedJson& json, DateTimeVar& var) { Read(json, var); }

FlowchartData FlowchartData::Encode(const Flowchart& flowchart) {
    FlowchartData data;
    data.flowchartName = flowchart.Name();
    for (const Variable& v : flowchart.Variables()) {
        if (v.scope == VariableScope::Global || v.scope == VariableScope::SaveManager) continue;
        switch (v.Type()) {
            case VariableType::Integer: Take<IntVar, int32_t>(data.intVars, v); break;
            case VariableType::Float: Take<FloatVar, float>(data.floatVars, v); break;
            case VariableType::Boolean: Take<BoolVar, bool>(data.boolVars, v); break;
            case VariableType::String: Take<StringVar, std::string>(data.stringVars, v); break;
            case VariableType::DateTime: Take<DateTimeVar, DateTime>(data.dateTimeVars, v); break;
        }
    }
    return data;
}

void FlowchartData::Decode(const FlowchartData& data, Flowchart& flowchart) {
    Put(data.intVars, flowchart);
    Put(data.floatVars, flowchart);
    Put(data.boolVars, flowchart);
    Put(data.stringVars, flowchart);
    Put(data.dateTimeVars, flowchart);
}

}  // namespace eng
