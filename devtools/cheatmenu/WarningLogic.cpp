/*
 * Fills, shows and hides a notice panel whose button listeners last for one showing. A caller sets
 * the texts and callbacks first, then calls ShowWarning, which adds a closing listener behind
 * them. SetCallBacks empties both buttons before adding, so calling it after ShowWarning would
 * drop that closing listener. Closing empties them again, so nothing carries over to the next
 * notice.
 */
#include "devtools/cheatmenu/WarningLogic.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace bm {
namespace {

void SetOption(eng::Button* button, const std::string& caption) {
    if (button == nullptr) return;
    button->gameObject()->SetActive(!caption.empty());
    if (caption.empty()) return;
    if (eng::GameObject* label = button->gameObject()->GetChild(0))
        if (eng::Text* text = label->GetComponent<eng::Text>()) text->SetText(caption);
}

}  // namespace

void WarningLogic::SetTexts(const std::string& messageText, const std::string& option1, const std::string& option2) {
    if (message) message->SetText(messageText);
    SetOption(yes.Get(), option1);
    SetOption(no.Get(), option2);
}

void WarningLogic::ShowWarning() {
    // The listeners hold a Ref and test it, so a click that comes after the panel is gone does
    // nothing.
    const eng::Ref<WarningLogic> self(this);
    for (eng::Button* button : {yes.Get(), no.Get()})
        if (button != nullptr)
            button->onClick.Add([self] {
                if (self) self->CloseWarning();
            });
    gameObject()->SetActive(true);
}

void WarningLogic::CloseWarning() {
    gameObject()->SetActive(false);
    if (yes) yes->onClick.Clear();
    if (no) no->onClick.Clear();
}

void WarningLogic::SetCallBacks(std::function<void()> yesAction, std::function<void()> noAction) {
    if (yes) yes->onClick.Clear();
    if (no) no->onClick.Clear();
    if (yes && yesAction) yes->onClick.Add(std::move(yesAction));
    if (no && noAction) no->onClick.Add(std::move(noAction));
}

bool WarningLogic::Showing() const { return gameObject()->ActiveSelf(); }

}  // namespace bm
