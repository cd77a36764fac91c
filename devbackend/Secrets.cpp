/*
 * Turns secrets and raw bytes into text that can be kept or sent. Random bytes, SHA-256 digests
 * and derived password keys all leave through one hexadecimal encoder, so the length of each text
 * follows from its byte count alone. The base64 pair is separate and carries bytes both ways. The
 * functions share no mutable state.
 */
#include "devbackend/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace devbackend::secrets {

namespace {

// The high four bits come first, so 0x3f becomes "3f"; the text is twice as long as the data, and
// a 32-byte digest gives 64 characters.
std::string Hex(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0x0f]);
    }
    return out;
}

// Part of what defines a derived key: with another count the same password and salt give a
// different key, so keys kept from before would no longer match.
constexpr int kPasswordRounds = 10000;

}  // namespace

std::string RandomToken(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    // Without randomness nothing it hands out could be trusted: no answer is better than a guessable one.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) throw std::runtime_error("no random bytes");
    return Hex(raw.data(), raw.size());
}

std::string Digest(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

std::string PasswordKey(std::string_view password, std::string_view salt) {
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kPasswordRounds, EVP_sha256(), sizeof key, key) != 1)
        throw std::runtime_error("the password key could not be derived");
    return Hex(key, sizeof key);
}

bool SameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64Encode(std::string_view bytes) {
    // Each started group of three bytes takes four characters: 5 bytes give 4 * (7 / 3) = 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

bool Base64Decode(std::string_view text, std::string& bytes) {
    if (text.size() % 4 != 0) return false;
    std::string out(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return false;
    // The block decoder counts the padding as bytes.
    size_t size = static_cast<size_t>(written);
    // "Zg==" decodes to 3 bytes, and its two padding characters take off 2, leaving the single
    // byte "f".
    if (!text.empty() && text.back() == '=') --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    // Assigned only on success, so a refused text leaves the caller's bytes as they were.
    bytes = std::move(out);
    return true;
}

}  // namespace devbackend::secrets
