/*
 * Answers with the facts that were set, or else with facts read from the host. The host is asked
 * again at each such call instead of being cached. A set value replaces the whole record, so a
 * field the caller leaves out has the struct's default, not the host's.
 */
#include "platform/services/DeviceReport.h"
#include "platform/core/ProcessState.h"

#include <mutex>
#include <optional>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::DeviceReport", [] { eng::DeviceReport::ResetForTests(); });

}  // namespace

namespace eng {

namespace {

DeviceReport::Facts HostFacts() {
    DeviceReport::Facts facts;
    utsname name{};
    if (::uname(&name) == 0) {
        facts.model = std::string("Headless ") + name.machine;
        facts.operatingSystem = std::string(name.sysname) + " " + name.release;
    } else {
        facts.model = "Headless device";
        facts.operatingSystem = "Unknown";
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, which leaves the memory at 0. The product is taken in long
    // long to avoid overflow where long has 32 bits: 4194304 pages of 4096 bytes give 16384 MB.
    if (pages > 0 && pageSize > 0)
        facts.memoryMegabytes = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return facts;
}

struct State {
    std::mutex lock;
    std::optional<DeviceReport::Facts> set;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

DeviceReport::Facts DeviceReport::Current() {
    std::lock_guard<std::mutex> guard(S().lock);
    if (S().set) return *S().set;
    return HostFacts();
}

void DeviceReport::Set(Facts facts) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().set = std::move(facts);
}

void DeviceReport::ResetForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().set.reset();
}

}  // namespace eng
