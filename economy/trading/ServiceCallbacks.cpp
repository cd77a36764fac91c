/*
 * Keeps one process-wide list of modules, each holding callbacks by class name, and looks a
 * callback up by module first and class second. Register adds or replaces an entry; the lookups
 * return pointers into the list, or nullptr for an unknown name. Those pointers hold only until a
 * later Register or ResetForTests changes the vectors.
 */
#include "economy/trading/ServiceCallbacks.h"
#include "platform/core/ProcessState.h"

#include <algorithm>

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::ServiceCallbacks", [] { bm::ServiceCallbacks::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

// Built on first use, so a Register call from another file's static initializer works in whatever
// order the files are initialized.
std::vector<ServiceCallbacks::CodeModule>& Modules() {
    static std::vector<ServiceCallbacks::CodeModule> modules;
    return modules;
}

}  // namespace

const ServiceCallbacks::Callback* ServiceCallbacks::CodeModule::Find(std::string_view className) const {
    for (const auto& [name, callback] : classes)
        if (name == className) return &callback;
    return nullptr;
}

void ServiceCallbacks::Register(const std::string& assembly, const std::string& className, Callback callback) {
    auto& modules = Modules();
    auto module = std::find_if(modules.begin(), modules.end(), [&](const CodeModule& m) { return m.name == assembly; });
    if (module == modules.end()) {
        modules.push_back({assembly, {}});
        // push_back may move the storage and invalidate the old iterator, so it is taken again.
        module = modules.end() - 1;
    }
    for (auto& entry : module->classes) {
        // Registering a pair again replaces its callback, so a class name occurs once per module.
        if (entry.first == className) {
            entry.second = std::move(callback);
            return;
        }
    }
    module->classes.emplace_back(className, std::move(callback));
}

const ServiceCallbacks::CodeModule* ServiceCallbacks::Module(std::string_view assembly) {
    for (const CodeModule& module : Modules())
        if (module.name == assembly) return &module;
    return nullptr;
}

const ServiceCallbacks::Callback* ServiceCallbacks::Find(std::string_view assembly, std::string_view className) {
    const CodeModule* module = Module(assembly);
    return module != nullptr ? module->Find(className) : nullptr;
}

void ServiceCallbacks::ResetForTests() { Modules().clear(); }

}  // namespace bm
