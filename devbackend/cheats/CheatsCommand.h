#pragma once
#include <optional>
#include <string>
#include <vector>

namespace devbackend {

// `brackenmoor-backend cheats ...`: a QA tester's cheat key and signed pushes (usage in the text
// it prints for "help"). Returns the process's exit code.
int RunCheatsCommand(const std::vector<std::string>& args);

extern const char* const kCheatsUsage;

class CheatSigner;

// How a pushed bundle is signed: as it should be, not at all, with a signature the bundle no
// longer matches, or delivered under another use counter than the one signed (a tester's checks
// that the game drops them).
enum class PushSigning { Signed, Unsigned, Tampered, RenamedCounter };

struct PushOutcome {
    int delivered = 0;   // devices the pushes went to, every copy counted
    std::string error;   // set when the backend could not be reached or refused it
};

struct PushRequest {
    std::string backendUrl;
    std::string adminCredential;   // the backend's, as its admin credential file holds it
    std::string device;
    std::string bundle;
    std::optional<std::string> cheat;   // the use counter
    PushSigning signing = PushSigning::Signed;
    int copies = 1;          // the same signed copy sent this many times (a tester's check that it applies once)
    std::string authority;   // a PEM file an https backend must be signed by; empty: the system's
};

// Sends the bundle for the device through the backend's cheats push relay, signed for it once
// (one nonce, one issue time) and sent `copies` times.
PushOutcome PushCheats(const CheatSigner& signer, const PushRequest& push);

}  // namespace devbackend
