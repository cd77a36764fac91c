#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The empty base of every cheat class; cheat operations are static, so no cheat class is made.
struct CheatDefinition {
    // The cheats server's answer to a cheat code (codes/PasswordController.h); nested, as the cheat
    // popup has a component of the same short name.
    struct CheatResponse;
};

struct CheatClassAttribute {
    std::string GUID;
    std::string Description;
};

struct CheatMethodAttribute {
    std::string GUID;
    std::string Description;
    bool IsInternal = false;
};

// A typed cheat argument: one of the six kinds cheat data can name.
using CheatValue = std::variant<std::string, bool, float, int32_t, double, eng::DateTime>;

// One declared parameter of a cheat operation.
struct CheatParameterDeclaration {
    std::string internalType;   // "System.Int32"; another type's own name when it is none of the six
    std::string type;           // "Int32"
    std::string name;
    bool hasDefaultValue = false;
    std::optional<std::string> defaultValue;
    bool supported = true;      // one of the six kinds
};

// One cheat operation of a cheat class: what the registry knows of it and how to call it.
struct CheatMethod {
    std::string name;
    CheatMethodAttribute attribute;
    std::vector<CheatParameterDeclaration> parameters;
    // Calls the operation; false, without calling, when an argument is not of its parameter's kind.
    // The arguments are as many as the parameters; one that gave no value is the zero value.
    std::function<bool(const std::vector<std::optional<CheatValue>>&)> call;
};

struct CheatClass {
    std::string name;
    CheatClassAttribute attribute;
    std::vector<CheatMethod> methods;
};

namespace cheat_detail {

template <class T>
struct Kind {
    static constexpr bool supported = false;
};
template <>
struct Kind<std::string> {
    static constexpr bool supported = true;
    static constexpr const char* full = "System.String";
    static constexpr const char* brief = "String";
};
template <>
struct Kind<bool> {
    static constexpr bool supported = true;
    static constexpr const char* full = "System.Boolean";
    static constexpr const char* brief = "Boolean";
};
template <>
struct Kind<float> {
    static constexpr bool supported = true;
    static constexpr const char* full = "System.Single";
    static constexpr const char* brief = "Single";
};
template <>
struct Kind<int32_t> {
    static constexpr bool supported = true;
    static constexpr const char* full = "System.Int32";
    static constexpr const char* brief = "Int32";
};
template <>
struct Kind<double> {
    static constexpr bool supported = true;
    static constexpr const char* full = "System.Double";
    static constexpr const char* brief = "Double";
};
template <>
struct Kind<eng::DateTime> {
    static constexpr bool supported = true;
    static constexpr const char* full = "System.DateTime";
    static constexpr const char* brief = "DateTime";
};

// The argument as the parameter's type: its zero value when it gave none; nothing when it is of
// another kind. A parameter of a type outside the six always takes its zero value.
template <class T>
std::optional<T> Argument(const std::optional<CheatValue>& value) {
    if (!value) return T{};
    if constexpr (Kind<T>::supported) {
        if (const T* typed = std::get_if<T>(&*value)) return *typed;
    }
    return std::nullopt;
}

template <class... Args, std::size_t... I>
bool CallWith(void (*operation)(Args...), const std::vector<std::optional<CheatValue>>& values,
              std::index_sequence<I...>) {
    std::tuple<std::optional<std::decay_t<Args>>...> typed{Argument<std::decay_t<Args>>(values[I])...};
    if (!(std::get<I>(typed).has_value() && ...)) return false;
    operation(std::move(*std::get<I>(typed))...);
    return true;
}

}  // namespace cheat_detail

// A parameter's name and, when the declaration has one, its default's text (none for a null default).
struct CheatParameterName {
    CheatParameterName(std::string name) : name(std::move(name)) {}
    CheatParameterName(std::string name, bool hasDefault, std::optional<std::string> defaultValue)
        : name(std::move(name)), hasDefault(hasDefault), defaultValue(std::move(defaultValue)) {}
    std::string name;
    bool hasDefault = false;
    std::optional<std::string> defaultValue;
};

// Describes a static operation for the registry; `typeNames` names the types outside the six.
template <class... Args>
CheatMethod MakeCheatMethod(std::string name, CheatMethodAttribute attribute, void (*operation)(Args...),
                            std::vector<CheatParameterName> parameterNames = {},
                            std::vector<std::string> otherTypeNames = {}) {
    CheatMethod method;
    method.name = std::move(name);
    method.attribute = std::move(attribute);
    std::size_t index = 0, other = 0;
    auto describe = [&]<class T>() {
        CheatParameterDeclaration parameter;
        if constexpr (cheat_detail::Kind<T>::supported) {
            parameter.internalType = cheat_detail::Kind<T>::full;
            parameter.type = cheat_detail::Kind<T>::brief;
        } else {
            parameter.supported = false;
            parameter.internalType = other < otherTypeNames.size() ? otherTypeNames[other] : "?";
            parameter.type = parameter.internalType.substr(parameter.internalType.rfind('.') + 1);
            ++other;
        }
        if (index < parameterNames.size()) {
            parameter.name = parameterNames[index].name;
            parameter.hasDefaultValue = parameterNames[index].hasDefault;
            parameter.defaultValue = parameterNames[index].defaultValue;
        }
        ++index;
        method.parameters.push_back(std::move(parameter));
    };
    (void)describe;   // unused for an operation without parameters
    (describe.template operator()<std::decay_t<Args>>(), ...);
    method.call = [operation](const std::vector<std::optional<CheatValue>>& values) {
        if (values.size() != sizeof...(Args)) return false;
        return cheat_detail::CallWith(operation, values, std::index_sequence_for<Args...>{});
    };
    return method;
}

