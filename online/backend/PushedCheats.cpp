/*
 * Hands pushed cheat bundles to the one registered entry, at once or after a hold. Redeem queues a
 * bundle while holding is set, and otherwise needs an entry to pass it to. Register therefore has
 * to come before Ready, or the queued bundles are dropped as they are replayed.
 */
#include "online/backend/PushedCheats.h"

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace bm {

namespace {

struct Pushed {
    std::string bundle;
    std::optional<std::string> cheatCounter;
    std::optional<std::string> signature;
};

struct State {
    PushedCheats::Entry entry;
    bool holding = false;
    std::vector<Pushed> waiting;
};

State& S() {
    static State state;
    return state;
}

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset = eng::ProcessState::AddReset("bm::PushedCheats", [] { S() = State(); });

}  // namespace

void PushedCheats::Register(Entry entry) { S().entry = std::move(entry); }

void PushedCheats::Redeem(const std::string& bundle, const std::optional<std::string>& cheatCounter,
                          const std::optional<std::string>& signature) {
    if (S().holding) {
        eng::Log::Info("A pushed cheat bundle waits until the game is ready");
        S().waiting.push_back({bundle, cheatCounter, signature});
        return;
    }
    if (!S().entry) {
        eng::Log::Warning("A pushed cheat bundle was dropped: no cheat service takes it");
        return;
    }
    // The copy keeps the function alive if the entry registers another one while it runs.
    const Entry entry = S().entry;
    entry(bundle, cheatCounter, signature);
}

void PushedCheats::HoldUntilReady() {
    S().holding = true;
    S().waiting.clear();
}

void PushedCheats::Ready() {
    // Cleared first, or Redeem would queue each bundle again. The queue is moved out so the loop's
    // vector cannot change under it.
    S().holding = false;
    std::vector<Pushed> waiting = std::exchange(S().waiting, {});
    for (const Pushed& pushed : waiting) Redeem(pushed.bundle, pushed.cheatCounter, pushed.signature);
}

size_t PushedCheats::Waiting() { return S().waiting.size(); }

}  // namespace bm
