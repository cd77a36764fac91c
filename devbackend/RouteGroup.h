#pragma once
#include <string>
#include <vector>

#include "devbackend/LoopbackServer.h"

namespace devbackend {

// One area of the development backend (the cloud service's analytics, its database, a game
// server's reward codes, ...): its routes and the state behind them. Mount runs once, before the
// server starts; handlers run on the server's threads, so a group guards its own state.
class RouteGroup {
public:
    virtual ~RouteGroup() = default;
    virtual void Mount(LoopbackServer& server) = 0;
    // The server is stopping: wake whatever waits (long polls) so its threads can end.
    virtual void Stopping() {}
    // A line per thing the group received, for the backend's report when it stops; empty by default.
    virtual std::vector<std::string> Report() const { return {}; }
};

}  // namespace devbackend
