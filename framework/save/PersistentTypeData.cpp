/*
 * Maps the type codes of saved variables to C++ types and to names for display. Both switches list
 * each enumerator and have no default, so a number outside the enum, such as 7, falls through to
 * the last return.
 */
#include "framework/save/PersistentTypeData.h"

namespace bm {

// Null and String both give std::string, because a record is held as its JSON text. The type
// therefore does not lead back to a single code.
std::optional<std::type_index> PersistentTypeData::GetTypeFromEnum(TypeData code) {
    switch (code) {
        case TypeData::Int: return std::type_index(typeid(int32_t));
        case TypeData::Float: return std::type_index(typeid(float));
        case TypeData::String: return std::type_index(typeid(std::string));
        case TypeData::Null: return std::type_index(typeid(std::string));
        case TypeData::Bool: return std::type_index(typeid(bool));
        case TypeData::DateTime: return std::type_index(typeid(eng::DateTime));
        case TypeData::Double: return std::type_index(typeid(double));
    }
    return std::nullopt;
}

std::string PersistentTypeData::TypeName(TypeData code) {
    switch (code) {
        case TypeData::Null: return "Null";
        case TypeData::Int: return "Int";
        case TypeData::Float: return "Float";
        case TypeData::String: return "String";
        case TypeData::Bool: return "Bool";
        case TypeData::DateTime: return "DateTime";
        case TypeData::Double: return "Double";
    }
    return std::to_string(static_cast<int32_t>(code));
}

}  // namespace bm
