/*
 * Stores the privacy opt-outs and then switches the engine's analytics from both flags, read
 * afresh through PrivacyFlags. The store has to come first.
 */
#include "online/CCPA.h"

#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

bool CCPA::isMinor() { return PrivacyFlags::IsMinor(); }

bool CCPA::isGDPR() { return PrivacyFlags::GDPROut(); }

bool CCPA::isCCPA() { return PrivacyFlags::CCPAOut(); }

bool CCPA::isGDPRorCCPAOut() { return isGDPR() || isCCPA(); }

void CCPA::GDPROptOut(bool value) {
    eng::PlayerPrefs::SetInt(GDPROutKey, value ? 1 : 0);
    SetVantorAnalytics();
}

void CCPA::CCPAOptOut(bool value) {
    eng::PlayerPrefs::SetInt(CCPAOutKey, value ? 1 : 0);
    SetVantorAnalytics();
}

void CCPA::SetVantorAnalytics() {
    // Clearing one opt-out doesn't turn analytics back on while the other is still set.
    const bool on = !isGDPRorCCPAOut();
    eng::EngineAnalytics::SetEnabled(on);
    eng::EngineAnalytics::SetDeviceStatsEnabled(on);
    eng::EngineAnalytics::SetPerformanceReportingEnabled(on);
}

}  // namespace bm