// The description of one cheat operation as the cheat menu lists it.
struct CheatMethodInfo {
    struct ParameterInfo {
        std::string internalType;
        std::string type;
        std::string name;
        bool hasDefaultValue = false;
        std::optional<std::string> defaultValue;

        const std::string& InternalType() const { return internalType; }
        const std::string& Type() const { return type; }
        const std::string& Name() const { return name; }
        bool HasDefaultValue() const { return hasDefaultValue; }
        const std::optional<std::string>& DefaultValue() const { return defaultValue; }
    };

    std::string classGUID;
    std::string className;
    std::string classDescription;
    std::string methodGUID;
    std::string methodName;
    std::string methodDescription;
    bool isInternal = false;
    std::vector<ParameterInfo> parameters;

    CheatMethodInfo() = default;
    CheatMethodInfo(const CheatClass& cheatClass, const CheatClassAttribute& classAttribute, const CheatMethod& operation,
                    const CheatMethodAttribute& methodAttribute, bool isInternal);
    // Throws std::runtime_error naming the identifier that finds nothing.
    CheatMethodInfo(std::string_view classGuid, std::string_view methodGuid, bool isInternal);
    void Initialize(const CheatClass& cheatClass, const CheatClassAttribute& classAttribute, const CheatMethod& operation,
                    const CheatMethodAttribute& methodAttribute, bool isInternal);

    const std::string& ClassGUID() const { return classGUID; }
    const std::string& ClassName() const { return className; }
    const std::string& ClassDescription() const { return classDescription; }
    const std::string& MethodGUID() const { return methodGUID; }
    const std::string& MethodName() const { return methodName; }
    const std::string& MethodDescription() const { return methodDescription; }
    bool IsInternal() const { return isInternal; }
    const std::vector<ParameterInfo>& Parameters() const { return parameters; }
};

// One requested invocation, as cheat bundles carry it.
struct CheatMethodInvokeInfo {
    struct ParameterInfo {
        std::string type;    // the full type name
        std::string value;   // the value's text
        // The typed value; nothing (with the error "The value cannot be parsed.") for an unknown
        // type name or a text that does not parse.
        std::optional<CheatValue> GetValue() const;
    };

    std::string classGUID;
    std::string methodGUID;
    std::vector<ParameterInfo> parameters;

    CheatMethodInvokeInfo() = default;
    CheatMethodInvokeInfo(std::string classGUID, std::string methodGUID, const std::vector<CheatValue>& arguments);
    static std::vector<ParameterInfo> GetArguments(const std::vector<CheatValue>& arguments);
    const CheatClass* GetClassType() const;
    std::vector<std::optional<CheatValue>> GetArgumentObjects() const;

    const std::string& ClassGUID() const { return classGUID; }
    const std::string& MethodGUID() const { return methodGUID; }
    const std::vector<ParameterInfo>& Parameters() const { return parameters; }
};

ENG_RECORD(CheatMethodInfo::ParameterInfo, internalType, type, name, hasDefaultValue, defaultValue);
ENG_RECORD(CheatMethodInfo, classGUID, className, classDescription, methodGUID, methodName, methodDescription,
           isInternal, parameters);
ENG_RECORD(CheatMethodInvokeInfo::ParameterInfo, type, value);
ENG_RECORD(CheatMethodInvokeInfo, classGUID, methodGUID, parameters);

// The cheat classes of the build and lookups by identifier. Main thread.
class CheatSystemUtility {
public:
    // The framework's classes first, then those added by the layers above, in the order added.
    static std::vector<const CheatClass*> GetAllCheatClasses();
    static const std::vector<CheatMethod>& GetAllCheatMethods(const CheatClass& cheatClass);
    static const CheatClassAttribute& GetAttributteFromClass(const CheatClass& cheatClass);
    static const CheatMethodAttribute& GetAttributteFromMethod(const CheatMethod& operation);
    // Identifiers compare case-insensitively; the first match wins.
    static const CheatClass* GetClassByGuid(std::string_view guid);
    static const CheatMethod* GetMethodInfoByGuid(const CheatClass& cheatClass, std::string_view guid);

    // A cheat class of a layer above the framework (the game's own); once per class, at start-up.
    static void AddCheatClass(const CheatClass& cheatClass);
};

class CheatMethodInvoker {
public:
    // Every operation whose parameters are all of the six kinds, class by class.
    static std::vector<CheatMethodInfo> GetAllCheatMethods();
    static CheatMethodInvokeInfo GetInvokeInfo(const CheatMethodInfo& methodInfo, const std::vector<CheatValue>& values);
    // Nothing happens for identifiers that name nothing. A wrong number of arguments, one that does
    // not parse, or one of another kind than its parameter is refused with an error line: the
    // operation is not called.
    static void Invoke(const CheatMethodInvokeInfo& methodInvokeInfo);
};

// The text of a typed value as cheat data carries it ("True"/"False" for bools).
std::string CheatValueText(const CheatValue& value);

}  // namespace bm
