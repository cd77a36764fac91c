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

// How a pushed bundle is signed: as it should be, not at all, or with a signature the bundle no
// longer matches (a tester's check that the game drops both).
enum class PushSigning { Signed, Unsigned, Tampered };

struct PushOutcome {
    int delivered = 0;   // devices the push went to
    std::string error;   // set when the backend could not be reached or refused it
};

// Sends the bundle for the device through the backend's cheats push relay at `backendUrl`, under
// the cheat name `cheat` when given. An https backend must be signed by `authority` (a PEM file)
// when one is given, else by the system's authorities.
PushOutcome PushCheats(const std::string& backendUrl, const CheatSigner& signer, const std::string& device,
                       const std::string& bundle, const std::optional<std::string>& cheat, PushSigning signing,
                       const std::string& authority = {});

}  // namespace devbackend
