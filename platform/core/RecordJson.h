#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// Declares a saved record's members, in the order they are written:
//     struct LevelSaveData { std::string version = "1.0"; int32_t experience = 0; int32_t level = 0; };
//     ENG_RECORD(LevelSaveData, version, experience, level);   // {"version":"1.0","experience":35,"level":2}
// Put it beside the type, in the type's namespace. It gives the type to_json/from_json for both
// nlohmann::json and nlohmann::ordered_json, so the type also works with the library's own get/operator=.
#define ENG_RECORD(Type, ...)                                                                              \
    [[maybe_unused]] inline const char* EngRecordName(const Type*) { return #Type; }                       \
    template <class EngVisit>                                                                              \
    void EngRecordMembers([[maybe_unused]] Type& record, [[maybe_unused]] EngVisit&& visit) {              \
        ENG_RECORD_FOR_EACH(ENG_RECORD_VISIT, __VA_ARGS__)                                                 \
    }                                                                                                      \
    template <class EngVisit>                                                                              \
    void EngRecordMembers([[maybe_unused]] const Type& record, [[maybe_unused]] EngVisit&& visit) {        \
        ENG_RECORD_FOR_EACH(ENG_RECORD_VISIT, __VA_ARGS__)                                                 \
    }                                                                                                      \
    [[maybe_unused]] inline void to_json(::nlohmann::json& json, const Type& record) {                     \
        ::eng::RecordJson::Write(json, record);                                                            \
    }                                                                                                      \
    [[maybe_unused]] inline void to_json(::nlohmann::ordered_json& json, const Type& record) {             \
        ::eng::RecordJson::Write(json, record);                                                            \
    }                                                                                                      \
    [[maybe_unused]] inline void from_json(const ::nlohmann::json& json, Type& record) {                   \
        ::eng::RecordJson::ReadOrThrow(json, record);                                                      \
    }                                                                                                      \
    [[maybe_unused]] inline void from_json(const ::nlohmann::ordered_json& json, Type& record) {           \
        ::eng::RecordJson::ReadOrThrow(json, record);                                                      \
    }                                                                                                      \
    static_assert(std::is_class_v<Type>, "ENG_RECORD names a class")

// One call of `visit` per member, by recursive expansion (up to 256 members).
#define ENG_RECORD_VISIT(member) visit(#member, record.member);
#define ENG_RECORD_PARENS ()
#define ENG_RECORD_EXPAND(...) ENG_RECORD_EXPAND4(ENG_RECORD_EXPAND4(ENG_RECORD_EXPAND4(ENG_RECORD_EXPAND4(__VA_ARGS__))))
#define ENG_RECORD_EXPAND4(...) ENG_RECORD_EXPAND3(ENG_RECORD_EXPAND3(ENG_RECORD_EXPAND3(ENG_RECORD_EXPAND3(__VA_ARGS__))))
#define ENG_RECORD_EXPAND3(...) ENG_RECORD_EXPAND2(ENG_RECORD_EXPAND2(ENG_RECORD_EXPAND2(ENG_RECORD_EXPAND2(__VA_ARGS__))))
#define ENG_RECORD_EXPAND2(...) ENG_RECORD_EXPAND1(ENG_RECORD_EXPAND1(ENG_RECORD_EXPAND1(ENG_RECORD_EXPAND1(__VA_ARGS__))))
#define ENG_RECORD_EXPAND1(...) __VA_ARGS__
#define ENG_RECORD_FOR_EACH(macro, ...) __VA_OPT__(ENG_RECORD_EXPAND(ENG_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENG_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENG_RECORD_FOR_EACH_AGAIN ENG_RECORD_PARENS(macro, __VA_ARGS__))
#define ENG_RECORD_FOR_EACH_AGAIN() ENG_RECORD_FOR_EACH_STEP

namespace eng {

namespace record_json_detail {

struct IgnoreMember {
    template <class M>
    void operator()(const char*, M&) const {}
};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// Found by argument-dependent lookup beside the type.
template <class T>
concept Declared = requires(T& record, const T* pointer) {
    EngRecordMembers(record, IgnoreMember{});
    { EngRecordName(pointer) } -> std::convertible_to<const char*>;
};

// The double whose shortest text is the float's shortest round-trip text, so 0.1f is written 0.1.
double ShortestFloat(float value);
// Nothing when the number is not finite or lies beyond the float range.
std::optional<float> FitFloat(double value);
void WarnWrongType(const char* recordName, const char* memberName);
// The wrong-typed members read on this thread so far; a strict read compares it before and after.
uint64_t WrongTypeCount();
[[noreturn]] void ThrowNotObject(const Json& json);
[[noreturn]] void ThrowNotObject(const OrderedJson& json);

}  // namespace record_json_detail

// A record type declared with ENG_RECORD.
template <class T>
concept JsonRecord = record_json_detail::Declared<T>;

// Records as JSON with their members in declaration order. Enumerations are written as integers,
// floats as their shortest round-trip text, an empty optional as the default of its value type.
// Reading takes only the members present: a missing one keeps its value, an unknown one is ignored,
// and one of the wrong type keeps its value and logs a warning.
class RecordJson {
public:
    // Compact text, UTF-8 kept (invalid bytes become U+FFFD).
    template <JsonRecord T>
    static std::string ToJson(const T& record) {
        OrderedJson json;
        Write(json, record);
        return DumpCompact(json);
    }

    // Nothing when the text is not one JSON object; never throws.
    template <JsonRecord T>
    static std::optional<T> FromJson(std::string_view text) {
        T record{};
        if (!Overwrite(text, record)) return std::nullopt;
        return record;
    }

    // As FromJson, and nothing also when a member at any depth is of the wrong type: for a record
    // that a default in place of what the text held would damage, so the caller treats it as unreadable.
    template <JsonRecord T>
    static std::optional<T> FromJsonStrict(std::string_view text) {
        const uint64_t before = record_json_detail::WrongTypeCount();
        std::optional<T> record = FromJson<T>(text);
        if (record && record_json_detail::WrongTypeCount() != before) return std::nullopt;
        return record;
    }

    // The members present in the text are written into `record`; false, with `record` untouched,
    // when the text is not one JSON object.
    template <JsonRecord T>
    static bool Overwrite(std::string_view text, T& record) {
        const std::optional<Json> json = ParseJson(text);
        if (!json || !json->is_object()) return false;
        Read(*json, record);
        return true;
    }

    template <class J, JsonRecord T>
    static void Write(J& json, const T& record) {
        json = J::object();
        EngRecordMembers(record, [&json](const char* name, const auto& member) { json[name] = WriteValue<J>(member); });
    }

    // A record with a member function OnWrongType(const char* member) also hears of each member
    // that kept its value for being of the wrong type, so it can refuse itself.
    template <class J, JsonRecord T>
    static void Read(const J& json, T& record) {
        EngRecordMembers(record, [&json, &record](const char* name, auto& member) {
            const auto found = json.find(name);
            if (found == json.end()) return;
            if (ReadValue(*found, member)) return;
            record_json_detail::WarnWrongType(EngRecordName(static_cast<const T*>(nullptr)), name);
            if constexpr (requires { record.OnWrongType(name); }) record.OnWrongType(name);
        });
    }

    // The library's from_json contract: a value that is not an object throws its type_error.
    template <class J, JsonRecord T>
    static void ReadOrThrow(const J& json, T& record) {
        if (!json.is_object()) record_json_detail::ThrowNotObject(json);
        Read(json, record);
    }

private:
    template <class J, class M>
    static J WriteValue(const M& value) {
        using namespace record_json_detail;
        if constexpr (std::is_same_v<M, float>) {
            return J(ShortestFloat(value));
        } else if constexpr (std::is_enum_v<M>) {
            return J(static_cast<std::underlying_type_t<M>>(value));
        } else if constexpr (IsOptional<M>::value) {
            // Always written, so a reader without null support still finds the member.
            return value ? WriteValue<J>(*value) : WriteValue<J>(typename M::value_type{});
        } else if constexpr (IsVector<M>::value) {
            J array = J::array();
            for (const auto& item : value) array.push_back(WriteValue<J, typename M::value_type>(item));
            return array;
        } else if constexpr (JsonRecord<M>) {
            J object;
            Write(object, value);
            return object;
        } else {
            return J(value);
        }
    }

    // False, with `out` untouched, when the value is not of the member's type.
    template <class J, class M>
    static bool ReadValue(const J& json, M& out) {
        using namespace record_json_detail;
        if constexpr (std::is_same_v<M, bool>) {
            if (!json.is_boolean()) return false;
            out = json.template get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<M>) {
            return ReadInteger(json, out);
        } else if constexpr (std::is_enum_v<M>) {
            std::underlying_type_t<M> raw{};
            if (!ReadInteger(json, raw)) return false;
            out = static_cast<M>(raw);
            return true;
        } else if constexpr (std::is_same_v<M, float>) {
            if (!json.is_number()) return false;
            const std::optional<float> fitted = FitFloat(json.template get<double>());
            if (!fitted) return false;
            out = *fitted;
            return true;
        } else if constexpr (std::is_floating_point_v<M>) {
            if (!json.is_number()) return false;
            out = static_cast<M>(json.template get<double>());
            return true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!json.is_string()) return false;
            out = json.template get<std::string>();
            return true;
        } else if constexpr (IsOptional<M>::value) {
            if (json.is_null()) {
                out.reset();
                return true;
            }
            typename M::value_type value = out ? *out : typename M::value_type{};
            if (!ReadValue(json, value)) return false;
            out = std::move(value);
            return true;
        } else if constexpr (IsVector<M>::value) {
            if (!json.is_array()) return false;
            M items;
            items.reserve(json.size());
            for (const J& element : json) {
                typename M::value_type item{};
                if (!ReadValue(element, item)) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (JsonRecord<M>) {
            if (!json.is_object()) return false;
            Read(json, out);
            return true;
        } else {
            try {
                M value{};
                json.get_to(value);
                out = std::move(value);
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        }
    }

    template <class J, class I>
    static bool ReadInteger(const J& json, I& out) {
        if (json.is_number_unsigned()) {
            const auto value = json.template get<typename J::number_unsigned_t>();
            if (!std::in_range<I>(value)) return false;
            out = static_cast<I>(value);
            return true;
        }
        if (json.is_number_integer()) {
            const auto value = json.template get<typename J::number_integer_t>();
            if (!std::in_range<I>(value)) return false;
            out = static_cast<I>(value);
            return true;
        }
        return false;
    }
};

}  // namespace eng
