/*
 * Builds an age from button values, refreshing the label and accept button after each, and stores
 * it on accept.
 */
#include "online/privacy/AgeGate.h"

#include <algorithm>
#include <string>

#include "online/CCPA.h"
#include "online/privacy/AgeEntry.h"
#include "online/privacy/AgeGateNumpad.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace bm {

// From the initial 0 the erase value gives 0 / 10 = 0: placeholder shown, accept button hidden.
void AgeGate::Awake() { SetAgeButton(-1); }

void AgeGate::SetAgeButton(int value) {
    ageInt = ApplyAgeEntry(ageInt, value);
    if (ageTxt) ageTxt->text = ageInt <= 0 ? AgeGateNumpad::NoAgeText : std::to_string(ageInt);
    if (okButton) okButton->SetActive(ageInt > 0);
}

// The tracking limit tests the typed age; clamping affects only what is stored, so 80 becomes 65.
void AgeGate::SetAge() {
    if (ageInt < CCPA::AdultAge) eng::EngineAnalytics::SetLimitUserTracking(true);
    eng::PlayerPrefs::SetInt(CCPA::PlayerAgeKey, std::clamp(ageInt, CCPA::MinStoredAge, CCPA::MaxStoredAge));
    gameObject()->SetActive(false);
}

}  // namespace bm
