/*
 * Describes a saved variable by collection, name, default text, type code, description and GUID.
 * An abstract base holds these fields; one child fills them from a typed C++ default, the other
 * from ready-made text. A separate class outside that hierarchy keeps the GUID as text, and
 * explicit conversions lead between it and the text-based child.
 */
#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "framework/save/PersistentTypeData.h"
#include "framework/save/ValueText.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

// Declared early because VariableRev names it in a conversion operator before its definition.
class VariableDisk;

// One text wrapped as a record.
struct genericClass {
    std::string value;
    bool operator==(const genericClass&) const = default;
    const std::string& ToString() const { return value; }
};
ENG_RECORD(genericClass, value);

// A variable described for the tools that check or create definitions.
class NewVariableGenericInfo {
public:
    // Pure, so the base cannot be created alone; virtual, so deleting a child through a base
    // pointer is well defined.
    virtual ~NewVariableGenericInfo() = 0;

    std::string collectionName;
    std::string variableName;
    std::string defValueString;
    std::string description;
    eng::Guid idVariable;
    PersistentTypeData::TypeData typeData = PersistentTypeData::TypeData::String;
};

template <class T>
class NewVariableInfo : public NewVariableGenericInfo {
public:
    // The typed default is moved into its member first, and the type code and the text are then
    // derived from T and that member.
    NewVariableInfo(std::string collection, std::string variable, T defaultValue_, std::string description_, eng::Guid id)
        : defaultValue(std::move(defaultValue_)) {
        collectionName = std::move(collection);
        variableName = std::move(variable);
        description = std::move(description_);
        idVariable = id;
        typeData = PersistentTypeData::GetEnumFromType<T>();
        // The wrapped text is taken as it is: a genericClass holding abc gives the default text
        // abc, with no record around it.
        if constexpr (std::is_same_v<T, genericClass>) defValueString = defaultValue.value;
        else defValueString = ValueText::ToText(defaultValue);
    }

    // The default text is made once in the constructor; changing this member later does not update
    // defValueString.
    T defaultValue;
};

// The review form of a definition, as managers describe the variables they need.
class VariableRev : public NewVariableGenericInfo {
public:
    VariableRev() = default;
    VariableRev(std::string variableName, std::string defaultText, PersistentTypeData::TypeData type,
                std::string collectionName, std::string description, eng::Guid id);
    // The collection comes before the variable name here, the reverse of the constructor.
    void AssignValues(std::string collectionName, std::string variableName, std::string defaultText,
                      PersistentTypeData::TypeData type, std::string description, eng::Guid id);

    bool Equals(const NewVariableGenericInfo& other) const;
    size_t GetHashCode() const;
    explicit operator VariableDisk() const;
};

// A definition as a designer-made record, the GUID kept as text.
class VariableDisk {
public:
    VariableDisk() = default;
    VariableDisk(std::string variableName, std::string defaultText, PersistentTypeData::TypeData type,
                 std::string collectionName, std::string description, eng::Guid id);
    void AssignValues(std::string collectionName, std::string variableName, std::string defaultText,
                      PersistentTypeData::TypeData type, std::string description, eng::Guid id);

    bool Equals(const VariableDisk& other) const;
    explicit operator VariableRev() const;

    // Any text is accepted here; it is parsed only on conversion to VariableRev.
    std::string idVariable;
    std::string variableName;
    std::string defaultValue;
    PersistentTypeData::TypeData typeData = PersistentTypeData::TypeData::String;
    std::string collectionName;
    std::string description;
};

}  // namespace bm
