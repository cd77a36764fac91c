#include "online/backend/PushedCheats.h"

#include "platform/core/Log.h"

namespace bm {

namespace {

PushedCheats::Entry& Registered() {
    static PushedCheats::Entry entry;
    return entry;
}

}  // namespace

void PushedCheats::Register(Entry entry) { Registered() = std::move(entry); }

void PushedCheats::Redeem(const std::string& bundle, const std::optional<std::string>& cheatCounter,
                          const std::optional<std::string>& signature) {
    if (!Registered()) {
        eng::Log::Warning("A pushed cheat bundle was dropped: no cheat service takes it");
        return;
    }
    const Entry entry = Registered();
    entry(bundle, cheatCounter, signature);
}

}  // namespace bm
