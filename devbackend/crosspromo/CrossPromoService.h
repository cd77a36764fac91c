#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devbackend/RouteGroup.h"

namespace devbackend {

// The cross-promotion service, its media server and its impression counter: POST "/graphql"
// answers the application query for a store id, GET "/crosspromo/media/<app>/<file>" serves the
// images, GET "/crosspromo/impression/<app>" counts a shown offer. Media and impression addresses
// in the answers start with the base address it is given once the server listens.
class CrossPromoService : public RouteGroup {
public:
    static constexpr const char* GraphQLPath = "/graphql";
    static constexpr const char* MediaPath = "/crosspromo/media/";
    static constexpr const char* ImpressionPath = "/crosspromo/impression/";

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    void SetBaseUrl(std::string base);
    std::string CdnUrl() const;
    // The application answered for a store id; a store id it does not know gets null.
    void SetApplication(const std::string& googleId, nlohmann::json application);
    // Every query is answered with this GraphQL error instead; none: answered as usual.
    void SetError(std::optional<std::string> message);
    void SetMedia(const std::string& appId, const std::string& fileName, std::string bytes);

    // A campaign for the store id: two apps of weights 3 and 1 with a PNG of every size, the second
    // with an impression address. With `traversal`, a third app whose id climbs out of the folder.
    void ServeSampleCampaign(const std::string& googleId, bool traversal = false);

    int Queries() const;
    std::vector<std::string> QueriedStoreIds() const;   // as the queries spelt them, unescaped
    int Impressions(const std::string& appId) const;
    int MediaRequests() const;

private:
    mutable std::mutex lock;
    std::string baseUrl;
    std::map<std::string, nlohmann::json> applications;
    std::optional<std::string> error;
    std::map<std::string, std::string> media;   // "<app>/<file>" -> bytes
    std::vector<std::string> queried;
    std::map<std::string, int> impressions;
    int mediaRequests = 0;
};

// The maker's web service: POST "/api/game/" answers its list of games, GET
// "/api/game/media/<game>/<file>" serves their pictures.
class GamesService : public RouteGroup {
public:
    static constexpr const char* GamesPath = "/api/game/";
    static constexpr const char* MediaPath = "/api/game/media/";

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    void SetGames(nlohmann::json games);   // the "games" array
    void SetMedia(const std::string& game, const std::string& fileName, std::string bytes);
    // Three games of which `thisApp` is the second (not promoted), the first featured and the third
    // promoted, with their pictures under `base` (the server's own address).
    void ServeSampleList(const std::string& base, const std::string& thisApp);
    int Requests() const;

private:
    mutable std::mutex lock;
    nlohmann::json games = nlohmann::json::array();
    std::map<std::string, std::string> media;
    int requests = 0;
};

}  // namespace devbackend
