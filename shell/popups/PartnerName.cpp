/*
 * Tidies a typed name for the save and wraps a saved one for rich text. The wrapping is a separate
 * step for display, so the stored text carries no added tags.
 */
#include "shell/popups/PartnerName.h"

#include "platform/core/Utf8.h"

namespace bm {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string PartnerName::ForStorage(std::string_view typed) {
    size_t begin = 0;
    size_t end = typed.size();
    while (begin < end && IsSpace(typed[begin])) ++begin;
    while (end > begin && IsSpace(typed[end - 1])) --end;
    const std::string_view trimmed = typed.substr(begin, end - begin);
    if (trimmed.empty()) return DefaultName;
    // The limit counts characters while substr takes bytes, hence the conversion. The cut can
    // expose a space: nineteen letters, a space and more letters become twenty characters, and the
    // loop below leaves nineteen.
    std::string stored(trimmed.substr(0, eng::Utf8PrefixBytes(trimmed, MaxCharacters)));
    while (!stored.empty() && IsSpace(stored.back())) stored.pop_back();
    return stored;
}

std::string PartnerName::ForRichText(std::string_view name) {
    // The closing tag must not end the literal run early; its "<" is written as a look-alike.
    static constexpr std::string_view close = "</noparse>";
    std::string body;
    for (size_t i = 0; i < name.size();) {
        if (name.substr(i, close.size()) == close) {
            body += "\xEF\xB9\xA4/noparse>";   // U+FE64 SMALL LESS-THAN SIGN
            i += close.size();
        } else {
            body += name[i++];
        }
    }
    return "<noparse>" + body + std::string(close);
}

}  // namespace bm
