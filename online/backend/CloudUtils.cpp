/*
 * Checks mail addresses, reports connection and login state, and makes nonces for sign-in.
 * IsValidEmail hands the text to a small parser that cuts out the bare address, splits it at the
 * last "@" and tests each side against its own grammar. The nonce helpers use OpenSSL for the hash
 * and the random bytes and hold no state of their own.
 */
#include "online/backend/CloudUtils.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <optional>
#include <stdexcept>

#include "online/backend/FirebaseManager.h"
#include "platform/services/Reachability.h"

namespace bm {

namespace {

bool IsAtext(char c) {
    // Converted to unsigned first: a plain char may be negative, which std::isalnum doesn't
    // accept.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) return true;   // UTF-8 letters of an international address
    return std::isalnum(u) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Dot-separated runs of address characters: no empty run, so no leading, trailing or double dot.
bool IsDotAtom(std::string_view text) {
    if (text.empty()) return false;
    // True at the start and after each dot, while the current run has no character yet. "a..b"
    // fails at the second dot, and "a." at the final return.
    bool runStart = true;
    for (const char c : text) {
        if (c == '.') {
            if (runStart) return false;
            runStart = true;
        } else if (IsAtext(c)) {
            runStart = false;
        } else {
            return false;
        }
    }
    return !runStart;
}

bool IsQuotedLocalPart(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\') {
            // A backslash takes the next character with it, which may not be the closing quote: a
            // quoted part holding just one backslash is refused.
            if (++i + 1 >= text.size()) return false;
        } else if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') {
            return false;
        }
    }
    return true;
}

bool IsDomain(std::string_view text) {
    // A bracketed literal passes when the first bracket, backslash or blank after the opening one
    // is the closing bracket itself.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        return text.find_first_of("[]\\ ", 1) == text.size() - 1;
    return IsDotAtom(text);
}

// The bare address of "local@domain", "Name <local@domain>" or "<local@domain>", surrounding
// blanks dropped; nothing when the text is no mail address.
std::optional<std::string> ParseMailAddress(std::string_view text) {
    auto trim = [](std::string_view s) {
        const size_t first = s.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::string_view();
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    };
    std::string_view address = trim(text);
    // For "Name <a@b>" this keeps "a@b"; the text in front of the bracket isn't checked.
    if (!address.empty() && address.back() == '>') {
        const size_t open = address.rfind('<');
        if (open == std::string_view::npos) return std::nullopt;
        address = trim(address.substr(open + 1, address.size() - open - 2));
    }
    // The last "@" splits the address, since a quoted local part may contain one itself.
    const size_t at = address.rfind('@');
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    if (!(IsDotAtom(local) || IsQuotedLocalPart(local)) || !IsDomain(domain)) return std::nullopt;
    return std::string(address);
}

}  // namespace

bool CloudUtils::IsValidEmail(const std::string& email) {
    const std::optional<std::string> parsed = ParseMailAddress(email);
    // The parser drops blanks and display names, so comparing with the input refuses " a@b" and
    // "Name <a@b>" though both hold a valid address.
    return parsed && *parsed == email;
}

bool CloudUtils::InternetAvailable() { return eng::Reachability::Current() != eng::NetworkReachability::NotReachable; }

bool CloudUtils::IsUserAdult() { return FirebaseManager::IsEnabled(); }

bool CloudUtils::IsUserAlreadyLogged() {
    if (!FirebaseManager::IsEnabled()) return false;
    const FirebaseManager* manager = FirebaseManager::Registered();
    // With no manager registered, the player counts as not logged in.
    return manager != nullptr && manager->IsLoggedIn();
}

std::string CloudUtils::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(rawNonce.data()), rawNonce.size(), digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char b : digest) {
        // High half first, so byte 0xA7 becomes "a7" and the 32 bytes give 64 characters.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string CloudUtils::GenerateRandomString(int length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    std::string result;
    while (static_cast<int>(result.size()) < length) {
        unsigned char round[16];
        // A failed source throws, so unfilled bytes never end up in a nonce.
        if (RAND_bytes(round, sizeof round) != 1) throw std::runtime_error("the cryptographic random source failed");
        for (const unsigned char b : round) {
            if (static_cast<int>(result.size()) == length) break;
            // The byte is the index: 10 gives "A". Bytes of 64 and above have no character and are
            // dropped, so a round of 16 yields about four on average and the loop draws more
            // rounds until the length is reached.
            if (b < 64) result.push_back(NonceCharacters[b]);
        }
    }
    return result;
}

}  // namespace bm
