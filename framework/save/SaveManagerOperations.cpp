// Variable operations of the save store, as the cheat bundles carry them.
#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

using TypeData = PersistentTypeData::TypeData;

// Members of another type keep their defaults, as designer records do.
template <class T>
void ReadExact(const nlohmann::json& json, const char* key, T& out) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    try {
        it->get_to(out);
    } catch (const std::exception&) {
        eng::Log::Warning(std::string("The operation member \"") + key + "\" has the wrong type; it is left out");
    }
}

bool IsNumber(TypeData code) { return code == TypeData::Int || code == TypeData::Float || code == TypeData::Double; }

std::string NumberText(double result, TypeData code) {
    switch (code) {
        case TypeData::Int: return ValueText::Format(SaturateToInt(result));
        case TypeData::Float: return ValueText::Format(ValueText::ToFloat(result));
        default: return ValueText::Format(result);
    }
}

}  // namespace

eng::Guid SaveManager::OperationOnVariable::guidVariable() const {
    return eng::Guid::Parse(idVariable).value_or(eng::Guid::Empty());
}

void from_json(const nlohmann::json& json, SaveManager::OperationOnVariable& operation) {
    if (!json.is_object()) throw std::invalid_argument("an operation is not an object");
    ReadExact(json, "idVariable", operation.idVariable);
    ReadExact(json, "value", operation.value);
    int32_t code = 0;
    ReadExact(json, "operation", code);
    operation.operation = static_cast<VarOperations>(code);
}

void from_json(const nlohmann::json& json, SaveManager::OperationsOnVariables& operations) {
    if (!json.is_object()) throw std::invalid_argument("an operation list is not an object");
    const auto it = json.find("Variables");
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) throw std::invalid_argument("\"Variables\" is not a list");
    for (const nlohmann::json& item : *it) {
        SaveManager::OperationOnVariable operation;
        from_json(item, operation);
        operations.Variables.push_back(std::move(operation));
    }
}

bool SaveManager::JSONAssimilation(std::string_view json) {
    Initialize();
    const std::optional<eng::Json> parsed = eng::ParseJson(json);
    OperationsOnVariables operations;
    try {
        if (!parsed) throw std::invalid_argument("not JSON");
        from_json(*parsed, operations);
    } catch (const std::exception&) {
        eng::Log::Error("The variable operations are not a readable list; nothing was applied");
        return false;
    }
    return VariablesAssimilation(operations);
}

bool SaveManager::VariablesAssimilation(const OperationsOnVariables& operations) {
    Initialize();
    bool all = true;
    for (const OperationOnVariable& operation : operations.Variables) {
        const eng::Guid id = operation.guidVariable();
        VariableBase* definition = id.IsEmpty() ? nullptr : GetPersistentVariableBase(id);
        if (!definition) {
            eng::Log::Error("The variable operation names no saved variable: " + operation.idVariable);
            all = false;
            continue;
        }
        if (!ApplyOperation(definition, operation)) all = false;
    }
    return all;
}

bool SaveManager::ApplyOperation(VariableBase* definition, const OperationOnVariable& operation) {
    if (!definition) {
        eng::Log::Error("The variable operation names no saved variable: " + operation.idVariable);
        return false;
    }
    const TypeData code = definition->IdType();
    const std::string current = definition->Value();
    eng::Log::Info(ToString(operation.operation) + " " + PersistentTypeData::TypeName(code) + " " + current);
    const int32_t op = static_cast<int32_t>(operation.operation);

    if (operation.operation == VarOperations::Reset) {
        definition->Value(definition->DefaultValue());
        return true;
    }
    if (operation.operation == VarOperations::Assign) {
        definition->Value(operation.value);
        return true;
    }
    if (operation.operation == VarOperations::Negation && code == TypeData::Bool) {
        const std::optional<bool> value = ValueText::ParseBool(current);
        if (!value) {
            eng::Log::Error("The value of " + definition->FullPath() + " does not read as a boolean; nothing was written");
            return false;
        }
        definition->Value(ValueText::Format(!*value));
        return true;
    }
    if ((operation.operation == VarOperations::Negation || op >= 2) && IsNumber(code)) {
        const std::optional<double> value = ValueText::ParseDouble(current);
        const std::optional<double> operand =
            operation.operation == VarOperations::Negation ? std::optional<double>(0.0) : ValueText::ParseDouble(operation.value);
        if (!value || !operand) {
            eng::Log::Error("The value or operand of " + definition->FullPath() +
                            " does not read as a number; nothing was written");
            return false;
        }
        if (operation.operation == VarOperations::Negation) {
            definition->Value(ValueText::Format(-*value));   // Double text form for every number type
            return true;
        }
        const double a = *value, b = *operand;
        double result = a;
        switch (operation.operation) {
            case VarOperations::Addition: result = a + b; break;
            case VarOperations::Subtraction: result = a - b; break;
            case VarOperations::Multiplication: result = a * b; break;
            case VarOperations::Division: result = a / b; break;
            case VarOperations::Modulus: result = std::fmod(a, b); break;
            case VarOperations::Exponentiation: result = std::pow(a, b); break;
            case VarOperations::Floor: result = std::pow(a, 1.0 / b); break;
            default: break;   // codes above the list leave the value as read
        }
        definition->Value(NumberText(result, code));
        return true;
    }
    eng::Log::Error("Invalid operation for variable type");
    return false;
}

}  // namespace bm
