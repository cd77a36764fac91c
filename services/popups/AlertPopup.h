#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/popups/NavigationItem.h"

namespace bm {

// A popup with a title, a message and one accept button. Pressing it only runs the caller's
// callback; closing the popup is the callback's job.
class AlertPopup : public NavigationItem {
public:
    eng::Ref<eng::Button> _acceptButton;
    eng::Ref<eng::Text> _title;
    eng::Ref<eng::Text> _message;
    eng::Ref<eng::Text> _acceptTitle;

    eng::Text* title() const { return _title.Get(); }
    eng::Text* message() const { return _message.Get(); }
    eng::Text* acceptTitle() const { return _acceptTitle.Get(); }

    void SetOnAccept(OpenCloseEvent callback) { _onAcceptButton = std::move(callback); }
    void OnAcceptButton();

protected:
    void Start() override;   // binds the buttons

private:
    OpenCloseEvent _onAcceptButton;
};

// An alert with a second, cancel button.
class ConfirmationPopup : public AlertPopup {
public:
    eng::Ref<eng::Button> _cancelButton;
    eng::Ref<eng::Text> _cancelTitle;

    eng::Text* cancelTitle() const { return _cancelTitle.Get(); }
    void SetOnCancel(OpenCloseEvent callback) { _onCancelButton = std::move(callback); }
    void OnCancelButton();

protected:
    void Start() override;

private:
    OpenCloseEvent _onCancelButton;
};

}  // namespace bm
