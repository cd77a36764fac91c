/*
 * Forwards each handler to a CCPA opt-out setter; the flag is inverted, so enabling tracking
 * passes false.
 */
#include "online/privacy/SetPrivacyPreferences.h"

#include "online/CCPA.h"

namespace bm {

void SetPrivacyPreferences::EnableGDPRTracking() { CCPA::GDPROptOut(false); }
void SetPrivacyPreferences::DisableGDPRTracking() { CCPA::GDPROptOut(true); }
void SetPrivacyPreferences::EnableCCPATracking() { CCPA::CCPAOptOut(false); }
void SetPrivacyPreferences::DisableCCPATracking() { CCPA::CCPAOptOut(true); }

}  // namespace bm
