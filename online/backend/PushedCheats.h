#pragma once
#include <functional>
#include <optional>
#include <string>

namespace bm {

// Where a cheat bundle that came by push message goes: the cheat service's checked entry, which
// sits above the online services and registers itself. Without one the bundle is dropped with a
// log line. The bundle and its signature are never logged. Main thread.
class PushedCheats {
public:
    // The message's data entries "cheats", "cheatCounter" and "cheatsSignature" (base64).
    using Entry = std::function<void(const std::string& bundle, const std::optional<std::string>& cheatCounter,
                                     const std::optional<std::string>& signature)>;

    static void Register(Entry entry);   // an empty entry unregisters
    static void Redeem(const std::string& bundle, const std::optional<std::string>& cheatCounter,
                       const std::optional<std::string>& signature);

    // Pushes waiting on the backend come in as the game starts, before the pieces a bundle works on
    // are up: applied then, one would count its use and do nothing. From HoldUntilReady until Ready
    // bundles wait, in the order they came; HoldUntilReady also forgets any still waiting.
    static void HoldUntilReady();
    static void Ready();   // redeems the waiting bundles in order; later ones go straight through
    static size_t Waiting();
};

}  // namespace bm
