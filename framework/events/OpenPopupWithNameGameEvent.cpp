#include "framework/events/OpenPopupWithNameGameEvent.h"

#include "framework/events/ChannelAsset.h"

namespace bm {

void OpenPopupWithNameGameEvent::ShowListeners() { CustomGameEvent<std::string>::ShowListeners(); }

void from_json(const nlohmann::json& json, OpenPopupWithNameGameEvent& channel) {
    ChannelAsset::Read(json, channel);
}

}  // namespace bm
