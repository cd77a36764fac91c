#pragma once
#include "platform/engine/Routine.h"
#include "platform/services/ConsentManagement.h"

namespace bm {

// The game's side of the consent-management platform: the start-up consent step and the
// privacy-options form of the settings.
class ConsentForm {
public:
    static eng::ConsentStatus Status();

    // The start-up step: debug mode off, then the consent form when the platform needs one; the
    // routine ends when the platform has answered (at once for a minor, who is never asked).
    static eng::Routine ShowIfRequired();

    static void ShowPrivacyOptions();
};

}  // namespace bm
