#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/save/PersistentTypeData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

class VariableBase;

enum class VariableCompareOperator : int32_t {
    Equals = 0,
    NotEquals = 1,
    LessThan = 2,
    GreaterThan = 3,
    LessThanOrEquals = 4,
    GreaterThanOrEquals = 5,
};

enum class NActivitySMVariableComparisonMode : int32_t { Constant = 0, Variable = 1 };

// A condition on the player's progress as the save records it: a saved variable, an operator, and a
// constant or a second saved variable. Both sides are read as the tested variable's type.
// A condition that cannot be evaluated (no such variable, a text that does not read as its type)
// fails, with a log line naming the variable.
class NActivitySMVariable {
public:
    using TypeData = PersistentTypeData::TypeData;
    // A side of a comparison: nothing for the types without values (Double, Null).
    using Value = std::variant<std::monostate, int32_t, float, std::string, bool, eng::DateTime>;

    static const std::vector<VariableCompareOperator> AllCompareOperators;

    std::string variableGUID;
    VariableCompareOperator compareOperator = VariableCompareOperator::Equals;
    NActivitySMVariableComparisonMode comparisonMode = NActivitySMVariableComparisonMode::Constant;
    std::string comparedVariableGUID;
    std::string comparedValue;

    bool Validate() const;
    // Every condition holds (tested in order, up to the first that fails).
    static bool AllHold(const std::vector<NActivitySMVariable>& conditions);
    // No conditions, or one of them holds (tested in order, up to the first that holds).
    static bool NoneOrAnyHolds(const std::vector<NActivitySMVariable>& conditions);

    // The definition of the variable; nullptr for an empty or malformed GUID text, or one no
    // variable has (`type` is then Null).
    static VariableBase* GetSaveManagerVariable(const std::string& guidText);
    static VariableBase* GetSaveManagerVariable(const std::string& guidText, TypeData& type);
    VariableBase* GetSaveManagerVariable() const { return GetSaveManagerVariable(variableGUID); }
    VariableBase* GetSaveManagerVariable(TypeData& type) const { return GetSaveManagerVariable(variableGUID, type); }

    // Nothing when the text does not read as the type; an empty value for Double and Null.
    static std::optional<Value> GetParsedValue(TypeData type, const std::string& text);
    static bool EqualsComparision(TypeData type, const Value& value, const Value& compared);
    static bool LessThanComparision(TypeData type, const Value& value, const Value& compared);
    static bool GreaterThanComparision(TypeData type, const Value& value, const Value& compared);

    // What the designers' tools offer per type: nothing for a type that cannot be compared.
    static std::optional<std::vector<VariableCompareOperator>> GetOperatorsByType(TypeData type);
    static std::string GetDefaultValueByType(TypeData type);
    static std::string DateToString(const eng::DateTime& date);   // "dd/MM/yyyy"

    // The date forms a constant may take: the day with a 24-hour time, the day alone.
    static constexpr const char* DateTimeForm = "dd/MM/yyyy HH:mm:ss";
    static constexpr const char* DateForm = "dd/MM/yyyy";
};
ENG_RECORD(NActivitySMVariable, variableGUID, compareOperator, comparisonMode, comparedVariableGUID, comparedValue);

}  // namespace bm
