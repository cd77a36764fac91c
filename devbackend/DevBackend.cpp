/*
 * Assembles the backend: the constructor mounts the route groups on one server and links those
 * that depend on each other. Start then opens the port, and Stop notifies the groups before
 * shutting the server down. Report joins the groups' lines.
 */
#include "devbackend/DevBackend.h"

#include "devbackend/accounts/AccountService.h"
#include "devbackend/cheats/CheatsService.h"
#include "devbackend/cloud/Accounts.h"
#include "devbackend/cloud/Analytics.h"
#include "devbackend/cloud/Database.h"
#include "devbackend/cloud/Dependencies.h"
#include "devbackend/cloud/Messaging.h"
#include "devbackend/cloud/RemoteConfig.h"
#include "devbackend/crosspromo/CrossPromoService.h"
#include "devbackend/games/PlayGames.h"

namespace devbackend {

DevBackend::DevBackend(std::optional<TlsIdentity> tls) : server(std::move(tls)) {
    // No body or header stays in the backend's memory: they carry passwords and tokens.
    server.KeepContents(false);
    // A later area adds its group here, in a file of its own.
    Add<Dependencies>();
    Add<RemoteConfig>();
    Add<Messaging>().UseAdmin(admin);
    Add<Analytics>();
    Add<Database>().UseAdmin(admin);
    // Mounted before Accounts, which is handed this group.
    PlayGames& games = Add<PlayGames>();
    Add<Accounts>().TrustGames(games);
    Add<CrossPromoService>();
    Add<GamesService>();
    Add<AccountService>();
    // Group throws std::logic_error for a group not yet mounted, so Messaging has to be added
    // earlier.
    Add<CheatsService>().UseMessaging(Group<Messaging>());
    Group<CheatsService>().UseAdmin(admin);
    Add<RewardCodes>();
}

// Members are destroyed in reverse order, groups before server, so serving must end first or a
// running handler could reach a destroyed group.
DevBackend::~DevBackend() { Stop(); }

bool DevBackend::Start(int port) { return server.Start(port); }

void DevBackend::Stop() {
    // Groups hear of the stop first, because server.Stop blocks until the serving thread has
    // joined.
    for (const auto& g : groups) g->Stopping();
    server.Stop();
}

std::vector<std::string> DevBackend::Report() const {
    std::vector<std::string> lines;
    for (const auto& g : groups) {
        std::vector<std::string> own = g->Report();
        lines.insert(lines.end(), own.begin(), own.end());
    }
    return lines;
}

}  // namespace devbackend
