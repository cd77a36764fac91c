#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "framework/save/PersistentTypeData.h"
#include "framework/save/UserVariableBase.h"
#include "framework/save/ValueText.h"
#include "framework/save/VarOwner.h"
#include "platform/core/Event.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

class Collection;
class VariableRev;

// Texts passed as values are stored as text, not as records.
template <class U>
using SaveValueType = std::conditional_t<std::is_convertible_v<const U&, std::string_view> &&
                                             !std::is_same_v<std::remove_cvref_t<U>, std::string>,
                                         std::string, std::remove_cvref_t<U>>;

// Definition of one saved variable; reads and writes its value text through the save store.
class VariableBase {
public:
    using VariableEvent = std::function<void()>;

    VariableBase() = default;
    VariableBase(std::string idVariable, std::string nameVariable, std::string nameCollection,
                 PersistentTypeData::TypeData idType, std::string defaultValue, VarOwner owner = VarOwner::SaveManagerGUI,
                 std::string description = {});
    virtual ~VariableBase() = default;
    VariableBase(const VariableBase&) = default;
    VariableBase& operator=(const VariableBase&) = default;

    virtual bool Equals(const VariableBase& other) const;
    virtual size_t GetHashCode() const;
    virtual int CompareTo(const VariableBase& other) const;
    virtual PersistentTypeData::TypeData IdType() const { return idType; }
    virtual std::string NameVariable() const { return nameVariable; }
    virtual std::string Description() const { return description; }
    virtual std::string NameCollection() const { return nameCollection; }

    eng::Guid IdVariable() const;
    const std::string& StringIdVariable() const { return idVariable; }
    const std::string& DefaultValue() const { return defaultValue; }
    VarOwner Owner() const { return owner; }
    std::string FullPath() const { return nameCollection + ":" + nameVariable; }
    bm::Collection* Collection() const;
    std::optional<std::type_index> DataType() const { return PersistentTypeData::GetTypeFromEnum(idType); }

    // The stored text, or the default text while nothing is stored.
    std::string Value() const;
    // Stores the text whatever the type code (the save turns dirty), then tells the listeners.
    void Value(std::string text);
    bool saved() const;

    explicit operator UserVariableBase() const;
    VariableRev GetVariableRev() const;

    // Typed read; `def` (when given) is true when the value did not come from a stored text. A text
    // that does not convert falls back to the default text, then to the empty value of T (logged).
    template <class T>
    T GetValue(bool* def = nullptr) const;
    template <class T>
    T GetDefaultValue() const;
    // Typed write; a value of another type than the variable's is converted when it can be.
    template <class U>
    void SetValue(const U& value);
    template <class U>
    bool ValidateType() const {
        return PersistentTypeData::GetEnumFromType<SaveValueType<U>>() == idType;
    }
    template <class U>
    bool ValidateType(const U&) const {
        return ValidateType<U>();
    }

    std::string idVariable;
    std::string nameVariable;
    std::string description;
    std::string nameCollection;
    VarOwner owner = VarOwner::SaveManagerGUI;
    PersistentTypeData::TypeData idType = PersistentTypeData::TypeData::String;
    std::string defaultValue;
    eng::Guid guidVariable;   // parsed idVariable, filled when the definitions are indexed
    eng::Event<> ChangeVariableEvent;

private:
    template <class T>
    std::optional<T> ReadAs(std::string_view text) const;
    std::optional<std::string> StoredText() const;
    void LogUnreadable(bool storedText, PersistentTypeData::TypeData asType) const;
    void WriteMismatched(const ValueText::Scalar* value);   // nothing: a record
};

ENG_RECORD(VariableBase, idVariable, nameVariable, description, nameCollection, owner, idType, defaultValue);

template <class T>
std::optional<T> VariableBase::ReadAs(std::string_view text) const {
    if (idType == PersistentTypeData::TypeData::Null) {
        if (text.empty()) return T{};
        if constexpr (ValueText::IsRecord<T>) return ValueText::FromText<T>(text);
        else return std::nullopt;
    }
    if constexpr (ValueText::IsRecord<T>) return std::nullopt;
    else return ValueText::FromText<T>(text);
}

template <class T>
T VariableBase::GetValue(bool* def) const {
    const std::optional<std::string> stored = StoredText();
    if (def) *def = !stored.has_value();
    if (stored) {
        if (std::optional<T> value = ReadAs<T>(*stored)) return std::move(*value);
        LogUnreadable(true, PersistentTypeData::GetEnumFromType<T>());
        if (def) *def = true;
    }
    if (std::optional<T> value = ReadAs<T>(defaultValue)) return std::move(*value);
    LogUnreadable(false, PersistentTypeData::GetEnumFromType<T>());
    return T{};
}

template <class T>
T VariableBase::GetDefaultValue() const {
    if (std::optional<T> value = ReadAs<T>(defaultValue)) return std::move(*value);
    LogUnreadable(false, PersistentTypeData::GetEnumFromType<T>());
    return T{};
}

template <class U>
void VariableBase::SetValue(const U& value) {
    using V = SaveValueType<U>;
    constexpr PersistentTypeData::TypeData code = PersistentTypeData::GetEnumFromType<V>();
    if (code == idType) {
        if constexpr (std::is_same_v<V, std::string>) Value(std::string(value));
        else Value(ValueText::ToText<V>(value));
        return;
    }
    if constexpr (ValueText::IsRecord<V>) {
        WriteMismatched(nullptr);
    } else {
        const ValueText::Scalar scalar(std::in_place_type<V>, value);
        WriteMismatched(&scalar);
    }
}

}  // namespace bm
