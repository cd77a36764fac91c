/*
 * Serves JSON nodes by path: a GET that can wait for a change, and a PUT that ends in the same Set
 * the program can call directly. One lock and one condition variable cover all nodes, so a write
 * wakes the waiting GETs and each checks its own node again.
 */
#include "devbackend/cloud/Database.h"

#include "devbackend/AdminCredential.h"
#include "devbackend/cloud/Wire.h"
#include "platform/services/CloudBackendProtocol.h"

namespace devbackend {

void Database::Mount(LoopbackServer& server) {
    const std::string pattern = std::string(eng::cloudwire::kDatabase) + "(.+)";
    server.Get(pattern, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.matches[1];
        // Stored versions start at 0, so -1 matches none of them and a request without "after" is
        // answered at once, even for a node not yet written.
        int64_t after = -1;
        try {
            if (request.has_param("after")) after = std::stoll(request.get_param_value("after"));
        } catch (...) {
            return wire::Fail(response, 400, "after is not a number");
        }
        const auto wait = std::chrono::milliseconds(wire::WaitMilliseconds(request, eng::cloudwire::kLongPollMilliseconds));
        std::unique_lock guard(lock);
        // Tests for a different version, not a greater one, so a client holding a number from an
        // earlier run is answered at once too. When the time runs out, the unchanged version and
        // value are sent.
        written.wait_for(guard, wait, [&] { return stopping || nodes[path].version != after; });
        const Node& node = nodes[path];
        wire::Answer(response, {{"version", node.version}, {"value", node.value}});
    });
    server.Put(pattern, [this](const httplib::Request& request, httplib::Response& response) {
        // The device only reads its node: what it holds is set by the game's operators.
        if (admin == nullptr || !admin->Allows(request)) return wire::Fail(response, 401, "the admin credential is needed");
        const std::optional<nlohmann::ordered_json> body = wire::Body(request, response);
        if (!body) return;
        Set(request.matches[1], *body);
        wire::Answer(response, nlohmann::ordered_json::object());
    });
}

void Database::Stopping() {
    {
        std::lock_guard guard(lock);
        // Set under the lock so that a poll cannot miss it between testing its condition and going
        // to sleep.
        stopping = true;
    }
    written.notify_all();
}

void Database::Set(const std::string& path, nlohmann::ordered_json value) {
    {
        std::lock_guard guard(lock);
        Node& node = nodes[path];
        // The counter is shared by all paths: writing A, B and A again gives versions 1, 2 and 3,
        // so a node's versions grow but may skip numbers.
        node.version = ++lastVersion;
        node.value = std::move(value);
    }
    written.notify_all();
}

std::optional<nlohmann::ordered_json> Database::Value(const std::string& path) const {
    std::lock_guard guard(lock);
    const auto found = nodes.find(path);
    // A poll creates its node at version 0 just by looking, so existence alone does not mean
    // written. A node written with JSON null has a version and is returned.
    if (found == nodes.end() || found->second.version == 0) return std::nullopt;
    return found->second.value;
}

}  // namespace devbackend
