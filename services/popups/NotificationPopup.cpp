/*
 * Fills in the message and icon of a notification and then, by its open mode, may reveal the
 * accept button after a wait or tell the caller's handler that the wait is over. Nothing here
 * closes the popup; that is left to the handler.
 */
#include "services/popups/NotificationPopup.h"

namespace bm {

void NotificationPopup::ShowAccept(bool shown) {
    if (_acceptButton) _acceptButton->gameObject()->SetActive(shown);
}

void NotificationPopup::Configure(const NotificationData& data) {
    if (eng::Text* label = message()) {
        label->text = data.localizedText;
        label->richText = true;
    }
    if (iconRenderer) {
        iconRenderer->sprite = data.icon;
        iconRenderer->gameObject()->SetActive(!data.icon.empty());
    }
    // Kept in a field because FinishAfter needs it after the wait, when data may be gone.
    callerCommand = data.command;
    switch (data.openMode) {
        case StoryAlertOpenMode::waitToCloseByUserInput:
            ShowAccept(false);
            StartRoutine(ShowAcceptAfter(data.waitTime));
            break;
        case StoryAlertOpenMode::waitToAutoClose:
            ShowAccept(false);
            StartRoutine(FinishAfter(data.waitTime));
            break;
        // Neither mode starts a timer or touches the accept button.
        case StoryAlertOpenMode::wait:
        case StoryAlertOpenMode::close:
            break;
    }
}

eng::Routine NotificationPopup::ShowAcceptAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    ShowAccept(true);
}

eng::Routine NotificationPopup::FinishAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    if (callerCommand != nullptr) callerCommand->OnPopupFinish();
}

}  // namespace bm
