/*
 * Runs a self-destroying message and a reusable confirmation panel. The message's setters bind the
 * accept button to one of two handlers, and both accepting and cancelling deactivate the object
 * and destroy it. Enabling and disabling the message switch the popup stack's back-key handling
 * off and on. The panel is just hidden, so it can be shown again.
 */
#include "services/settings/OutAppMessage.h"

#include "platform/engine/Input.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "services/popups/PopupNavigationController.h"

namespace bm {

void OutAppMessage::Awake() {
    // The handlers hold a checked reference, so a click that comes after the message is gone does
    // nothing.
    const eng::Ref<OutAppMessage> self(this);
    for (const eng::Ref<eng::Button>& button : closeButtons) {
        if (!button) continue;
        closeBindings.push_back(button->onClick.Subscribe([self] {
            if (self) self->OnCancel();
        }));
    }
}

void OutAppMessage::OnEnable() {
    // The sorting layer and order are set on each enable and override whatever the template's
    // canvas carries.
    if (auto* canvas = GetComponent<eng::Canvas>()) {
        canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->sortingLayerName = SortingLayer;
        canvas->sortingOrder = SortingOrder;
        canvas->planeDistance = 1.f;
    }
    PopupNavigationController::AllowBackButton = false;
}

void OutAppMessage::OnDisable() { PopupNavigationController::AllowBackButton = true; }

void OutAppMessage::Update() {
    if (eng::Input::GetBackKeyDown()) OnCancel();
}

// Leaves without running the callback, so the caller gets no signal of a refusal.
void OutAppMessage::OnCancel() {
    gameObject()->SetActive(false);
    PopupNavigationController::AllowBackButton = true;
    eng::Destroy(gameObject());
}

void OutAppMessage::BindAccept(void (OutAppMessage::*handler)()) {
    acceptBinding = {};
    if (!acceptButton) return;
    // Removes every listener on the button, including ones added elsewhere, so the chosen handler
    // is the one that answers.
    acceptButton->onClick.Clear();
    const eng::Ref<OutAppMessage> self(this);
    acceptBinding = acceptButton->onClick.Subscribe([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

void OutAppMessage::SetMessageSimple(const std::string& text, std::function<void()> onAccepted) {
    BindAccept(&OutAppMessage::OnAcceptSimple);
    callback = std::move(onAccepted);
    if (message) message->text = text;
}

void OutAppMessage::SetMessage(const std::string& text, const std::string& link, std::function<void()> onAccepted) {
    BindAccept(&OutAppMessage::OnAccept);
    callback = std::move(onAccepted);
    url = link;
    if (message) message->text = text;
}

void OutAppMessage::OnAcceptSimple() {
    const std::function<void()> accepted = callback;
    // The callback runs while the message is still active, and so before OnDisable gives the back
    // key back to the popup stack.
    if (accepted) accepted();
    gameObject()->SetActive(false);
    eng::Destroy(gameObject());
}

void OutAppMessage::OnAccept() {
    // The local copy lets the callback run last, after the message is hidden, the address opened
    // and the object's destruction requested.
    const std::function<void()> accepted = callback;
    gameObject()->SetActive(false);
    eng::UrlOpener::OpenURL(url);
    eng::Destroy(gameObject());
    if (accepted) accepted();
}

void OutOfAppPopup::Show(std::function<void()> onAccepted) {
    callback = std::move(onAccepted);
    if (panel) panel->SetActive(true);
}

void OutOfAppPopup::Accept() {
    if (callback) callback();
    if (panel) panel->SetActive(false);
}

void OutOfAppPopup::Cancel() {
    // The stored callback stays but is not run; the next Show replaces it.
    if (panel) panel->SetActive(false);
}

}  // namespace bm
