// Variable operations of the save store, as the cheat bundles carry them.
#include <cmath>

#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

using TypeData = PersistentTypeData::TypeData;

// The types that arithmetic accepts. Any other type gets only Reset, Assign and, for Bool,
// Negation; the rest ends in the error that closes ApplyOperation.
bool IsNumber(TypeData code) { return code == TypeData::Int || code == TypeData::Float || code == TypeData::Double; }

// Brings a double result back to the variable's own number type before it becomes text: 7 / 2 on
// an Int variable is computed as 3.5 and stored as 3.
std::string NumberText(double result, TypeData code) {
    switch (code) {
        case TypeData::Int: return ValueText::Format(SaturateToInt(result));
        case TypeData::Float: return ValueText::Format(ValueText::ToFloat(result));
        default: return ValueText::Format(result);
    }
}

}  // namespace

// An id that does not parse becomes the empty GUID, which VariablesAssimilation takes as naming no
// variable.
eng::Guid SaveManager::OperationOnVariable::guidVariable() const {
    return eng::Guid::Parse(idVariable).value_or(eng::Guid::Empty());
}

bool SaveManager::JSONAssimilation(std::string_view json) {
    Initialize();
    const std::optional<OperationsOnVariables> operations = eng::RecordJson::FromJson<OperationsOnVariables>(json);
    // An unreadable list is refused whole, before the first write. VariablesAssimilation called
    // directly still applies the entries of such a list, but returns false.
    if (!operations || operations->unreadable) {
        eng::Log::Error("The variable operations are not a readable list; nothing was applied");
        return false;
    }
    return VariablesAssimilation(*operations);
}

bool SaveManager::VariablesAssimilation(const OperationsOnVariables& operations) {
    Initialize();
    // A failed operation makes the result false but neither stops the later ones nor undoes the
    // earlier ones. A readable empty list gives true.
    bool all = !operations.unreadable;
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
    if (operation.unreadable) {
        // Applied with a member at its default, it would write what nobody sent.
        eng::Log::Error("The variable operation on " + definition->FullPath() +
                        " has a member of the wrong type; it is refused");
        return false;
    }
    const TypeData code = definition->IdType();
    // This is the stored text, or the default when nothing is stored, so adding 5 to an unsaved
    // Int with default 10 writes 15.
    const std::string current = definition->Value();
    eng::Log::Info(ToString(operation.operation) + " " + PersistentTypeData::TypeName(code) + " " + current);
    const int32_t op = static_cast<int32_t>(operation.operation);

    if (operation.operation == VarOperations::Reset) {
        // The default is written as a value through the normal setter, so listeners are told; the
        // entry is not erased.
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
    // Takes Negation and the codes from Addition up, for number types only. Arithmetic on text,
    // booleans, date-times or records skips this block and is refused below.
    if ((operation.operation == VarOperations::Negation || op >= 2) && IsNumber(code)) {
        const std::optional<double> value = ValueText::ParseDouble(current);
        // Negation has no operand, so 0.0 fills its place and the check below depends on the
        // current value alone.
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
            // Floating-point division does not trap on zero. For an Int variable, 5 / 0 gives
            // infinity, stored as 2147483647, and 0 / 0 gives not-a-number, stored as 0.
            case VarOperations::Division: result = a / b; break;
            // The remainder takes the sign of the left side: -7 with operand 3 gives -1.
            case VarOperations::Modulus: result = std::fmod(a, b); break;
            case VarOperations::Exponentiation: result = std::pow(a, b); break;
            // Operand 2 takes the square root, so 9 becomes 3; a negative value with that operand
            // gives not-a-number.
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
