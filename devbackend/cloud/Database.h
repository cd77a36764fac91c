#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "devbackend/RouteGroup.h"

namespace devbackend {

class AdminCredential;

// The realtime database: JSON values at paths ("Users/<device>"), each with a version that grows
// at every write, watched by clients through long polls.
class Database : public RouteGroup {
public:
    void Mount(LoopbackServer& server) override;
    void Stopping() override;
    // Writes over the wire answer 401 to anyone without it; without one set they answer nobody.
    void UseAdmin(const AdminCredential& credential) { admin = &credential; }

    void Set(const std::string& path, nlohmann::ordered_json value);
    std::optional<nlohmann::ordered_json> Value(const std::string& path) const;

private:
    struct Node {
        int64_t version = 0;   // 0: never written
        nlohmann::ordered_json value;
    };

    const AdminCredential* admin = nullptr;
    mutable std::mutex lock;
    std::condition_variable written;
    std::map<std::string, Node> nodes;
    int64_t lastVersion = 0;
    bool stopping = false;
};

}  // namespace devbackend
