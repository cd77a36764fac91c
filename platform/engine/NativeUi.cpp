/*
 * Keeps the process's current native interface and implements the headless one, which records
 * requests instead of showing them. A dialog is both logged in the call history and kept open
 * until Press takes it off and delivers the answer through its callback. Each headless interface
 * guards its lists with its own mutex, while a separate one guards the choice of interface.
 */
#include "platform/engine/NativeUi.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Engine.h"

namespace eng {

void HeadlessNativeUi::Toast(std::string_view text, bool longDuration) {
    {
        std::lock_guard lock(mutex);
        NativeUiCall call;
        call.kind = NativeUiCall::Kind::Toast;
        call.text = std::string(text);
        call.longDuration = longDuration;
        calls.push_back(std::move(call));
    }
    Log::Info("Toast: " + std::string(text));
}

void HeadlessNativeUi::Dialog(DialogSpec spec, DialogCallback onButton) {
    // Built before the spec is moved into the open list below, which would leave its strings
    // unspecified.
    const std::string line = "Dialog: " + spec.title + " | " + spec.message;
    {
        std::lock_guard lock(mutex);
        NativeUiCall call;
        call.kind = NativeUiCall::Kind::Dialog;
        call.dialog = spec;
        calls.push_back(std::move(call));
        open.push_back({std::move(spec), std::move(onButton)});
    }
    Log::Info(line);
}

std::vector<NativeUiCall> HeadlessNativeUi::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::vector<DialogSpec> HeadlessNativeUi::OpenDialogs() const {
    std::lock_guard lock(mutex);
    std::vector<DialogSpec> out;
    out.reserve(open.size());
    for (const OpenDialog& d : open) out.push_back(d.spec);
    return out;
}

bool HeadlessNativeUi::Press(int button) {
    DialogCallback callback;
    {
        std::lock_guard lock(mutex);
        // With two buttons, 0 and 1 are accepted and 2 is refused. A dialog without buttons can't
        // be pressed, and it blocks those beneath it.
        if (open.empty() || button < 0 || button >= static_cast<int>(open.back().spec.buttons.size())) return false;
        // The callback is taken out under the lock but run after it is released, so it may itself
        // open a dialog or press a button without deadlocking on this non-recursive mutex.
        callback = std::move(open.back().onButton);
        open.pop_back();
    }
    // A dialog opened without a callback still closes and counts as pressed.
    if (!callback) return true;
    // A phone answers its dialogs on the main thread, between frames.
    if (Engine* engine = Engine::Current()) engine->PostToMainThread([callback, button] { callback(button); });
    else callback(button);
    return true;
}

namespace {

struct UiState {
    std::mutex mutex;
    std::shared_ptr<INativeUi> current;
};

UiState& State() {
    // Constructed on the first call, so code that runs during static initialization can use it
    // whatever the order of the source files.
    static UiState state;
    return state;
}

// Tests start from the state a new process has: the headless dialogs, made at first use.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::NativeUi", [] {
    std::lock_guard lock(State().mutex);
    State().current.reset();
});

}  // namespace

std::shared_ptr<INativeUi> NativeUi::Current() {
    std::lock_guard lock(State().mutex);
    if (!State().current) State().current = std::make_shared<HeadlessNativeUi>();
    // The caller shares ownership, so an interface it holds stays valid after Set replaces it.
    return State().current;
}

void NativeUi::Set(std::shared_ptr<INativeUi> ui) {
    std::lock_guard lock(State().mutex);
    State().current = ui ? std::move(ui) : std::make_shared<HeadlessNativeUi>();
}

}  // namespace eng
