/*
 * Passes two stat-full notices on to the analytics manager and drops them silently when none is
 * found.
 */
#include "shell/analytics/TuftlingAnalyticsHelper.h"

#include "platform/engine/GameObject.h"
#include "shell/analytics/PartnerAnalyticsManager.h"

namespace bm::Tuftling {

// Searches just while the reference is empty, so a found manager is reused; a search without
// result is repeated on the next call.
PartnerAnalyticsManager* AnalyticsHelper::Analytics() {
    if (!analytics) analytics = eng::FindObjectOfType<PartnerAnalyticsManager>();
    return analytics.Get();
}

void AnalyticsHelper::SendFullGardeningStat() {
    if (PartnerAnalyticsManager* manager = Analytics()) manager->Send_Garden_Stat_Full_Analytic();
}

void AnalyticsHelper::SendFullEatingStat() {
    if (PartnerAnalyticsManager* manager = Analytics()) manager->Send_Hunger_Stat_Full_Analytic();
}

}  // namespace bm::Tuftling
