/*
 * Hides the button on Awake unless consent is Obtained by then; nothing here shows it again later.
 */
#include "online/privacy/ConsentSettings.h"

#include "online/consent/ConsentForm.h"

namespace bm {

void ConsentSettings::Awake() {
    if (ConsentForm::Status() != eng::ConsentStatus::Obtained && button) button->SetActive(false);
}

void ConsentSettings::OpenConsentSettings() { ConsentForm::ShowPrivacyOptions(); }

}  // namespace bm
