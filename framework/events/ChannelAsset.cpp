/*
 * Writes a channel's listeners to the log, last registered first, which is also the order in which
 * a send reaches them.
 */
#include "framework/events/ChannelAsset.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bm {

void ChannelAsset::ShowListeners(std::string_view channelName, const std::vector<const eng::Component*>& listeners) {
    eng::Log::Info("<color=magenta>###########################################</color>");
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // An entry is null when a destroyed listener is still registered; it keeps its line, with
        // an empty name.
        const eng::GameObject* owner = *it != nullptr ? (*it)->gameObject() : nullptr;
        const std::string objectName = owner != nullptr ? owner->name : std::string();
        eng::Log::Info("<color=magenta>[" + std::string(channelName) + "]</color><color=cyan>[" + objectName +
                           "]</color>",
                       objectName);
    }
}

}  // namespace bm
