/*
 * Makes, loads and stores an Ed25519 key through OpenSSL and signs cheat bundles with it. Generate
 * and Load both give nothing rather than a signer without a key, so the other methods use the key
 * unchecked. Sign picks the nonce and the time and hands over to SignAt, which signs the text laid
 * out by SignedText. WithCheatsPublicKey needs no signer: it puts a public key into the app keys
 * JSON.
 */
#include "devbackend/cheats/CheatSigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <nlohmann/json.hpp>

#include "devbackend/Secrets.h"

namespace devbackend {

// Owns the OpenSSL handle. EVP_PKEY_free accepts null, so a Key whose making or loading failed is
// destroyed like any other.
struct CheatSigner::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

CheatSigner::CheatSigner(std::unique_ptr<Key> k) : key(std::move(k)) {}
// Defaulted here because unique_ptr needs the complete Key to delete it. A moved-from signer holds
// no Key: assign to it or destroy it, nothing else.
CheatSigner::CheatSigner(CheatSigner&&) noexcept = default;
CheatSigner& CheatSigner::operator=(CheatSigner&&) noexcept = default;
CheatSigner::~CheatSigner() = default;

std::optional<CheatSigner> CheatSigner::Generate() {
    auto made = std::make_unique<Key>();
    made->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (made->pkey == nullptr) return std::nullopt;
    return CheatSigner(std::move(made));
}

std::optional<CheatSigner> CheatSigner::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<CheatSigner> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string pem = text.str();
    // The BIO reads pem's own memory without copying it, so pem has to outlive the BIO.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) return fail("out of memory");
    auto loaded = std::make_unique<Key>();
    loaded->pkey = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // The PEM reader takes other key types too, such as RSA. This test keeps them out, and the 32
    // and 64 byte buffers below rely on it.
    if (loaded->pkey == nullptr || EVP_PKEY_get_id(loaded->pkey) != EVP_PKEY_ED25519)
        return fail(file.string() + " holds no Ed25519 private key in PEM form");
    return CheatSigner(std::move(loaded));
}

bool CheatSigner::Save(const std::filesystem::path& file, std::string* error) const {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase are given, so the PEM text is unencrypted and the file's
    // permissions are its protection.
    if (bio == nullptr || PEM_write_bio_PrivateKey(bio, key->pkey, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        BIO_free(bio);
        if (error) *error = "the key could not be written out";
        return false;
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // Copied before BIO_free, since data points into memory the BIO owns.
    const std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    // Made for its owner alone before a byte of the key goes in, then put in place whole.
    const std::filesystem::path temporary = file.string() + ".new";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    // "x" refuses a file that already exists, which is why a leftover from an interrupted save is
    // removed first.
    FILE* out = std::fopen(temporary.c_str(), "wx");
    if (out == nullptr) {
        if (error) *error = "cannot write " + temporary.string();
        return false;
    }
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    // The tests run left to right: if the permissions could not be set, no key byte is written.
    const bool written = !ec && std::fwrite(pem.data(), 1, pem.size(), out) == pem.size() && std::fflush(out) == 0;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    // The temporary file lies in the same folder, so the rename replaces an older key in one step;
    // until then that key stays as it was.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::string CheatSigner::PublicKeyBase64() const {
    unsigned char raw[32];
    size_t size = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key->pkey, raw, &size) != 1) return {};
    return secrets::Base64Encode(std::string_view(reinterpret_cast<const char*>(raw), size));
}

std::string CheatSigner::SignedText(std::string_view device, std::string_view nonce, int64_t issued,
                                    std::string_view cheatCounter, std::string_view bundle) {
    std::string text = "brackenmoor-cheat-2";
    // Named, so it outlives the loop: a temporary in the list would be gone before the first part.
    const std::string issuedText = std::to_string(issued);
    // The lengths keep the parts apart, so "ab","c" and "a","bc" give different texts. Device
    // "ab", nonce "n1", time 5, no counter and bundle "{}" give the tag followed by
    // "2:ab2:n11:50:2:{}".
    for (std::string_view part : {device, nonce, std::string_view(issuedText), cheatCounter, bundle}) {
        text += std::to_string(part.size());
        text += ':';
        text += part;
    }
    return text;
}

std::string CheatSigner::Sign(std::string_view deviceId, std::string_view bundle, std::string_view cheatCounter) const {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return SignAt(deviceId, bundle, cheatCounter, secrets::RandomToken(16), now);
}

std::string CheatSigner::SignAt(std::string_view deviceId, std::string_view bundle, std::string_view cheatCounter,
                                const std::string& nonce, int64_t issued) const {
    const std::string message = SignedText(deviceId, nonce, issued, cheatCounter, bundle);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t size = sizeof signature;
    // Ed25519 hashes internally, so no digest is named and the message is signed in one call.
    const bool signedOk = ctx != nullptr && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key->pkey) == 1 &&
                          EVP_DigestSign(ctx, signature, &size, reinterpret_cast<const unsigned char*>(message.data()),
                                         message.size()) == 1;
    EVP_MD_CTX_free(ctx);
    // An empty result means that signing failed.
    if (!signedOk) return {};
    return "2." + nonce + "." + std::to_string(issued) + "." +
           secrets::Base64Encode(std::string_view(reinterpret_cast<const char*>(signature), size));
}

std::optional<std::string> WithCheatsPublicKey(std::string_view text, const std::string& publicKey, std::string* error) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::parse(text, nullptr, false);
    if (keys.is_discarded() || !keys.is_object()) {
        if (error) *error = "the app keys file is not a JSON object";
        return std::nullopt;
    }
    // Replaces the value where the member stands, or adds it at the end if there is none. The
    // ordered JSON type keeps the other members in their order.
    keys["CheatsPublicKey"] = publicKey;
    return keys.dump(2) + "\n";
}

}  // namespace devbackend
