#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace bm {

// What every event channel asset shares: its debug listing.
class ChannelAsset {
public:
    // Listeners in order of registration; they are listed from the last to the first.
    static void ShowListeners(std::string_view channelName, const std::vector<const eng::Component*>& listeners);
};

}  // namespace bm
