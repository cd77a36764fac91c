#pragma once
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/save/PersistentTypeData.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The save's text forms of values, and the conversions a mismatched write makes between them.
class ValueText {
public:
    // The values that have a type code of their own.
    using Scalar = std::variant<int32_t, float, double, bool, eng::DateTime, std::string>;

    template <class T>
    static constexpr bool IsRecord = PersistentTypeData::GetEnumFromType<T>() == PersistentTypeData::TypeData::Null;

    static std::string Format(int32_t value);
    static std::string Format(float value);
    static std::string Format(double value);
    static std::string Format(bool value);
    static std::string Format(const eng::DateTime& value);
    static std::string Format(const std::string& value) { return value; }
    static std::string Format(const Scalar& value);

    // Readings of the default text forms: integers allow white space around and a sign; floats and
    // doubles also a decimal point, "," group separators, an exponent and Infinity/-Infinity/NaN;
    // booleans True/False in any letter case; date-times the general date-time reading.
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<eng::DateTime> ParseDateTime(std::string_view text);

    // The stored text of a value: its text form, or a record's JSON (compact, UTF-8 kept).
    template <class T>
    static std::string ToText(const T& value);

    // A scalar read from its text form; for a record, the JSON decoded (nothing when it does not convert).
    template <class T>
    static std::optional<T> FromText(std::string_view text);

    // The value converted to the value type of `target` and written in that type's text form; nothing
    // when the two types have no conversion or the value does not fit (out of range, unreadable text).
    static std::optional<std::string> Convert(const Scalar& value, PersistentTypeData::TypeData target);

    static std::string RecordJson(const nlohmann::json& json);
    static std::string RecordJson(const nlohmann::ordered_json& json);
    // The nearest float; beyond the float range, an infinity.
    static float ToFloat(double value);
};

template <class T>
std::string ValueText::ToText(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (!IsRecord<U>) {
        return Format(value);
    } else if constexpr (eng::JsonRecord<U>) {
        return eng::RecordJson::ToJson(value);
    } else if constexpr (std::is_constructible_v<nlohmann::ordered_json, const U&>) {
        // Members in declaration order, as saved records are written everywhere.
        return RecordJson(nlohmann::ordered_json(value));
    } else {
        return RecordJson(nlohmann::json(value));
    }
}

template <class T>
std::optional<T> ValueText::FromText(std::string_view text) {
    if constexpr (std::is_same_v<T, int32_t>) return ParseInt(text);
    else if constexpr (std::is_same_v<T, float>) return ParseFloat(text);
    else if constexpr (std::is_same_v<T, double>) return ParseDouble(text);
    else if constexpr (std::is_same_v<T, bool>) return ParseBool(text);
    else if constexpr (std::is_same_v<T, eng::DateTime>) return ParseDateTime(text);
    else if constexpr (std::is_same_v<T, std::string>) return std::string(text);
    else if constexpr (eng::JsonRecord<T>) return eng::RecordJson::FromJson<T>(text);
    else {
        using J = std::conditional_t<nlohmann::detail::has_from_json<nlohmann::json, T>::value, nlohmann::json,
                                     nlohmann::ordered_json>;
        J json = J::parse(text, nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        try {
            T out{};
            json.get_to(out);
            return out;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
}

}  // namespace bm
