/*
 * Evaluates a saved-variable condition by turning both sides from text into typed values and
 * comparing those. Validate finds the tested variable, whose type governs the rest: how both texts
 * are parsed, which second variable is acceptable and which comparison applies. Order is the base
 * for the numeric and date comparisons, and its empty result makes sides that have no order fail
 * both less-than and greater-than. The remaining functions give the operators, default texts and
 * date text for each type.
 */
#include "narrative/engine/NActivitySMVariable.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Log.h"

namespace bm {

namespace {

using TypeData = PersistentTypeData::TypeData;

// True only when both variants hold a T. The pointers set in x and y point into a and b, so they
// are valid only as long as those values are.
template <class T>
bool Both(const NActivitySMVariable::Value& a, const NActivitySMVariable::Value& b, const T*& x, const T*& y) {
    x = std::get_if<T>(&a);
    y = std::get_if<T>(&b);
    return x != nullptr && y != nullptr;
}

// -1, 0 or 1 for the ordered types; nothing for the others or for sides of another type.
std::optional<int> Order(TypeData type, const NActivitySMVariable::Value& a, const NActivitySMVariable::Value& b) {
    // Needs only operator<, so one lambda serves the numbers and the date ticks: 2 against 5 gives
    // -1, 5 against 2 gives 1, and 4 against 4 gives 0.
    auto compare = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
        case TypeData::Int: {
            const int32_t *x, *y;
            if (Both(a, b, x, y)) return compare(*x, *y);
            break;
        }
        case TypeData::Float: {
            const float *x, *y;
            if (Both(a, b, x, y)) return compare(*x, *y);
            break;
        }
        case TypeData::DateTime: {
            const eng::DateTime *x, *y;
            if (Both(a, b, x, y)) return compare(x->Ticks(), y->Ticks());
            break;
        }
        default: break;
    }
    return std::nullopt;
}

void LogUnreadable(const std::string& what, const std::string& text, TypeData type) {
    eng::Log::Error("<color=red>The narrative condition's " + what + " \"" + text + "\" does not read as " +
                    PersistentTypeData::TypeName(type) + "; the condition fails</color>");
}

}  // namespace

const std::vector<VariableCompareOperator> NActivitySMVariable::AllCompareOperators{
    VariableCompareOperator::Equals,         VariableCompareOperator::NotEquals,
    VariableCompareOperator::LessThan,       VariableCompareOperator::GreaterThan,
    VariableCompareOperator::LessThanOrEquals, VariableCompareOperator::GreaterThanOrEquals};

// Checks the text before asking the save manager, so an empty or malformed GUID gives nullptr
// here, the same answer callers handle for an unknown variable.
VariableBase* NActivitySMVariable::GetSaveManagerVariable(const std::string& guidText) {
    if (guidText.empty()) return nullptr;
    const std::optional<eng::Guid> guid = eng::Guid::Parse(guidText);
    if (!guid) return nullptr;
    return SaveManager::GetPersistentVariableBase(*guid);
}

VariableBase* NActivitySMVariable::GetSaveManagerVariable(const std::string& guidText, TypeData& type) {
    VariableBase* variable = GetSaveManagerVariable(guidText);
    // The type is set on both paths, so a caller may compare it without testing the pointer first.
    type = variable != nullptr ? variable->IdType() : TypeData::Null;
    return variable;
}

bool NActivitySMVariable::Validate() const {
    TypeData type = TypeData::Null;
    const VariableBase* tested = GetSaveManagerVariable(type);
    if (tested == nullptr) {
        eng::Log::Error("<color=red>The narrative condition names the saved variable \"" + variableGUID +
                        "\", which does not exist; the condition fails</color>");
        return false;
    }
    // The variable's value arrives as text and is parsed by its own type. This side is checked
    // first, so when both sides are unreadable only this one is logged.
    const std::string valueText = tested->Value();
    const std::optional<Value> value = GetParsedValue(type, valueText);
    if (!value) {
        LogUnreadable("saved variable " + tested->FullPath() + " holding", valueText, type);
        return false;
    }

    // In Constant mode the designer's text is used as it stands; in Variable mode the second
    // variable's text replaces it below.
    std::string comparedText = comparedValue;
    if (comparisonMode == NActivitySMVariableComparisonMode::Variable) {
        TypeData comparedType = TypeData::Null;
        const VariableBase* other = GetSaveManagerVariable(comparedVariableGUID, comparedType);
        // Types must match exactly, with no conversion between Int and Float. A second variable
        // that does not exist comes back as Null, so for a tested variable of any other type it
        // also stops here.
        if (comparedType != type) {
            eng::Log::Error("Cannot compare " + PersistentTypeData::TypeName(type) + " type with " +
                            PersistentTypeData::TypeName(comparedType) + " type.");
            return false;
        }
        comparedText = other != nullptr ? other->Value() : std::string();
    }
    // Parsed with the tested variable's type: for an Int variable a constant such as "abc" has no
    // value, and the condition fails with a log line.
    const std::optional<Value> compared = GetParsedValue(type, comparedText);
    if (!compared) {
        LogUnreadable("compared value", comparedText, type);
        return false;
    }

    switch (compareOperator) {
        case VariableCompareOperator::Equals: return EqualsComparision(type, *value, *compared);
        case VariableCompareOperator::NotEquals: return !EqualsComparision(type, *value, *compared);
        case VariableCompareOperator::LessThan: return LessThanComparision(type, *value, *compared);
        case VariableCompareOperator::GreaterThan: return GreaterThanComparision(type, *value, *compared);
        case VariableCompareOperator::LessThanOrEquals:
            // Built from two positive tests and not as the negation of GreaterThan, which would
            // hold for sides without an order. Equal strings pass through the equality half, while
            // different strings fail both halves.
            return LessThanComparision(type, *value, *compared) || EqualsComparision(type, *value, *compared);
        case VariableCompareOperator::GreaterThanOrEquals:
            return GreaterThanComparision(type, *value, *compared) || EqualsComparision(type, *value, *compared);
    }
    // Reached only when the operator is none of the listed values; such a condition fails.
    return false;
}

