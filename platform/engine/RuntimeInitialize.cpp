/*
 * Keeps a process-wide, mutex-guarded list of named start-up methods, which outlives a single
 * engine run and is copied out before its methods are called.
 */
#include "platform/engine/RuntimeInitialize.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/EngineState.h"

namespace eng {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::pair<std::string, std::function<void()>>> methods;
};

Registry& R() {
    // Built on first use, so static initialisers in other files can already register methods.
    static Registry registry;
    return registry;
}

}  // namespace

void RuntimeInitialize::AfterFirstSceneLoad(std::string name, std::function<void()> method) {
    std::lock_guard guard(R().lock);
    for (auto& [known, existing] : R().methods) {
        if (known == name) {
            existing = std::move(method);
            return;
        }
    }
    R().methods.emplace_back(std::move(name), std::move(method));
}

void RuntimeInitialize::RunAfterFirstSceneLoad() {
    std::vector<std::pair<std::string, std::function<void()>>> methods;
    {
        std::lock_guard guard(R().lock);
        // The copy lets the methods run without the lock, so one that registers another does not
        // deadlock; the newcomer waits for the next run.
        methods = R().methods;
    }
    for (const auto& [name, method] : methods)
        if (method) detail::Lifecycle::Guard("Start-up method", name, method);
}

void RuntimeInitialize::ClearForTests() {
    std::lock_guard guard(R().lock);
    R().methods.clear();
}

}  // namespace eng
