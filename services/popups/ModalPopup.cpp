/*
 * Plays a sound as a modal popup is enabled and as it closes, and forwards button presses to the
 * callbacks set at that moment. Start binds the buttons; the closable variant binds its own, then
 * calls the base for the accept button. Its close presses also pass a time guard.
 */
#include "services/popups/ModalPopup.h"

#include "platform/core/Log.h"
#include "services/popups/ButtonBinding.h"
#include "platform/engine/Time.h"
#include "services/Quarn.h"
#include "services/audio/ToolAudioManager.h"

namespace bm {
namespace {

// Without an audio manager the popup simply stays silent.
void PlaySound(const std::string& name) {
    if (name.empty()) return;
    if (ToolAudioManager* audio = Quarn::AudioManager()) audio->PlaySoundOneShotByName(name, true);
}


}  // namespace

eng::Text* ModalPopup::title() const {
    if (!_title) eng::Log::Warning("Title text not set, but its trying to access it!", gameObject()->name);
    return _title.Get();
}

eng::Text* ModalPopup::message() const {
    if (!_message) eng::Log::Warning("Message text not set, but its trying to access it!", gameObject()->name);
    return _message.Get();
}

void ModalPopup::OnEnable() {
    NavigationItem::OnEnable();
    PlaySound(openSFX);
}

void ModalPopup::OnDisable() { OnPopupDisabled(); }

void ModalPopup::Close() {
    NavigationItem::Close();
    PlaySound(closeSFX);
}

void ModalPopup::Start() {
    if (_acceptButton) BindClick<ModalPopup, &ModalPopup::OnAcceptButton>(*_acceptButton, this);
}

void ModalPopup::OnAcceptButton() {
    if (_onAcceptButton) _onAcceptButton();
}

void ModalWithClosePopup::Start() {
    if (_closeButton) BindClick<ModalWithClosePopup, &ModalWithClosePopup::OnCloseButton>(*_closeButton, this);
    ModalPopup::Start();
}

void ModalWithClosePopup::OnCloseButton() {
    // After a press accepted at 2.0 s, one at 2.2 s is dropped and one at 2.3 s passes. The start
    // value of -1 lets a press at time 0 through, as the difference is then 1.
    const float now = eng::Time::TimeSinceLevelLoad();
    // A millisecond of slack: frame times summed in floating point land a hair short of 0.3 s.
    if (now - waitToClose < CloseGuardSeconds - 0.001f) return;
    waitToClose = now;
    if (_onCloseButton) _onCloseButton();
}

}  // namespace bm
