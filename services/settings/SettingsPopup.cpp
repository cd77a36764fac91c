/*
 * Connects the settings popup's controls to stored preferences, audio, localisation and the
 * privacy forms. Volumes are kept as slider values under the track group's name and converted to
 * decibels on their way to the audio manager. Awake settles which privacy buttons show, while
 * OnEnable rereads the volumes every time the popup is enabled. Services are looked up at each
 * use, and a missing one makes its action a no-op.
 */
#include "services/settings/SettingsPopup.h"

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/ConsentManagement.h"
#include "services/Quarn.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/ToolAudioManager.h"
#include "services/localization/Localization.h"
#include "services/popups/PopupNavigationController.h"

namespace bm {
namespace {

// A function-local static is built on first use, so the prompt can be set before any popup exists.
// All settings popups share it.
std::function<void()>& SaleOfDataPrompt() {
    static std::function<void()> prompt;
    return prompt;
}

void StoreAndApply(ACollectionGroup group, float value) {
    // Stored before the audio manager is looked up, so the choice is kept even when there is none
    // to apply it.
    eng::PlayerPrefs::SetFloat(ToString(group), value);
    if (ToolAudioManager* audio = Quarn::AudioManager())
        audio->SetVolumeLevelForTrack(group, ToolAudioManager::ToDecibels(value), 0.f);
}

float StoredVolume(ACollectionGroup group) { return eng::PlayerPrefs::GetFloat(ToString(group), 1.f); }

}  // namespace

void SettingsPopup::SetSaleOfDataPrompt(std::function<void()> prompt) { SaleOfDataPrompt() = std::move(prompt); }

bool SettingsPopup::ShowsSaleOfDataButton() {
    const std::string currency = eng::PlayerPrefs::GetString(CurrencyCodeKey, "nan");
    // "nan" is also the default when no currency code is stored, so an unknown currency counts as
    // in the region. "EUR" with the QA flag at 0 gives false, and a minor gets false even with
    // "USD".
    const bool region = eng::PlayerPrefs::GetInt(QAPlayingKey, 0) == 1 || currency == "USD" || currency == "nan";
    return region && !PrivacyFlags::IsMinor();
}

void SettingsPopup::Awake() {
    ModalWithClosePopup::Awake();
    eng::Log::Info(eng::PlayerPrefs::GetString(CurrencyCodeKey, "nan"), gameObject()->name);
    // Consent options are offered just to a player whose consent was already obtained; any other
    // status hides the button.
    if (buttonGDPR && eng::ConsentManagement::Status() != eng::ConsentStatus::Obtained) {
        buttonGDPR->SetActive(false);
        eng::Log::Info("turnOff GDPR Button", gameObject()->name);
    }
    // This can turn the button on but not off, so the template must keep it inactive by default.
    if (buttonCCPA && ShowsSaleOfDataButton()) buttonCCPA->SetActive(true);
}

void SettingsPopup::OnEnable() {
    ModalWithClosePopup::OnEnable();
    if (sfxSlider) sfxSlider->SetValue(StoredVolume(ACollectionGroup::SFX));
    if (musicSlider) musicSlider->SetValue(StoredVolume(ACollectionGroup::MUSIC));
}

void SettingsPopup::Present() {
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->PresentNavigationItem(this);
    if (Localization* localization = Localization::Instance()) languageSelect = localization->SelectedLanguage();
}

void SettingsPopup::ChangeLanguage(int index) {
    // Accepts the indices 0, 1 and 2; anything else leaves the language as it is.
    if (index < 0 || index > 2) return;
    if (Localization* localization = Localization::Instance()) localization->SelectLanguage(index);
}

void SettingsPopup::SetSFXValue(float value) { StoreAndApply(ACollectionGroup::SFX, value); }

void SettingsPopup::SetMusicValue(float value) { StoreAndApply(ACollectionGroup::MUSIC, value); }

void SettingsPopup::OpenConsentSettings_GDPR() { eng::ConsentManagement::ShowPrivacyOptionsForm([](eng::ConsentStatus) {}); }

void SettingsPopup::PrivacySettings_CCPA() {
    // Does nothing until SetSaleOfDataPrompt has supplied a prompt.
    if (SaleOfDataPrompt()) SaleOfDataPrompt()();
}

void SettingsPopup::OpenSafePasswordPopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups == nullptr) return;
    if (ModalPopup* popup = popups->GetPopup<ModalPopup>(SafePasswordsPopupName)) popups->PresentNavigationItem(popup);
}

}  // namespace bm
