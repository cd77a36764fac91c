/*
 * Keeps a mutex-guarded list of named reset functions and runs a copy of it in reverse order. The
 * list is a function-local static, so source files can register during static initialisation in
 * whatever order they start.
 */
#include "platform/core/ProcessState.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace eng {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, void (*)()>> resets;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool ProcessState::AddReset(std::string_view name, void (*reset)()) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Only names are compared: a second function under a known name is dropped, as is a null one,
    // and the answer is still true.
    const bool known = std::any_of(r.resets.begin(), r.resets.end(), [&](const auto& entry) { return entry.first == name; });
    if (!known && reset != nullptr) r.resets.emplace_back(std::string(name), reset);
    return true;
}

void ProcessState::ResetAll() {
    std::vector<std::pair<std::string, void (*)()>> resets;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        resets = r.resets;
    }
    // Outside the lock: a reset may touch state whose keeper registers only now.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) it->second();
}

std::vector<std::string> ProcessState::Names() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& entry : r.resets) names.push_back(entry.first);
    return names;
}

}  // namespace eng
