/*
 * Gives code a typed handle for one saved variable, identified by its GUID. Reading and writing
 * pass through SaveManager each time, so two handles with the same GUID see the same stored value.
 * The handle keeps just its names, its default and the GUID; comparing and hashing work on the
 * value current at the time of the call.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"

namespace bm {

// Typed handle of one saved variable. It owns no value: reads and writes go through the save store.
//
//   static inline PersistentVariable<float> music{"42841177-a911-495e-8f24-d63a3b468c27", "UserPreferences", "Music", 0.75f};
//   music.Value(0.5f);
//   float v = music.Value();
template <class T>
class PersistentVariable {
public:
    PersistentVariable(std::string_view idText, std::string collection_, std::string name_, T defaultValue_ = T{})
        : collection(std::move(collection_)), name(std::move(name_)), defaultValue(std::move(defaultValue_)) {
        // On a bad GUID idVariable stays default-constructed and the handle still exists. The
        // message uses the members, since the constructor parameters have already been moved from.
        if (std::optional<eng::Guid> id = eng::Guid::Parse(idText)) idVariable = *id;
        else eng::Log::Error("The saved variable " + collection + ":" + name + " has no valid GUID; it is never stored");
    }
    virtual ~PersistentVariable() = default;

    const std::string& Collection() const { return collection; }
    const std::string& Name() const { return name; }
    const T& DefaultValue() const { return defaultValue; }
    const eng::Guid& IdVariable() const { return idVariable; }

    // The handle's own default goes along with each read, for the store to use when it has no
    // value.
    T Value() const { return SaveManager::GetPersistentVariable<T>(idVariable, defaultValue); }
    void Value(const T& value) const { SaveManager::SetPersistentVariable<T>(idVariable, value); }

    VariableBase* Body() const { return SaveManager::GetPersistentVariableBase(idVariable); }

    // The definition's current text (stored or default); empty without a definition.
    virtual std::string ToString() const {
        const VariableBase* body = Body();
        return body ? body->Value() : std::string();
    }

    virtual bool Equals(const PersistentVariable& other) const { return Value() == other.Value(); }
    template <class U>
    bool Equals(const U& other) const {
        // Another type is unequal at compile time, without conversion: a float variable holding
        // 1.0 does not equal the int 1. For T itself the hashes are compared, not the values.
        if constexpr (!std::is_same_v<std::remove_cvref_t<U>, T>) return false;
        else return HashOf(other) == GetHashCode();
    }
    // The hash follows the stored value and changes with it, so a handle must not serve as a key
    // in a hash container while its variable can be written.
    virtual size_t GetHashCode() const { return HashOf(Value()); }

private:
    // Types without a std::hash, such as plain records, are hashed through their text form.
    static size_t HashOf(const T& value) {
        if constexpr (requires { std::hash<T>()(value); }) return std::hash<T>()(value);
        else return std::hash<std::string>()(ValueText::ToText(value));
    }

    std::string collection;
    std::string name;
    T defaultValue;
    eng::Guid idVariable;
};

}  // namespace bm
