#pragma once
#include <string>
#include <string_view>

// The development backend's handling of secrets: what it hands out is random, and what it keeps of
// a password or a token is a digest, so neither its memory nor its state file holds one in the clear.
namespace devbackend::secrets {

// `bytes` random bytes from the system's cryptographic source, as lower-case hexadecimal.
std::string RandomToken(size_t bytes = 32);
// The SHA-256 digest of the text, as lower-case hexadecimal.
std::string Digest(std::string_view text);
// A password's derived key (PBKDF2 over SHA-256) under the salt, as lower-case hexadecimal.
std::string PasswordKey(std::string_view password, std::string_view salt);
// Equal texts, in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

std::string Base64Encode(std::string_view bytes);
// False when the text is not base64.
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace devbackend::secrets
