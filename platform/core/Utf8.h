#pragma once
#include <cstddef>
#include <string_view>

namespace eng {

// Byte length of the first `count` characters of UTF-8 text (all of it when it has fewer).
inline size_t Utf8PrefixBytes(std::string_view text, int count) {
    size_t at = 0;
    for (int n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

}  // namespace eng
