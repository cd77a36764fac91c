/*
 * Turns a slider position into an age, shows it and stores it on acceptance. Start subscribes
 * SetAgeText to the slider; it keeps ageInt current, and SetAge later reads that value rather than
 * the slider.
 */
#include "services/splash/AgeGate.h"

#include <algorithm>
#include <string>

#include "framework/utils/AnalyticsEvents.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "services/splash/SplashScreenController.h"

namespace bm::Settings {
namespace {

constexpr int kMinAge = 1;
constexpr int kMaxAge = 65;
constexpr int kAdultAge = 16;

}  // namespace

void AgeGate::Start() {
    const Localization* localization = Localization::Instance();
    if (tos && localization != nullptr && localization->SelectedLanguageIndex() == TermsLanguageIndex) tos->SetActive(true);
    if (ageSlider) {
        const eng::Ref<AgeGate> self(this);
        ageSlider->onValueChanged.Add([self](float) {
            if (self) self->SetAgeText();
        });
    }
}

void AgeGate::SetAgeText() {
    // The cast drops the fraction, so 15.9 counts as 15. Without a slider the age is 0, which
    // reads as not chosen and hides the OK button.
    ageInt = ageSlider ? static_cast<int>(ageSlider->value()) : 0;
    if (ageTxt) ageTxt->text = ageInt == kMaxAge ? "65+" : (ageInt <= 0 ? "- -" : std::to_string(ageInt));
    if (okButton) okButton->SetActive(ageInt != 0);
}

void AgeGate::SetAge() {
    // Keeps the stored age in range even when none was chosen: 0 is stored as 1.
    const int age = std::clamp(ageInt, kMinAge, kMaxAge);
    eng::PlayerPrefs::SetInt(SplashScreenController::PlayerAgeKey, age);
    // Tests the unclamped age: 16 turns collection on, while 15 leaves the setting untouched.
    if (ageInt >= kAdultAge) eng::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    // The analytics front sends nothing for a minor.
    AnalyticsEvents::SendEvent("AgeGate_Set", {{"age", age}});
}

}  // namespace bm::Settings
