#include "online/CCPA.h"

#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

bool CCPA::isMinor() {
    if (eng::PlayerPrefs::GetInt(PlayerAgeKey, UnknownAge) < AdultAge) return true;
    return isGDPR() || isCCPA();
}

bool CCPA::isGDPR() { return eng::PlayerPrefs::GetInt(GDPROutKey, 0) != 0; }

bool CCPA::isCCPA() { return eng::PlayerPrefs::GetInt(CCPAOutKey, 0) != 0; }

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
    const bool on = !isGDPRorCCPAOut();
    eng::EngineAnalytics::SetEnabled(on);
    eng::EngineAnalytics::SetDeviceStatsEnabled(on);
    eng::EngineAnalytics::SetPerformanceReportingEnabled(on);
}

}  // namespace bm
