#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A native dialog: a title, a message and its buttons from left to right.
struct DialogSpec {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// Gets the index of the button that closed the dialog, on the main thread.
using DialogCallback = std::function<void(int button)>;

// What the phone itself shows above the game: toasts and dialogs.
class INativeUi {
public:
    virtual ~INativeUi() = default;
    virtual void Toast(std::string_view text, bool longDuration) = 0;
    virtual void Dialog(DialogSpec spec, DialogCallback onButton) = 0;
};

// One request made of the headless interface, in the order it came.
struct NativeUiCall {
    enum class Kind { Toast, Dialog };
    Kind kind = Kind::Toast;
    std::string text;            // the toast's text
    bool longDuration = false;   // the toast's length
    DialogSpec dialog;           // the dialog's texts
};

// Without a phone: every request is recorded and logged, and a test or a script presses a dialog's
// buttons. Thread-safe.
class HeadlessNativeUi : public INativeUi {
public:
    void Toast(std::string_view text, bool longDuration) override;
    void Dialog(DialogSpec spec, DialogCallback onButton) override;

    std::vector<NativeUiCall> Calls() const;
    std::vector<DialogSpec> OpenDialogs() const;   // not answered yet, oldest first

    // Presses a button of the newest open dialog, the one on top: the dialog closes and its callback
    // runs on the main thread, at the start of the next frame (at once when no engine runs).
    // False, and nothing happens, when no dialog is open or it has no such button.
    bool Press(int button);

private:
    struct OpenDialog {
        DialogSpec spec;
        DialogCallback onButton;
    };
    mutable std::mutex mutex;
    std::vector<NativeUiCall> calls;
    std::vector<OpenDialog> open;
};

// The native interface the game talks to; a headless one until another is set.
class NativeUi {
public:
    static std::shared_ptr<INativeUi> Current();
    static void Set(std::shared_ptr<INativeUi> ui);   // nullptr: a fresh headless one
};

}  // namespace eng