// An empty list holds, so an activity without required conditions is not blocked by them.
bool NActivitySMVariable::AllHold(const std::vector<NActivitySMVariable>& conditions) {
    return std::all_of(conditions.begin(), conditions.end(), [](const NActivitySMVariable& c) { return c.Validate(); });
}

bool NActivitySMVariable::NoneOrAnyHolds(const std::vector<NActivitySMVariable>& conditions) {
    // The empty case needs its own test, because any_of gives false for an empty range and would
    // block an activity without optional conditions.
    return conditions.empty() ||
           std::any_of(conditions.begin(), conditions.end(), [](const NActivitySMVariable& c) { return c.Validate(); });
}

std::optional<NActivitySMVariable::Value> NActivitySMVariable::GetParsedValue(TypeData type, const std::string& text) {
    switch (type) {
        case TypeData::Int:
            if (const std::optional<int32_t> v = ValueText::ParseInt(text)) return Value(*v);
            return std::nullopt;
        case TypeData::Float:
            if (const std::optional<float> v = ValueText::ParseFloat(text)) return Value(*v);
            return std::nullopt;
        // Any text is a valid string, the empty one included, so this case cannot fail.
        case TypeData::String: return Value(text);
        case TypeData::Bool:
            if (const std::optional<bool> v = ValueText::ParseBool(text)) return Value(*v);
            return std::nullopt;
        case TypeData::DateTime:
            // The day-first forms come before the general parse, which fixes "03/04/2024" as 3
            // April. The longer form is tried first, and the general parse takes only texts that
            // neither form accepts.
            if (std::optional<eng::DateTime> v = eng::DateTime::ParseExact(text, DateTimeForm)) return Value(*v);
            if (std::optional<eng::DateTime> v = eng::DateTime::ParseExact(text, DateForm)) return Value(*v);
            if (std::optional<eng::DateTime> v = eng::DateTime::Parse(text)) return Value(*v);
            return std::nullopt;
        // Returns a present but empty value, so Validate does not report the text as unreadable;
        // Order then finds nothing to compare.
        default: return Value(std::monostate{});
    }
}

bool NActivitySMVariable::EqualsComparision(TypeData type, const Value& value, const Value& compared) {
    switch (type) {
        case TypeData::Int:
        case TypeData::Float:
        // An empty optional never equals 0, so sides holding another type than `type` count as not
        // equal.
        case TypeData::DateTime: return Order(type, value, compared) == 0;
        case TypeData::String: {
            const std::string *x, *y;
            return Both(value, compared, x, y) && *x == *y;
        }
        case TypeData::Bool: {
            const bool *x, *y;
            return Both(value, compared, x, y) && *x == *y;
        }
        default: return false;
    }
}

bool NActivitySMVariable::LessThanComparision(TypeData type, const Value& value, const Value& compared) {
    // An empty result is not -1 either, so strings, booleans and mismatched sides are never less
    // than one another.
    return Order(type, value, compared) == -1;
}

bool NActivitySMVariable::GreaterThanComparision(TypeData type, const Value& value, const Value& compared) {
    return Order(type, value, compared) == 1;
}

// Follows what the comparisons support: the types that Order handles get all six operators, while
// strings and booleans, which have equality only, get two.
std::optional<std::vector<VariableCompareOperator>> NActivitySMVariable::GetOperatorsByType(TypeData type) {
    switch (type) {
        case TypeData::Int:
        case TypeData::Float:
        case TypeData::DateTime: return AllCompareOperators;
        case TypeData::String:
        case TypeData::Bool:
            return std::vector<VariableCompareOperator>{VariableCompareOperator::Equals, VariableCompareOperator::NotEquals};
        default: return std::nullopt;
    }
}

// The defaults are texts because conditions store their constants as text. Types without a case
// here, String among them, get an empty one.
std::string NActivitySMVariable::GetDefaultValueByType(TypeData type) {
    switch (type) {
        case TypeData::Int:
        case TypeData::Double: return "0";
        case TypeData::Float: return ValueText::Format(0.f);
        case TypeData::Bool: return "False";
        case TypeData::DateTime: return DateToString(eng::DateTime::MinValue());
        default: return {};
    }
}

// Writes the day alone, so a time of day in `date` is lost; GetParsedValue reads the result back
// through DateForm.
std::string NActivitySMVariable::DateToString(const eng::DateTime& date) { return date.ToString(DateForm); }

}  // namespace bm
