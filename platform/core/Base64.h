#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The standard base64 alphabet (RFC 4648, "+" and "/", "=" padding).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or nothing when the text is not canonical padded base64: a length that is not a
    // multiple of four, a character outside the alphabet (white space included), padding anywhere
    // but at the end, or unused bits that are not zero.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace eng
