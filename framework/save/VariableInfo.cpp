/*
 * Builds, compares and converts the two forms of a variable definition, one holding the GUID as a
 * value and one holding it as text. The constructors with parameters only forward to AssignValues,
 * so a new object and a reassigned one end up the same. The conversion operators carry all six
 * fields across, printing the GUID in one direction and parsing it in the other.
 */
#include "framework/save/VariableInfo.h"

#include <utility>

namespace bm {

// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
NewVariableGenericInfo::~NewVariableGenericInfo() = default;

VariableRev::VariableRev(std::string variableName_, std::string defaultText, PersistentTypeData::TypeData type,
                         std::string collectionName_, std::string description_, eng::Guid id) {
    // The constructor takes the variable name first, AssignValues the collection name. Both are
    // strings, so a swap would compile unnoticed.
    AssignValues(std::move(collectionName_), std::move(variableName_), std::move(defaultText), type,
                 std::move(description_), id);
}

void VariableRev::AssignValues(std::string collectionName_, std::string variableName_, std::string defaultText,
                               PersistentTypeData::TypeData type, std::string description_, eng::Guid id) {
    collectionName = std::move(collectionName_);
    variableName = std::move(variableName_);
    defValueString = std::move(defaultText);
    typeData = type;
    description = std::move(description_);
    idVariable = id;
}

// Takes the base type, so a typed description can be compared too; only its default text counts,
// not its typed value.
bool VariableRev::Equals(const NewVariableGenericInfo& other) const {
    return idVariable == other.idVariable && variableName == other.variableName &&
           defValueString == other.defValueString && typeData == other.typeData &&
           collectionName == other.collectionName && description == other.description;
}

size_t VariableRev::GetHashCode() const {
    // Hashes three of the six compared fields. Equal objects still get equal hashes, and two that
    // differ only in default text merely collide.
    size_t seed = std::hash<eng::Guid>()(idVariable);
    seed ^= std::hash<std::string>()(variableName) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    seed ^= std::hash<std::string>()(collectionName) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

VariableRev::operator VariableDisk() const {
    return VariableDisk(variableName, defValueString, typeData, collectionName, description, idVariable);
}

VariableDisk::VariableDisk(std::string variableName_, std::string defaultText, PersistentTypeData::TypeData type,
                           std::string collectionName_, std::string description_, eng::Guid id) {
    AssignValues(std::move(collectionName_), std::move(variableName_), std::move(defaultText), type,
                 std::move(description_), id);
}

void VariableDisk::AssignValues(std::string collectionName_, std::string variableName_, std::string defaultText,
                                PersistentTypeData::TypeData type, std::string description_, eng::Guid id) {
    idVariable = id.ToString();
    variableName = std::move(variableName_);
    defaultValue = std::move(defaultText);
    typeData = type;
    collectionName = std::move(collectionName_);
    description = std::move(description_);
}

// The GUIDs are compared as text, so two spellings of one GUID count as different.
bool VariableDisk::Equals(const VariableDisk& other) const {
    return idVariable == other.idVariable && variableName == other.variableName && defaultValue == other.defaultValue &&
           typeData == other.typeData && collectionName == other.collectionName && description == other.description;
}

// Text that does not parse becomes the empty GUID, so converting back does not restore the
// original text.
VariableDisk::operator VariableRev() const {
    return VariableRev(variableName, defaultValue, typeData, collectionName, description,
                       eng::Guid::Parse(idVariable).value_or(eng::Guid::Empty()));
}

}  // namespace bm
