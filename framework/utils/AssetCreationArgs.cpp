/*
 * Gives a new record a name that does not clash, by finding the highest numbered copy among the
 * existing names and counting one further.
 */
#include "framework/utils/AssetCreationArgs.h"

#include <cctype>
#include <limits>
#include <optional>
#include <string_view>

namespace bm {

namespace {

// Also true for empty text, as the loop then never runs.
bool IsBlank(std::string_view text) {
    for (const char c : text)
        if (std::isspace(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

// The number of the first "<name> (<digits>)" inside `existing`, the name taken literally.
std::optional<int> NumberedCopy(std::string_view existing, const std::string& name) {
    const std::string prefix = name + " (";
    for (std::size_t at = existing.find(prefix); at != std::string_view::npos; at = existing.find(prefix, at + 1)) {
        std::size_t i = at + prefix.size();
        long long number = 0;
        std::size_t digits = 0;
        while (i < existing.size() && std::isdigit(static_cast<unsigned char>(existing[i])) != 0) {
            number = number * 10 + (existing[i] - '0');
            // Stops with i still on a digit, so the test for ')' fails and the search moves on.
            // 2147483646 is the largest number accepted, and adding 1 to it still fits an int.
            if (number > std::numeric_limits<int>::max() - 1) break;   // too large to count up from
            ++i;
            ++digits;
        }
        if (digits > 0 && i < existing.size() && existing[i] == ')') return static_cast<int>(number);
    }
    return std::nullopt;
}

}  // namespace

void AssetCreationArgs::ValidateName(const std::vector<std::string>& names) {
    if (IsBlank(Name)) {
        Name = "Unnamed";
        return;
    }
    std::optional<int> highest;
    for (const std::string& existing : names) {
        std::optional<int> contribution;
        // The plain name counts as copy 0, so "Foo" alone leads to "Foo (1)".
        if (existing == Name) contribution = 0;
        if (const auto number = NumberedCopy(existing, Name)) contribution = number;
        if (contribution && (!highest || *contribution > *highest)) highest = contribution;
    }
    // Gaps are not filled: "Foo" among "Foo" and "Foo (5)" becomes "Foo (6)". With no match the
    // name stays unchanged.
    if (highest) Name = Name + " (" + std::to_string(*highest + 1) + ")";
}

}  // namespace bm
