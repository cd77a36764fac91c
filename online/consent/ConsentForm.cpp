/*
 * Turns the consent platform's callback into a routine, so that a start-up sequence can wait for
 * the answer before it goes on.
 */
#include "online/consent/ConsentForm.h"

#include <memory>

#include "online/CCPA.h"
#include "platform/core/Log.h"

namespace bm {

eng::ConsentStatus ConsentForm::Status() { return eng::ConsentManagement::Status(); }

eng::Routine ConsentForm::ShowIfRequired() {
    if (CCPA::isMinor()) co_return;
    eng::ConsentManagement::SetDebugMode(false);
    // Shared with the platform's answer, which may come after this routine was stopped.
    auto answered = std::make_shared<bool>(false);
    eng::ConsentManagement::LoadAndShowConsentFormIfRequired([answered](eng::ConsentStatus status) {
        eng::Log::Info(std::string("Consent status: ") + eng::ToString(status));
        *answered = true;
    });
    auto done = [answered] { return *answered; };
    // There is no time limit: the routine waits until the callback has set the flag, which it does
    // for whatever status arrives.
    co_await eng::WaitUntil{done};
}

void ConsentForm::ShowPrivacyOptions() { eng::ConsentManagement::ShowPrivacyOptionsForm(nullptr); }

}  // namespace bm
