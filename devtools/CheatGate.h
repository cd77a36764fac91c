#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bm {

// Whether a cheat bundle may act on this device. A bundle from outside (push message, cheats
// server, typed code) acts only on the QA device ("QA_MENU" holds this device's identifier) and
// only with a valid Ed25519 signature over this device's identifier followed by the bundle text,
// made with the cheat key whose public half is "CheatsPublicKey" (base64 of the 32 key bytes) in
// the app keys file. Nothing here logs a bundle or a signature. Main thread.
class CheatGate {
public:
    enum class Verdict {
        Accepted,          // signed for this device, and this is the QA device
        SignedNotQA,       // signed for this device, which is not the QA device
        Refused,           // unsigned, badly signed or signed for another device
    };

    // `signature` is base64. A refusal logs one line naming the channel.
    static Verdict Check(std::string_view channel, std::string_view bundle, const std::optional<std::string>& signature);

    static bool IsQADevice();
    // Whether `signature` (base64) signs this device's identifier + bundle with the cheat key.
    static bool SignedForThisDevice(std::string_view bundle, std::string_view signature);

    // The public key in place of the keys file's (base64); none goes back to the file's.
    static void UsePublicKeyForTests(std::optional<std::string> base64Key);
};

}  // namespace bm
