/*
 * Sends the player to a web page, with a confirmation step in between for minors. The minor flag
 * is read on every press, and both routes end in Go_to_website: directly, or from the callback
 * handed to the popup.
 */
#include "shell/popups/GoToURLMinorCheck.h"

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/popups/PopupNavigationController.h"
#include "services/settings/LinkOutOfGamePopup.h"

namespace bm {

void GoToURLMinorCheck::Go() {
    if (PrivacyFlags::IsMinor()) ShowOutAppPopup();
    else Go_to_website();
}

void GoToURLMinorCheck::ShowOutAppPopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    // With an empty route, an empty message key or no popup controller, GetPopup is not called and
    // the null result keeps the page closed.
    LinkOutOfGamePopup* confirm = !outAppPopupRoute.empty() && !outAppMessage.empty() && popups != nullptr
                                      ? popups->GetPopup<LinkOutOfGamePopup>(ConfirmationPopupName)
                                      : nullptr;
    if (confirm == nullptr) {
        // A young player never leaves the game without a confirmation.
        eng::Log::Warning("The web page needs the leave-the-game confirmation; nothing opened", gameObject()->name);
        return;
    }
    // Capturing a Ref lets the callback test whether this component still exists when the player
    // answers.
    const eng::Ref<GoToURLMinorCheck> self(this);
    confirm->SetMessageSimple(Localization::Get(outAppMessage), [self] {
        if (self) self->Go_to_website();
    });
    popups->PresentNavigationItem(confirm);
}

void GoToURLMinorCheck::Go_to_website() {
    eng::Log::Info("GO: " + url);
    eng::UrlOpener::OpenURL(url);
}

}  // namespace bm
