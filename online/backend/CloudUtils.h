#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace bm {

// Small account checks.
class CloudUtils : public eng::Component {
public:
    // True when the text reads as a mail address and that address is the whole text.
    static bool IsValidEmail(const std::string& email);
    static bool InternetAvailable();
    static bool IsUserAdult();
    static bool IsUserAlreadyLogged();
    // Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
    // `length` characters of the 64-character nonce set from the cryptographic random source;
    // throws std::invalid_argument for a length of 0 or less.
    static std::string GenerateRandomString(int length);
    static constexpr const char* NonceCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
};

}  // namespace bm
