#pragma once
#include <functional>
#include <optional>
#include <string>

namespace bm {

// Where a cheat bundle that came by push message goes: the cheat service's checked entry, which
// sits above the online services and registers itself. Without one the bundle is dropped with a
// log line. The bundle itself is never logged. Main thread.
class PushedCheats {
public:
    using Entry = std::function<void(const std::string& bundle, const std::optional<std::string>& cheatCounter)>;

    static void Register(Entry entry);   // an empty entry unregisters
    static void Redeem(const std::string& bundle, const std::optional<std::string>& cheatCounter);
};

}  // namespace bm
