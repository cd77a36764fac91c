#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace devbackend {

// The cheat key of a QA set-up: an Ed25519 private key in a PEM file (PKCS#8, as
// `openssl genpkey -algorithm ed25519` writes it) that signs cheat bundles for one device. The
// game checks them against the public half in its app keys file ("CheatsPublicKey").
class CheatSigner {
public:
    CheatSigner(CheatSigner&&) noexcept;
    CheatSigner& operator=(CheatSigner&&) noexcept;
    ~CheatSigner();

    static std::optional<CheatSigner> Generate();
    // Nothing, with the reason, for a file that cannot be read or holds no Ed25519 private key.
    static std::optional<CheatSigner> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Readable by its owner only; false, with the reason, when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    // Base64 of the 32 public key bytes, as the app keys file holds it.
    std::string PublicKeyBase64() const;
    // The signed form the game takes once, while fresh: "2.NONCE.ISSUED.SIGNATURE", a new random
    // nonce, the issue time now (Unix seconds) and the base64 signature over SignedText of the
    // device, the nonce, the time, the use counter (empty: not counted) and the bundle.
    std::string Sign(std::string_view deviceId, std::string_view bundle, std::string_view cheatCounter) const;
    std::string SignAt(std::string_view deviceId, std::string_view bundle, std::string_view cheatCounter,
                       const std::string& nonce, int64_t issued) const;
    // Each part as its length in decimal, ":" and the part, after a fixed tag; the game builds the same.
    static std::string SignedText(std::string_view device, std::string_view nonce, int64_t issued,
                                  std::string_view cheatCounter, std::string_view bundle);

private:
    struct Key;
    explicit CheatSigner(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key;
};

// The app keys file's text with "CheatsPublicKey" set to `publicKey`, members otherwise as they
// were; nothing, with the reason, when `text` is not a JSON object.
std::optional<std::string> WithCheatsPublicKey(std::string_view text, const std::string& publicKey, std::string* error);

}  // namespace devbackend
