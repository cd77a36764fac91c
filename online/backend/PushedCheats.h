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
};

}  // namespace bm
