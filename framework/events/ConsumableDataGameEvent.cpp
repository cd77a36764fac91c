#include "framework/events/ConsumableDataGameEvent.h"

#include "framework/events/ChannelAsset.h"

namespace bm {

void ConsumableDataGameEvent::ShowListeners() { CustomGameEvent<std::shared_ptr<OldConsumableData>>::ShowListeners(); }

void from_json(const nlohmann::json& json, ConsumableDataGameEvent& channel) {
    ChannelAsset::Read(json, channel);
}

}  // namespace bm
