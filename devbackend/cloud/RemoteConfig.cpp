/*
 * Keeps for each device the last JSON object it put as its defaults and hands a copy to callers
 * inside the process. The route handler and Defaults meet in one map under one mutex.
 */
#include "devbackend/cloud/RemoteConfig.h"

#include "devbackend/cloud/Wire.h"
#include "platform/services/CloudBackendProtocol.h"

namespace devbackend {

void RemoteConfig::Mount(LoopbackServer& server) {
    server.Put(eng::cloudwire::kRemoteConfigDefaults, [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<nlohmann::ordered_json> body = wire::Body(request, response);
        if (!body) return;
        if (!body->is_object()) return wire::Fail(response, 400, "the defaults are not an object");
        {
            std::lock_guard guard(lock);
            // A later put replaces the earlier object whole, without merging members. A request
            // without the parameter is filed under the empty string.
            defaults[request.get_param_value("device")] = *body;
        }
        wire::Answer(response, nlohmann::ordered_json::object());
    });
}

std::optional<nlohmann::ordered_json> RemoteConfig::Defaults(const std::string& device) const {
    std::lock_guard guard(lock);
    const auto found = defaults.find(device);
    if (found == defaults.end()) return std::nullopt;
    return found->second;
}

}  // namespace devbackend
