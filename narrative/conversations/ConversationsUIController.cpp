/*
 * Switches the scene's buttons and log in pairs and writes its two labels. Each access resolves
 * its reference first, so a missing widget is skipped silently.
 */
#include "narrative/conversations/ConversationsUIController.h"

#include "framework/ui/QuarnDisplay.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

void Show(const eng::Ref<QuarnDisplay>& display, bool on) {
    if (QuarnDisplay* d = display.Get()) {
        if (on) d->Show();
        else d->Hide();
    }
}

}  // namespace

void ConversationsUIController::ShowAll() {
    Show(backButton, true);
    Show(logButton, true);
}

void ConversationsUIController::HideAll() {
    Show(backButton, false);
    Show(logButton, false);
}

// The list and its background appear together. The buttons keep their state, so a caller that
// wants them hidden calls HideAll too.
void ConversationsUIController::ShowLog() {
    Show(logScroll, true);
    Show(logBackgroundDisplay, true);
}

void ConversationsUIController::HideLog() {
    Show(logScroll, false);
    Show(logBackgroundDisplay, false);
}

void ConversationsUIController::SetDayText(const std::string& text) {
    if (eng::Text* label = textDay.Get()) label->SetText(text);
}

void ConversationsUIController::SetConversationText(const std::string& text) {
    if (eng::Text* label = textConversation.Get()) label->SetText(text);
}

}  // namespace bm
