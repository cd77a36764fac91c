#pragma once
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"
#include "shell/popups/ProjectPopup.h"

namespace bm {

class QuarnSelect;

// The settings popup: effects and music volumes through the game's sound cues, the language, the
// privacy buttons and the button to the code entry. The consent button shows only once consent was
// obtained; the sale-of-data button only for players who are not minors, in the United States or an
// unknown store country, or on a tester's device. It sits on the game popup base, so it lives with
// the game shell.
class SettingsPopup : public ProjectPopup {
public:
    static constexpr const char* PopupName = "SettingsPopup";
    static constexpr const char* CurrencyCodeKey = "CountryCurrencyCode";
    static constexpr const char* QAPlayingKey = "IsQAPlaying";
    static constexpr const char* SafePasswordsPopupName = "SafePasswordsPopup";

    eng::Ref<eng::Slider> sfxSlider;
    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<QuarnSelect> languageSelect;   // one option per language, in the localisation's order
    eng::Ref<eng::GameObject> buttonGDPR;
    eng::Ref<eng::GameObject> buttonCCPA;

    // Presents it and shows the selected language, raising no change.
    void Present() override;
    void ChangeLanguage(int index);
    void SetSFXValue(float value);
    void SetMusicValue(float value);
    void OpenConsentSettings_GDPR();
    void PrivacySettings_CCPA();
    void OpenSafePasswordPopup();

    // The native sale-of-data dialog lives with the developer tools, which set it at start-up.
    static void SetSaleOfDataPrompt(std::function<void()> prompt);
    // Whether the sale-of-data button is for this player.
    static bool ShowsSaleOfDataButton();

protected:
    void Awake() override;
    void OnEnable() override;
};

// Lets the popup templates name the settings popup and its language selector. Safe to call again.
void RegisterSettingsPopupTypes();

}  // namespace bm
