#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/DateTime.h"

namespace bm {

// Type codes of saved variables and the value types they stand for.
class PersistentTypeData {
public:
    enum class TypeData : int32_t {
        Null = 99,   // a record, stored as its JSON
        Int = 0,
        Float = 1,
        String = 2,
        Bool = 3,
        DateTime = 4,
        Double = 5,
    };

    // From the type alone; only these exact types have codes of their own, everything else is a record.
    template <class T>
    static constexpr TypeData GetEnumFromType() {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, int32_t>) return TypeData::Int;
        else if constexpr (std::is_same_v<U, float>) return TypeData::Float;
        else if constexpr (std::is_same_v<U, std::string>) return TypeData::String;
        else if constexpr (std::is_same_v<U, bool>) return TypeData::Bool;
        else if constexpr (std::is_same_v<U, eng::DateTime>) return TypeData::DateTime;
        else if constexpr (std::is_same_v<U, double>) return TypeData::Double;
        else return TypeData::Null;
    }
    template <class T>
    static constexpr TypeData GetEnumFromType(const T&) {
        return GetEnumFromType<T>();
    }

    // The value type of a code (records are held as text); nothing for a code outside the list.
    static std::optional<std::type_index> GetTypeFromEnum(TypeData code);

    // "Int", "Float", ... as the codes are named; the number for a code without a name.
    static std::string TypeName(TypeData code);
};

}  // namespace bm
