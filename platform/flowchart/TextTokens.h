#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// A key token of a dialogue line: {%key%} or {%key} (a localisation key) and {$key} (a variable).
// Keys hold no braces, no white space and not the token's own sign.
struct TextToken {
    enum class Kind { Localization, Variable };
    Kind kind = Kind::Variable;
    size_t begin = 0;   // the opening brace
    size_t end = 0;     // just past the closing brace
    std::string_view key;
};

// Characters (UTF-8 code points) of a text.
inline int Utf8CharacterCount(std::string_view text) {
    int n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The leftmost token at or after `from`.
std::optional<TextToken> NextToken(std::string_view text, size_t from = 0);

}  // namespace eng
