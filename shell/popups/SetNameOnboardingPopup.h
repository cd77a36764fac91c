#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "shell/popups/ProjectPopup.h"

namespace bm {

// Lets the player name the partner: during onboarding and later from the HUD. The music is ducked
// while it shows; closing it stores the typed name (see PartnerName), "Partner" for a blank one.
class SetNameOnboardingPopup : public ProjectPopup {
public:
    static constexpr const char* PopupName = "SetNameOnboardingPopup";

    std::string partnerNameSaveManagerVar;
    eng::Ref<eng::InputField> input;
    eng::Ref<eng::GameObject> subtitle;
    std::string partnerName;

    void Present() override;
    void OnOpenAnimationEnds() override;
    void OnChangeText(const std::string& text) { partnerName = text; }
    void Close() override;
    void DisableSubtitle();

protected:
    void Start() override;

private:
    eng::Subscription inputChanges;
};

// The onboarding's welcome message.
class WelcomeMessagePopup : public ProjectPopup {
public:
    static constexpr const char* PopupName = "WelcomeMessagePopup";
};

}  // namespace bm
