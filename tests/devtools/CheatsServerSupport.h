#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/LoopbackServer.h"
#include "devbackend/TestCertificates.h"
#include "devtools/CheatsManager.h"
#include "online/http/HttpRequestCore.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Http.h"

namespace devtest {

// The cheats server's answer to a download of macro 7 that holds this text.
inline std::string MacroAnswer(const std::string& macro) {
    return nlohmann::json{{"success", 1}, {"code", 0}, {"insertId", 0},
                          {"message", {{"idMacro", 7}, {"name", "walk"}, {"description", ""}, {"device", nlohmann::json::object()},
                                       {"version", "1"}, {"creationTime", "2024-01-01 00:00:00.0000000"}, {"macro", macro}}}}
        .dump();
}

// The cheats server as a loopback HTTPS server of the test authority, which the cheat service
// reaches through a request core in the scene. Routes are added before Start.
struct CheatsTestServer {
    devbackend::CertificateAuthority authority{"Test authority"};
    std::unique_ptr<devbackend::LoopbackServer> server;

    devbackend::LoopbackServer& Make(const std::filesystem::path& folder) {
        EXPECT_TRUE(authority.WriteCertificate(folder / "ca.pem"));
        eng::Http::SetTrustedAuthorities(folder / "ca.pem");
        server = std::make_unique<devbackend::LoopbackServer>(authority.Issue({"localhost"}, {"127.0.0.1"}));
        return *server;
    }
    bool Start() {
        if (!server->Start()) return false;
        bm::CheatsManager::UseServer(server->BaseUrl() + "/api/v2/cheats");
        eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
        return true;
    }
    // Before the engine goes; the limits and authorities go back to the defaults.
    void Stop() {
        bm::CheatsManager::UseServer(std::nullopt);
        server.reset();
    }
};

}  // namespace devtest
