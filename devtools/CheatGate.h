#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

// Whether a cheat bundle may act on this device. A bundle from outside (push message, cheats
// server, typed code) acts only on the QA device ("QA_MENU" holds this device's identifier), only
// with a valid Ed25519 signature made with the cheat key whose public half is "CheatsPublicKey"
// (base64 of the 32 key bytes) in the app keys file, only once and only while fresh.
// A signature is "2.NONCE.ISSUED.SIGNATURE": a one-time number (hex), the issue time (Unix seconds)
// and the base64 signature over SignedText(this device, nonce, issued, use counter, bundle), so
// neither the device, the counter nor the bundle can be changed and a copy cannot apply twice. The
// nonces applied are kept in "CheatNonces". Nothing here logs a bundle or a signature. Main thread.
class CheatGate {
public:
    static constexpr const char* AppliedNoncesKey = "CheatNonces";   // JSON object: nonce -> issue time
    static constexpr size_t MaxAppliedNonces = 500;                  // the most recently issued kept
    static constexpr int64_t MaxAgeSeconds = 60 * 60;                 // older bundles are refused
    static constexpr int64_t MaxAheadSeconds = 5 * 60;                // the signer's clock may run ahead this much

    struct SignedForm {
        std::string nonce;
        int64_t issued = 0;
        std::string signature;   // base64
    };

    enum class Verdict {
        Accepted,          // signed for this device, and this is the QA device
        SignedNotQA,       // signed for this device, which is not the QA device
        Refused,           // unsigned, badly signed or signed for another device
    };

    // A refusal logs one line naming the channel and why. A bundle let through (to apply, or to
    // open the cheat menu off the QA device) has its nonce recorded: the same copy is refused after.
    static Verdict Check(std::string_view channel, std::string_view bundle, const std::optional<std::string>& cheatCounter,
                         const std::optional<std::string>& signature);

    static bool IsQADevice();
    // Whether `signature` signs this device's identifier, its nonce and time, the counter and the
    // bundle with the cheat key; nothing for another form (an old one without a nonce).
    static std::optional<SignedForm> SignedForThisDevice(std::string_view bundle, std::string_view cheatCounter,
                                                         std::string_view signature);
    // What is signed: each part as its length in decimal, ":" and the part, after a fixed tag.
    static std::string SignedText(std::string_view device, std::string_view nonce, int64_t issued, std::string_view cheatCounter,
                                  std::string_view bundle);
    static std::optional<SignedForm> ReadSignature(std::string_view text);
    static int64_t NowSeconds();   // the device clock, Unix seconds

    // The public key in place of the keys file's (base64); none goes back to the file's.
    static void UsePublicKeyForTests(std::optional<std::string> base64Key);
};

}  // namespace bm
