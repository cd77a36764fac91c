#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Process-wide state (caches, stand-in services, loaded records, flags of a run) can be put back as
// a new process has it. Each keeper registers its reset where it is defined; a test program resets
// everything before each test, so no test sees what an earlier one left and none needs a process of
// its own. Code registries (component and record types) are not state and are not reset. Thread-safe.
class ProcessState {
public:
    // Adds `reset` under `name` and answers true, so a source file can register at its start:
    // `[[maybe_unused]] const bool reset = eng::ProcessState::AddReset("Resources", [] { ... });`
    // A name added again keeps its first reset.
    static bool AddReset(std::string_view name, void (*reset)());
    // Every registered reset, the last registered first (later layers before what they stand on).
    static void ResetAll();
    static std::vector<std::string> Names();
};

}  // namespace eng
