#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devbackend/AdminCredential.h"
#include "devbackend/LoopbackServer.h"
#include "devbackend/RouteGroup.h"

namespace devbackend {

// The project's development backend: one loopback server with every route group mounted. Tests
// start it in-process, reach its groups to set what it answers and to read back what reached it,
// and make it misbehave through Server(); the brackenmoor-backend executable runs the same thing.
//   devbackend::DevBackend backend;
//   backend.Start();
//   backend.Group<devbackend::Dependencies>().SetStatus(5);
class DevBackend {
public:
    explicit DevBackend(std::optional<TlsIdentity> tls = std::nullopt);
    ~DevBackend();

    bool Start(int port = 0);
    void Stop();
    std::string BaseUrl() const { return server.BaseUrl(); }
    LoopbackServer& Server() { return server; }
    const LoopbackServer& Server() const { return server; }

    // The mounted group of that type; a group the backend does not mount is a programming error.
    template <class G>
    G& Group() {
        for (const auto& g : groups)
            if (auto* found = dynamic_cast<G*>(g.get())) return *found;
        throw std::logic_error("the development backend mounts no such route group");
    }

    // What the admin routes (pushes, database writes) ask for; random unless set.
    AdminCredential& Admin() { return admin; }

    // Every group's report lines, in mounting order.
    std::vector<std::string> Report() const;

private:
    // Routes go in before the server starts: every group is mounted by the constructor.
    template <class G>
    G& Add() {
        auto made = std::make_unique<G>();
        G& group = *made;
        group.Mount(server);
        groups.push_back(std::move(made));
        return group;
    }

    AdminCredential admin;
    LoopbackServer server;
    std::vector<std::unique_ptr<RouteGroup>> groups;
};

}  // namespace devbackend
