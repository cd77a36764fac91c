#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Log.h"

namespace eng {
class Transform;
}

namespace bm {

// Text, transform and cloning helpers. Letter case is judged on ASCII letters; other bytes are copied.
class ExtensionMethods {
public:
    // "fooBarBaz" -> "foo Bar Baz".
    static std::string SplitByCapital(std::string_view value);
    // "myVariableName2Go" -> "My Variable Name 2 Go".
    static std::string ToTitleCase(std::string_view value);
    // ToTitleCase lower-cased, then a blank before every digit.
    static std::string ToTitleLowerCase(std::string_view value);
    // Only the first character lower-cased.
    static std::string ToCamelCase(std::string_view value);
    // "hello big world" -> "HelloBigWorld".
    static std::string ToPascalCase(std::string_view value);

    // World position zero, world rotation identity, local scale one.
    static void GlobalReset(eng::Transform& transform);
    // Local position zero, local rotation identity, local scale one.
    static void LocalReset(eng::Transform& transform);

    // A member-by-member copy of the object's run-time type; none for none. An object reached
    // through a base whose run-time type is a derived one is refused (none, and an error line):
    // copying it as the base would silently drop the derived members.
    template <class T>
    static std::unique_ptr<T> CloneObject(const T* obj) {
        if (obj == nullptr) return nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            if (typeid(*obj) != typeid(T)) {
                eng::Log::Error(std::string("<color=red>CloneObject cannot copy a ") + typeid(*obj).name() +
                                " as its base</color>");
                return nullptr;
            }
        }
        return std::make_unique<T>(*obj);
    }
};

}  // namespace bm
