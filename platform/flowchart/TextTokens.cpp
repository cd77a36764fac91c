/*
 * Finds key tokens by trying each opening brace from left to right until one starts a well-formed
 * token. The key is a view into the searched text, so that text must outlive the token.
 */
#include "platform/flowchart/TextTokens.h"

namespace eng {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// In "{%hi%}" at 0 the scan stops at 4, the key is "hi" and end is 6. "{$hp$}" gives nothing, as
// only % may close a key.
std::optional<TextToken> TokenAt(std::string_view text, size_t i) {
    if (i + 2 >= text.size() || text[i] != '{') return std::nullopt;
    const char sign = text[i + 1];
    if (sign != '%' && sign != '$') return std::nullopt;
    size_t j = i + 2;
    while (j < text.size() && text[j] != '{' && text[j] != '}' && text[j] != sign && !IsSpace(text[j])) ++j;
    if (j == i + 2) return std::nullopt;
    const std::string_view key = text.substr(i + 2, j - i - 2);
    if (sign == '%' && j < text.size() && text[j] == '%') ++j;   // the closing % may be left out
    if (j >= text.size() || text[j] != '}') return std::nullopt;
    return TextToken{sign == '%' ? TextToken::Kind::Localization : TextToken::Kind::Variable, i, j + 1, key};
}

}  // namespace

std::optional<TextToken> NextToken(std::string_view text, size_t from) {
    for (size_t i = text.find('{', from); i != std::string_view::npos; i = text.find('{', i + 1))
        if (auto token = TokenAt(text, i)) return token;
    return std::nullopt;
}

}  // namespace eng
