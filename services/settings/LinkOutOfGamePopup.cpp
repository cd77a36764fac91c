/*
 * Fills the confirmation popup and runs its accept action. Each of the two message setters binds
 * the accept button to its own handler and stores the callback; the handler for a message with a
 * link opens the address before calling back. Both handlers finish in Unpresent.
 */
#include "services/settings/LinkOutOfGamePopup.h"

#include "platform/engine/Application.h"
#include "platform/services/UrlOpener.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"

namespace bm {

void LinkOutOfGamePopup::Bind(void (LinkOutOfGamePopup::*handler)()) {
    // Drops the previous subscription first, so a reused popup answers a press with one handler.
    acceptBinding = {};
    if (!_acceptButton) return;
    const eng::Ref<LinkOutOfGamePopup> self(this);
    acceptBinding = _acceptButton->onClick.Subscribe([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

void LinkOutOfGamePopup::SetMessageSimple(const std::string& message, std::function<void()> onAccepted) {
    Bind(&LinkOutOfGamePopup::OnAcceptSimple);
    callback = std::move(onAccepted);
    if (content) content->text = message;
}

void LinkOutOfGamePopup::SetMessage(const std::string& message, const std::string& link, std::function<void()> onAccepted) {
    Bind(&LinkOutOfGamePopup::OnAccept);
    callback = std::move(onAccepted);
    url = link;
    if (content) content->text = message;
}

void LinkOutOfGamePopup::Unpresent() {
    PopupNavigationController* popups = Quarn::PopUp();
    // The callback may already have closed this popup or presented another, so the pop happens
    // just when this one is still on top.
    if (popups != nullptr && popups->Top() == this) popups->PopPresentedNavigationItem();
}

void LinkOutOfGamePopup::OnAcceptSimple() {
    // Runs a copy, since the callback may set a new message here and replace the member during the
    // call.
    const std::function<void()> accepted = callback;
    if (accepted) accepted();
    Unpresent();
}

void LinkOutOfGamePopup::OnAccept() {
    eng::UrlOpener::OpenURL(url);
    const std::function<void()> accepted = callback;
    if (accepted) accepted();
    Unpresent();
}

void QuitPopup::Quit() { eng::Application::Quit(); }

void GoToWebsite::Go_to_website(const std::string& url) { eng::UrlOpener::OpenURL(url); }

}  // namespace bm
