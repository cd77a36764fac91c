#pragma once
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "devbackend/RouteGroup.h"

namespace devbackend {

// The remote-configuration defaults each device set for itself.
class RemoteConfig : public RouteGroup {
public:
    void Mount(LoopbackServer& server) override;
    std::optional<nlohmann::ordered_json> Defaults(const std::string& device) const;

private:
    mutable std::mutex lock;
    std::map<std::string, nlohmann::ordered_json> defaults;
};

}  // namespace devbackend
