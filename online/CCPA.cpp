#include "online/CCPA.h"

#include <algorithm>

#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

std::optional<int> CCPA::StoredAge() {
    if (!eng::PlayerPrefs::HasKey(PlayerAgeKey)) return std::nullopt;
    const int stored = eng::PlayerPrefs::GetInt(PlayerAgeKey, NoAgeEntered);
    if (stored == NoAgeEntered) return std::nullopt;
    return std::clamp(stored, MinStoredAge, MaxStoredAge);
}

bool CCPA::isMinor() {
    if (StoredAge().value_or(UnknownAge) < AdultAge) return true;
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
