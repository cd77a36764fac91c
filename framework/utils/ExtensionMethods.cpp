/*
 * Converts identifiers between naming styles and resets transforms. The text functions build a new
 * string in one pass over the input and share the small character helpers, while ToTitleLowerCase
 * works on the result of ToTitleCase.
 */
#include "framework/utils/ExtensionMethods.h"

#include <cctype>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace bm {

namespace {

// The cast matters in all five helpers: the cctype functions have undefined behaviour for negative
// values, which a plain char can hold for bytes above 127.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
char ToUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char ToLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string ExtensionMethods::SplitByCapital(std::string_view value) {
    std::string result;
    // At most one blank is added per character, so twice the length avoids any reallocation.
    result.reserve(value.size() * 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0 && IsUpper(value[i])) result += ' ';
        result += value[i];
    }
    return result;
}

std::string ExtensionMethods::ToTitleCase(std::string_view value) {
    if (value.empty()) return {};
    std::string result;
    result.reserve(value.size() * 2);
    result += ToUpper(value[0]);
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        // The last character is compared with itself, so it never gets a blank.
        const char next = i + 1 < value.size() ? value[i + 1] : c;
        result += c;
        // Blanks go between digit and capital, lower case and capital, and lower case and digit.
        // In "Name2Go" both "e2" and "2G" are split, while a run of capitals such as "HTTP" stays
        // whole.
        if ((IsDigit(c) && IsUpper(next)) || (IsLower(c) && (IsUpper(next) || IsDigit(next)))) result += ' ';
    }
    return result;
}

std::string ExtensionMethods::ToTitleLowerCase(std::string_view value) {
    std::string result;
    for (const char c : ToTitleCase(value)) {
        if (IsDigit(c)) result += ' ';
        result += ToLower(c);
    }
    return result;
}

std::string ExtensionMethods::ToCamelCase(std::string_view value) {
    std::string result(value);
    if (!result.empty()) result[0] = ToLower(result[0]);
    return result;
}

std::string ExtensionMethods::ToPascalCase(std::string_view value) {
    if (value.empty()) return {};
    std::string result;
    result.reserve(value.size());
    result += ToUpper(value[0]);
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        // Looks at the input, not at the result, because the blank before a word has already been
        // dropped there. "a  b" with two blanks becomes "A B".
        if (value[i - 1] == ' ') {
            result += ToUpper(c);   // of two blanks in a row the second stays
        } else if (c != ' ') {
            result += c;
        }
    }
    return result;
}

void ExtensionMethods::GlobalReset(eng::Transform& transform) {
    transform.SetPosition(eng::Vector3::zero());
    transform.SetRotation(eng::Quaternion::identity());
    // Scale is set relative to the parent, so a scaled parent still affects the object's final
    // size.
    transform.localScale = eng::Vector3::one();
}

void ExtensionMethods::LocalReset(eng::Transform& transform) {
    transform.localPosition = eng::Vector3::zero();
    transform.localRotation = eng::Quaternion::identity();
    transform.localScale = eng::Vector3::one();
}

}  // namespace bm
