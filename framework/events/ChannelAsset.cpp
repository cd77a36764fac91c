#include "framework/events/ChannelAsset.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bm {

void ChannelAsset::Read(const nlohmann::json& json, eng::Object& channel) {
    // Thrown only to the resource loader, which reports the asset as of another kind.
    if (!json.is_object()) throw std::invalid_argument("an event channel is a JSON object");
    const auto found = json.find("name");
    if (found != json.end() && found->is_string()) channel.name = found->get<std::string>();
}

void ChannelAsset::ShowListeners(std::string_view channelName, const std::vector<const eng::Component*>& listeners) {
    eng::Log::Info("<color=magenta>###########################################</color>");
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        const eng::GameObject* owner = *it != nullptr ? (*it)->gameObject() : nullptr;
        const std::string objectName = owner != nullptr ? owner->name : std::string();
        eng::Log::Info("<color=magenta>[" + std::string(channelName) + "]</color><color=cyan>[" + objectName +
                           "]</color>",
                       objectName);
    }
}

}  // namespace bm
