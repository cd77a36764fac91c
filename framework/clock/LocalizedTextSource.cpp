/*
 * Holds the one registered text source for the process and answers lookups through it, with a lock
 * guarding replacement against lookups on other threads.
 */
#include "framework/clock/LocalizedTextSource.h"
#include "platform/core/ProcessState.h"

#include <mutex>
#include <utility>

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::LocalizedTextSource", [] { bm::LocalizedTextSource::Register(nullptr); });

}  // namespace

namespace bm {

namespace {

struct Registry {
    std::mutex lock;
    std::shared_ptr<const LocalizedTextSource> source;
};

// Built on first use, so it is ready even for calls made during static initialisation.
Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

void LocalizedTextSource::Register(std::shared_ptr<const LocalizedTextSource> source) {
    std::lock_guard<std::mutex> guard(R().lock);
    R().source = std::move(source);
}

std::string LocalizedTextSource::Text(std::string_view key) {
    std::shared_ptr<const LocalizedTextSource> source;
    {
        std::lock_guard<std::mutex> guard(R().lock);
        // The copy keeps the source alive if another thread replaces it, and lets Get run outside
        // the lock, where it may call Text itself without deadlock.
        source = R().source;
    }
    if (!source) return "[" + std::string(key) + "]";
    return source->Get(key);
}

}  // namespace bm
