/*
 * Fills the settings popup and its language selector from a template and passes the player's
 * choices on to the sound, language, consent and popup services. RegisterSettingsPopupTypes hands
 * both reader functions to the template system; they look up the controls and add the handlers
 * that call the popup's methods. Awake decides on the privacy buttons, OnEnable shows the volumes
 * and Present the language. When the sound, language or popup service is absent, the action that
 * needs it does nothing.
 */
#include "shell/settings/SettingsPopup.h"

#include "framework/ui/QuarnControls.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "platform/services/ConsentManagement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/popups/ButtonBinding.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/popups/ShellPopupTypes.h"

namespace bm {
namespace {

// One prompt shared by all settings popups. Being a function-local static, it is built on first
// use, so it can be set before any popup exists.
std::function<void()>& SaleOfDataPrompt() {
    static std::function<void()> prompt;
    return prompt;
}

}  // namespace

void SettingsPopup::SetSaleOfDataPrompt(std::function<void()> prompt) { SaleOfDataPrompt() = std::move(prompt); }

bool SettingsPopup::ShowsSaleOfDataButton() {
    const std::string currency = eng::PlayerPrefs::GetString(CurrencyCodeKey, "nan");
    // "nan" is also the fallback when no currency was saved, so an unknown country counts as
    // inside the region. With "EUR" the result is false, unless the tester flag is 1.
    const bool region = eng::PlayerPrefs::GetInt(QAPlayingKey, 0) == 1 || currency == "USD" || currency == "nan";
    // The minor check comes last and overrides the rest: a minor with "USD", or on a tester's
    // device, still gets false.
    return region && !PrivacyFlags::IsMinor();
}

void SettingsPopup::Awake() {
    ProjectPopup::Awake();
    eng::Log::Info(eng::PlayerPrefs::GetString(CurrencyCodeKey, "nan"), gameObject()->name);
    if (buttonGDPR && eng::ConsentManagement::Status() != eng::ConsentStatus::Obtained) {
        buttonGDPR->SetActive(false);
        eng::Log::Info("turnOff GDPR Button", gameObject()->name);
    }
    // This button is only ever turned on here, so for other players it keeps the state the
    // template gave it.
    if (buttonCCPA && ShowsSaleOfDataButton()) buttonCCPA->SetActive(true);
}

void SettingsPopup::OnEnable() {
    ProjectPopup::OnEnable();
    // Showing the stored volumes stores nothing.
    ProjectAudioManager* cues = Cues();
    if (cues == nullptr) return;
    // A notifying change would run the handler added in ReadSettingsPopup and save the value just
    // read.
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(cues->GetSFXValue());
    if (musicSlider) musicSlider->SetValueWithoutNotify(cues->GetMusicValue());
}

void SettingsPopup::Present() {
    ProjectPopup::Present();
    Localization* localization = Localization::Instance();
    QuarnSelect* select = languageSelect.Get();
    if (localization == nullptr || select == nullptr) return;
    const int selected = localization->SelectedLanguage();
    // The stored language may lie outside the options this template has; the selector then keeps
    // its own index.
    if (selected >= 0 && selected < static_cast<int>(select->options.size())) select->SetValue(selected);
}

void SettingsPopup::ChangeLanguage(int index) {
    // Accepts 0, 1 and 2 only. A fourth option in the template has no effect until this bound is
    // raised too.
    if (index < 0 || index > 2) return;
    if (Localization* localization = Localization::Instance()) localization->SelectLanguage(index);
}

void SettingsPopup::SetSFXValue(float value) {
    if (ProjectAudioManager* cues = Cues()) cues->SaveSFXValue(value);
}

void SettingsPopup::SetMusicValue(float value) {
    if (ProjectAudioManager* cues = Cues()) cues->SaveMusicValue(value);
}

// The status the form reports is ignored, so the button stays as Awake left it.
void SettingsPopup::OpenConsentSettings_GDPR() { eng::ConsentManagement::ShowPrivacyOptionsForm([](eng::ConsentStatus) {}); }

void SettingsPopup::PrivacySettings_CCPA() {
    // Calling an empty std::function throws, so without a prompt the click does nothing.
    if (SaleOfDataPrompt()) SaleOfDataPrompt()();
}

void SettingsPopup::OpenSafePasswordPopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups == nullptr) return;
    if (ProjectPopup* popup = popups->GetPopup<ProjectPopup>(SafePasswordsPopupName)) popup->Present();
}

namespace {

// The button at the template's path bound to an operation, as the designers bind it.
template <class C, void (C::*Operation)()>
void BindButton(const eng::TemplateValues& v, std::string_view key, C& target) {
    // A template without this object, or with an object that has no button, simply leaves the
    // operation unbound.
    eng::GameObject* object = v.Object(key);
    if (eng::Button* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr)
        BindClick<C, Operation>(*button, &target);
}

void ReadSettingsPopup(SettingsPopup& p, const eng::TemplateValues& v) {
    ReadProjectPopup(p, v);
    p.sfxSlider = v.Find<eng::Slider>("sfxSlider");
    p.musicSlider = v.Find<eng::Slider>("musicSlider");
    p.languageSelect = v.Find<QuarnSelect>("languageSelect");
    p.buttonGDPR = v.Object("buttonGDPR");
    p.buttonCCPA = v.Object("buttonCCPA");
    // The handlers are stored in the controls, so they hold a Ref and test it: a change raised
    // after the popup is gone is dropped.
    const eng::Ref<SettingsPopup> self(&p);
    if (p.sfxSlider) p.sfxSlider->onValueChanged.Add([self](float value) { if (self) self->SetSFXValue(value); });
    if (p.musicSlider) p.musicSlider->onValueChanged.Add([self](float value) { if (self) self->SetMusicValue(value); });
    if (p.languageSelect) p.languageSelect->onChange.Add([self](int index) { if (self) self->ChangeLanguage(index); });
    BindButton<SettingsPopup, &SettingsPopup::OpenConsentSettings_GDPR>(v, "buttonGDPR", p);
    BindButton<SettingsPopup, &SettingsPopup::PrivacySettings_CCPA>(v, "buttonCCPA", p);
    BindButton<SettingsPopup, &SettingsPopup::OpenSafePasswordPopup>(v, "codesButton", p);
}

void ReadQuarnSelect(QuarnSelect& s, const eng::TemplateValues& v) {
    s.label = v.Find<eng::Text>("label");
    v.Read("options", s.options);
    v.Read("index", s.index);
    // The arrows on either side of the label step through the options.
    BindButton<QuarnSelect, &QuarnSelect::Previous>(v, "previousButton", s);
    BindButton<QuarnSelect, &QuarnSelect::Next>(v, "nextButton", s);
}

}  // namespace

// The names must match the type names used in the templates; the readers are private to this file
// and reachable only through this registration.
void RegisterSettingsPopupTypes() {
    eng::TemplateTypes::Register<SettingsPopup>("SettingsPopup", ReadSettingsPopup);
    eng::TemplateTypes::Register<QuarnSelect>("QuarnSelect", ReadQuarnSelect);
}

}  // namespace bm
