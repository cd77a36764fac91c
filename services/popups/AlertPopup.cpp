/*
 * Routes button clicks to callbacks read at click time, so they may be set or replaced after
 * Start; an empty one is skipped.
 */
#include "services/popups/AlertPopup.h"

#include "platform/core/Log.h"
#include "services/popups/ButtonBinding.h"

namespace bm {
void AlertPopup::Start() {
    if (_acceptButton) BindClick<AlertPopup, &AlertPopup::OnAcceptButton>(*_acceptButton, this);
    else eng::Log::Warning("No Accept button attached to " + gameObject()->name, gameObject()->name);
}

void AlertPopup::OnAcceptButton() {
    if (_onAcceptButton) _onAcceptButton();
}

void ConfirmationPopup::Start() {
    // The base call binds the accept button, which this override would otherwise leave dead.
    AlertPopup::Start();
    if (_cancelButton) BindClick<ConfirmationPopup, &ConfirmationPopup::OnCancelButton>(*_cancelButton, this);
}

void ConfirmationPopup::OnCancelButton() {
    if (_onCancelButton) _onCancelButton();
}

}  // namespace bm
