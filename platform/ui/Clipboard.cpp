/*
 * Keeps one text per process; writing, reading and the process reset each take the same mutex
 * first.
 */
#include "platform/ui/Clipboard.h"

#include <mutex>
#include <utility>

#include "platform/core/ProcessState.h"

namespace eng {
namespace {

struct ClipboardState {
    std::mutex mutex;
    std::string text;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// A new process starts with an empty clipboard.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::Clipboard", [] {
    std::lock_guard lock(State().mutex);
    State().text.clear();
});

}  // namespace

void Clipboard::SetText(std::string text) {
    std::lock_guard lock(State().mutex);
    State().text = std::move(text);
}

std::string Clipboard::Text() {
    // The copy is made under the lock, so a later SetText leaves the caller's text alone.
    std::lock_guard lock(State().mutex);
    return State().text;
}

}  // namespace eng
