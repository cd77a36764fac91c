/*
 * Answers one GET route with the current status as JSON, read from an atomic so it can change
 * while requests are served.
 */
#include "devbackend/cloud/Dependencies.h"

#include <nlohmann/json.hpp>

#include "platform/services/CloudBackendProtocol.h"

namespace devbackend {

void Dependencies::Mount(LoopbackServer& server) {
    server.Get(eng::cloudwire::kDependencies, [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(nlohmann::json{{"status", answer.load()}}.dump(), "application/json");
    });
}

}  // namespace devbackend
