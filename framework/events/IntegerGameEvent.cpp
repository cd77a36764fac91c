#include "framework/events/IntegerGameEvent.h"

#include "framework/events/ChannelAsset.h"

namespace bm {

void IntegerGameEvent::ShowListeners() { CustomGameEvent<int32_t>::ShowListeners(); }

void from_json(const nlohmann::json& json, IntegerGameEvent& channel) {
    ChannelAsset::Read(json, channel);
}

}  // namespace bm
