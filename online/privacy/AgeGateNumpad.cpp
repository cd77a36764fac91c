/*
 * Wires the pad's buttons on Awake and builds the age from their taps. A digit tap reads the
 * number from the button's label and goes through SetAgeButton, while a back tap shortens the
 * shown text and reads the age back from it. The label, ageInt and the accept button's state
 * therefore have to change together.
 */
#include "online/privacy/AgeGateNumpad.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "online/CCPA.h"
#include "online/privacy/AgeEntry.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

// The whole text as a number; -1 when it is not one.
int ParseDigits(const std::string& text) {
    // A partly numeric text such as "7a" stops before its end and gives -1, as do an empty text
    // and an overflowing number.
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

}  // namespace

void AgeGateNumpad::Awake() {
    ageInt = 0;
    // Digit 0 on age 0 leaves 0, which shows the placeholder and disables accept.
    SetAgeButton(0);
    const eng::Ref<AgeGateNumpad> self(this);
    for (const eng::Ref<eng::Button>& button : numPadButtons) {
        if (!button) continue;
        // Listeners already on the button are dropped, so one tap enters one digit.
        button->onClick.Clear();
        const eng::Ref<eng::Button> tapped = button;
        button->onClick.Add([self, tapped] {
            if (self && tapped) self->OnNumberTap(tapped.Get());
        });
    }
    if (backButton) {
        backButton->onClick.Clear();
        backButton->onClick.Add([self] {
            if (self) self->OnBackTap();
        });
    }
    if (okButton)
        okButton->onClick.Add([self] {
            if (self) self->OnAcceptTap();
        });
}

void AgeGateNumpad::OnNumberTap(eng::Button* button) {
    const eng::Text* label = button != nullptr ? button->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr;
    const int digit = label != nullptr ? ParseDigits(label->text) : -1;
    // A label such as "10" is refused here; a negative value passed on would act as an erase.
    if (digit < 0 || digit > 9) {
        eng::Log::Warning("Age gate button without a digit");
        return;
    }
    SetAgeButton(digit);
}

void AgeGateNumpad::SetAgeButton(int value) {
    ageInt = ApplyAgeEntry(ageInt, value);
    if (ageText) ageText->text = ageInt <= 0 ? NoAgeText : std::to_string(ageInt);
    if (okButton) okButton->interactable = ageInt > 0;
}

void AgeGateNumpad::OnBackTap() {
    // The placeholder is not a number, so it must not be shortened.
    if (!ageText || ageText->text.empty() || ageText->text == NoAgeText) return;
    ageText->text.pop_back();
    if (ageText->text.empty()) {
        if (okButton) okButton->interactable = false;
        ageInt = 0;
        ageText->text = NoAgeText;
        return;
    }
    // "42" becomes "4" and age 4; the lower bound turns an unreadable text's -1 into 0.
    ageInt = std::max(ParseDigits(ageText->text), 0);
}

void AgeGateNumpad::OnAcceptTap() {
    if (ageInt <= 0) return;   // the button is off then; a call from elsewhere stores no age of 0
    eng::Log::Info("AGE INT " + std::to_string(ageInt));
    // Stored as typed; every reader goes through CCPA::StoredAge, which keeps it within 1 to 65.
    eng::PlayerPrefs::SetInt(CCPA::PlayerAgeKey, ageInt);
    eng::GameObject* toHide = agegateUI ? agegateUI.Get() : gameObject();
    toHide->SetActive(false);
}

}  // namespace bm
