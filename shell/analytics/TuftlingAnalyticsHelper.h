#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class PartnerAnalyticsManager;

namespace Tuftling {

// Sends the partner's stat-full events from animations and controls.
class AnalyticsHelper : public eng::Component {
public:
    // The game's analytics manager; found among the loaded objects while the registry does not give one.
    eng::Ref<PartnerAnalyticsManager> analytics;

    void SendFullGardeningStat();
    void SendFullEatingStat();

private:
    PartnerAnalyticsManager* Analytics();
};

}  // namespace Tuftling
}  // namespace bm
