#pragma once
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace bm {

// What every event channel asset shares: its designer record and its debug listing.
class ChannelAsset {
public:
    // The record is an object whose only value is the asset's "name"; anything else is another kind.
    static void Read(const nlohmann::json& json, eng::Object& channel);
    // Listeners in order of registration; they are listed from the last to the first.
    static void ShowListeners(std::string_view channelName, const std::vector<const eng::Component*>& listeners);
};

}  // namespace bm
