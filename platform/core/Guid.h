#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A 128-bit identifier; bytes in the order of its text, so ordering bytes orders the texts.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    static Guid NewGuid();   // random, version 4
    static Guid Empty() { return Guid{}; }
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either letter case, also in braces "{...}" or as 32
    // digits without hyphens; white space around is allowed.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;   // lowercase 8-4-4-4-12
    bool IsEmpty() const { return *this == Guid{}; }

    auto operator<=>(const Guid&) const = default;
    bool operator==(const Guid&) const = default;
};

}  // namespace eng

template <>
struct std::hash<eng::Guid> {
    size_t operator()(const eng::Guid& g) const noexcept;
};
