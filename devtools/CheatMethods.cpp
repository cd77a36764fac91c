/*
 * Lists the cheats, describes them for a menu and runs them. Classes and methods are found by
 * GUID, ignoring case, and a call travels as text: GetInvokeInfo turns typed values into type
 * names and strings, and Invoke looks the method up, parses the strings back and calls it. The
 * text writers and parsers here therefore have to stay in step. The shared state is the list of
 * added classes, which is kept as plain pointers.
 */
#include "devtools/CheatMethods.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "devtools/RirezururizediCheats.h"
#include "devtools/TestCheatsDefinition.h"
#include "devtools/replay/ReplaySystemCheats.h"
#include "platform/core/Log.h"

namespace bm {

namespace {

// Being a static inside the function, the list exists as soon as it is first asked for, even when
// another file adds its class during static initialization.
std::vector<const CheatClass*>& AddedClasses() {
    static std::vector<const CheatClass*> added;
    return added;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so a char above 127 has to
    // pass through unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Invariant-culture numbers: blanks around and a leading sign allowed, nothing else.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars understands a minus sign but no plus, so the plus is taken off by hand: "
    // +12 " gives 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses what does not fit the type as well as leftover text: "3000000000" is out of range
    // for int32_t, and "12a" stops before its end. std::from_chars ignores the locale, so "1,5" is
    // no number on any device.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Blanks and case do not matter, so " TRUE " is true and the "True" written by CheatValueText
// reads back. "1", "yes" and empty text give nothing.
std::optional<bool> ParseBool(std::string_view text) {
    const std::string lower = Lower(Trim(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

template <class T>
std::string ShortestText(T value) {
    // Wide enough for the types written here: an int32_t takes at most 11 characters and the
    // shortest form of a double about 24, so the result code is not looked at.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// The counterpart of ParameterInfo::GetValue, which must be able to read back what this writes. A
// float or double gets the shortest text that parses to the same value, so 0.1f becomes "0.1".
// bool needs a branch of its own because std::to_chars does not accept it.
std::string CheatValueText(const CheatValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, eng::DateTime>) return v.ToString();
            else return ShortestText(v);
        },
        value);
}

// ---- lookups

std::vector<const CheatClass*> CheatSystemUtility::GetAllCheatClasses() {
    // The built-in classes stand first, and GetClassByGuid takes the first match, so an added
    // class with the GUID of a built-in one is listed but not found by GUID.
    std::vector<const CheatClass*> classes{&RirezururizediCheats::Class(), &TestCheatsDefinition::Class(), &ReplaySystemCheats::Class()};
    classes.insert(classes.end(), AddedClasses().begin(), AddedClasses().end());
    return classes;
}

// Keeps the address only, so the class must live as long as cheats can be listed or run. Adding
// the same object twice has no effect; the comparison is by address, not by GUID.
void CheatSystemUtility::AddCheatClass(const CheatClass& cheatClass) {
    std::vector<const CheatClass*>& added = AddedClasses();
    if (std::find(added.begin(), added.end(), &cheatClass) == added.end()) added.push_back(&cheatClass);
}

const std::vector<CheatMethod>& CheatSystemUtility::GetAllCheatMethods(const CheatClass& cheatClass) {
    return cheatClass.methods;
}

const CheatClassAttribute& CheatSystemUtility::GetAttributteFromClass(const CheatClass& cheatClass) {
    return cheatClass.attribute;
}

const CheatMethodAttribute& CheatSystemUtility::GetAttributteFromMethod(const CheatMethod& operation) {
    return operation.attribute;
}

const CheatClass* CheatSystemUtility::GetClassByGuid(std::string_view guid) {
    const std::string wanted = Lower(guid);
    for (const CheatClass* cheatClass : GetAllCheatClasses())
        if (Lower(cheatClass->attribute.GUID) == wanted) return cheatClass;
    return nullptr;
}

// The pointer leads into the methods vector of the class and is valid only while that vector is
// unchanged. Null means no method has the GUID.
const CheatMethod* CheatSystemUtility::GetMethodInfoByGuid(const CheatClass& cheatClass, std::string_view guid) {
    const std::string wanted = Lower(guid);
    for (const CheatMethod& method : cheatClass.methods)
        if (Lower(method.attribute.GUID) == wanted) return &method;
    return nullptr;
}

// ---- descriptions

CheatMethodInfo::CheatMethodInfo(const CheatClass& cheatClass, const CheatClassAttribute& classAttribute,
                                 const CheatMethod& operation, const CheatMethodAttribute& methodAttribute,
                                 bool isInternal) {
    Initialize(cheatClass, classAttribute, operation, methodAttribute, isInternal);
}

// Throws on an unknown GUID, where Invoke just returns. isInternal is taken from the caller; the
// method attribute's own flag is not consulted here.
CheatMethodInfo::CheatMethodInfo(std::string_view classGuid, std::string_view methodGuid, bool isInternal) {
    const CheatClass* cheatClass = CheatSystemUtility::GetClassByGuid(classGuid);
    if (cheatClass == nullptr) throw std::runtime_error("There's no Cheat Class with the GUID " + std::string(classGuid));
    const CheatMethod* method = CheatSystemUtility::GetMethodInfoByGuid(*cheatClass, methodGuid);
    if (method == nullptr)
        throw std::runtime_error("There's no Cheat Method in the class " + cheatClass->name + " with the GUID " +
                                 std::string(methodGuid));
    Initialize(*cheatClass, cheatClass->attribute, *method, method->attribute, isInternal);
}

void CheatMethodInfo::Initialize(const CheatClass& cheatClass, const CheatClassAttribute& classAttribute,
                                 const CheatMethod& operation, const CheatMethodAttribute& methodAttribute,
                                 bool internal) {
    classGUID = classAttribute.GUID;
    className = cheatClass.name;
    classDescription = classAttribute.Description;
    methodGUID = methodAttribute.GUID;
    methodName = operation.name;
    methodDescription = methodAttribute.Description;
    isInternal = internal;
    parameters.clear();
    // A default value is copied only when the declaration says there is one; otherwise the field
    // is left empty, whatever the declaration holds.
    for (const CheatParameterDeclaration& declared : operation.parameters)
        parameters.push_back({declared.internalType, declared.type, declared.name, declared.hasDefaultValue,
                              declared.hasDefaultValue ? declared.defaultValue : std::nullopt});
}

// ---- invocation data

std::optional<CheatValue> CheatMethodInvokeInfo::ParameterInfo::GetValue() const {
    // The type name picks the parser. An unknown name and unreadable text both leave parsed empty
    // and end in the same log line. Strings are taken as they are, without trimming, so a string
    // argument always has a value, even an empty one.
    std::optional<CheatValue> parsed;
    if (type == "System.String") parsed = value;
    else if (type == "System.Boolean") parsed = ParseBool(value);
    else if (type == "System.Single") parsed = ParseNumber<float>(value);
    else if (type == "System.Int32") parsed = ParseNumber<int32_t>(value);
    else if (type == "System.Double") parsed = ParseNumber<double>(value);
    else if (type == "System.DateTime") {
        if (const std::optional<eng::DateTime> date = eng::DateTime::Parse(value)) parsed = *date;
    }
    if (!parsed) eng::Log::Error("The value cannot be parsed.");
    return parsed;
}

CheatMethodInvokeInfo::CheatMethodInvokeInfo(std::string classGuid, std::string methodGuid,
                                             const std::vector<CheatValue>& arguments)
    : classGUID(std::move(classGuid)), methodGUID(std::move(methodGuid)), parameters(GetArguments(arguments)) {}

std::vector<CheatMethodInvokeInfo::ParameterInfo> CheatMethodInvokeInfo::GetArguments(
    const std::vector<CheatValue>& arguments) {
    // Indexed by the variant's index, so the order has to be that of the alternatives in
    // CheatValue: index 3 is sent as "System.Int32". A new alternative needs an entry here, or the
    // lookup runs past the array, and a branch in GetValue.
    static constexpr const char* fullNames[] = {"System.String", "System.Boolean", "System.Single",
                                                "System.Int32",  "System.Double",  "System.DateTime"};
    std::vector<ParameterInfo> converted;
    for (const CheatValue& argument : arguments) converted.push_back({fullNames[argument.index()], CheatValueText(argument)});
    return converted;
}

const CheatClass* CheatMethodInvokeInfo::GetClassType() const { return CheatSystemUtility::GetClassByGuid(classGUID); }

// Keeps one entry per parameter, empty where parsing failed, so positions still line up with the
// declared parameters.
std::vector<std::optional<CheatValue>> CheatMethodInvokeInfo::GetArgumentObjects() const {
    std::vector<std::optional<CheatValue>> values;
    for (const ParameterInfo& parameter : parameters) values.push_back(parameter.GetValue());
    return values;
}

// ---- the menu list and calls

std::vector<CheatMethodInfo> CheatMethodInvoker::GetAllCheatMethods() {
    std::vector<CheatMethodInfo> listed;
    for (const CheatClass* cheatClass : CheatSystemUtility::GetAllCheatClasses())
        for (const CheatMethod& method : cheatClass->methods) {
            // True for a method without parameters, so those are listed. A single unsupported
            // parameter keeps a method off the list, though Invoke can still reach it by GUID.
            const bool supported = std::all_of(method.parameters.begin(), method.parameters.end(),
                                               [](const CheatParameterDeclaration& p) { return p.supported; });
            if (supported)
                listed.emplace_back(*cheatClass, cheatClass->attribute, method, method.attribute,
                                    method.attribute.IsInternal);
        }
    return listed;
}

CheatMethodInvokeInfo CheatMethodInvoker::GetInvokeInfo(const CheatMethodInfo& methodInfo,
                                                        const std::vector<CheatValue>& values) {
    // Neither the number nor the types of the values are compared with the method here; Invoke
    // does that when the call is made.
    return CheatMethodInvokeInfo(methodInfo.classGUID, methodInfo.methodGUID, values);
}

// Everything is checked before the method runs, so a refused call has no partial effect. An
// unknown class or method GUID returns without a log line; the later refusals are logged with the
// cheat's name.
void CheatMethodInvoker::Invoke(const CheatMethodInvokeInfo& methodInvokeInfo) {
    const CheatClass* cheatClass = methodInvokeInfo.GetClassType();
    if (cheatClass == nullptr) return;
    const CheatMethod* method = CheatSystemUtility::GetMethodInfoByGuid(*cheatClass, methodInvokeInfo.methodGUID);
    if (method == nullptr) return;
    // Also keeps the loop below within method->parameters, which it indexes by the position of the
    // value. Defaults are not filled in here: a method with two parameters needs two arguments
    // even if both have defaults.
    if (methodInvokeInfo.parameters.size() != method->parameters.size()) {
        eng::Log::Error("Cheat " + cheatClass->name + "." + method->name + " takes " +
                        std::to_string(method->parameters.size()) + " arguments, not " +
                        std::to_string(methodInvokeInfo.parameters.size()) + ": not run");
        return;
    }
    const std::vector<std::optional<CheatValue>> values = methodInvokeInfo.GetArgumentObjects();
    for (std::size_t i = 0; i < values.size(); ++i)
        // A cheat run with a value the tester did not give could do harm; only a parameter of a
        // type cheat data cannot carry takes its zero value.
        if (!values[i] && method->parameters[i].supported) {
            eng::Log::Error("Cheat " + cheatClass->name + "." + method->name + " not run: argument " +
                            std::to_string(i + 1) + " cannot be parsed");
            return;
        }
    // The type name in the call data is not compared with the declaration before this point. "abc"
    // sent as System.String for an int parameter parses well and is turned down only by the call
    // itself, which returns false.
    if (!method->call(values))
        eng::Log::Error("Cheat " + cheatClass->name + "." + method->name +
                        " got an argument of another type than its parameter: not run");
}

}  // namespace bm
