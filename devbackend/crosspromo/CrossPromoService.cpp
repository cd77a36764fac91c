/*
 * Serves two in-memory services over the loopback server: a GraphQL endpoint with its images and
 * impression counter, and a list of games with its pictures. The setters fill maps, the route
 * handlers answer from them and count what was asked, and the counters and Report read those
 * counts back. Each service guards its state with its own non-recursive mutex, so a method that
 * calls a locking setter must not hold the lock itself. For the campaign service, SetBaseUrl has
 * to come before ServeSampleCampaign, which copies the base address into the impression addresses.
 */
#include "devbackend/crosspromo/CrossPromoService.h"

#include <regex>

#include "platform/engine/Texture.h"

namespace devbackend {
namespace {

// The store id of an application query, its GraphQL escapes undone; nothing when there is none.
std::optional<std::string> QueriedStoreId(const std::string& query) {
    // The group takes either a plain character or a backslash with the character after it, so an
    // escaped quote does not end the id early. Being static, the pattern is compiled once and then
    // shared by later queries.
    static const std::regex pattern(R"re(application\(googleId: "((?:[^"\\]|\\.)*)"\))re");
    std::smatch match;
    if (!std::regex_search(query, match, pattern)) return std::nullopt;
    const std::string escaped = match[1];
    std::string id;
    for (size_t i = 0; i < escaped.size(); ++i) {
        // A backslash is an escape only when something follows it; one in last place is copied as
        // it is, which also keeps the read of the next character in bounds.
        if (escaped[i] != '\\' || i + 1 == escaped.size()) {
            id += escaped[i];
            continue;
        }
        const char next = escaped[++i];
        // Apart from n, t and r, the escaped character stands for itself: the four characters a\"b
        // become the three characters a"b.
        id += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return id;
}

// A picture of one colour, small but of the placement's proportions.
std::string SamplePng(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    eng::Texture picture(width, height, eng::TextureFormat::RGB24);
    std::vector<uint8_t>& pixels = picture.Pixels();
    // RGB24 holds three bytes a pixel. Testing i + 2 keeps the last write inside the buffer
    // whatever its length.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        pixels[i] = red;
        pixels[i + 1] = green;
        pixels[i + 2] = blue;
    }
    return picture.EncodeToPNG();
}

struct SampleSize {
    const char* text;
    int width;
    int height;
};
// The text names the full size while width and height are that size divided down: 2048x1536 by 8
// gives 256x192, 640x100 by 5 gives 128x20. Order matters, because ServeSampleCampaign picks the
// entry at index 1 by position.
constexpr SampleSize kSizes[] = {{"INTERSTITIAL_LANDSCAPE_2048x1536", 256, 192}, {"INTERSTITIAL_PORTRAIT_1536x2048", 192, 256},
                                 {"INLINE_RECTANGLE_600x500", 120, 100},         {"RECTANGLE_800x800", 100, 100},
                                 {"BANNER_640x100", 128, 20},                    {"LARGE_BANNER_640x200", 128, 40},
                                 {"ICON_128x128", 32, 32}};

}  // namespace

void CrossPromoService::Mount(LoopbackServer& server) {
    server.Post(GraphQLPath, [this](const httplib::Request& request, httplib::Response& response) {
        // With exceptions switched off, a malformed body becomes a discarded value that is not an
        // object. It then passes for a query without a store id instead of being refused.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        const std::optional<std::string> id = body.is_object() && body.contains("query") && body["query"].is_string()
                                                  ? QueriedStoreId(body["query"].get<std::string>())
                                                  : std::nullopt;
        std::lock_guard<std::mutex> guard(lock);
        // Recorded before the error check, so Queries and QueriedStoreIds also cover queries that
        // are answered with the set error.
        queried.push_back(id.value_or("<no store id>"));
        if (error) {
            // The error travels in the body beside a null "data"; the handler sets no failing HTTP
            // status for it.
            response.set_content(nlohmann::json{{"errors", {{{"message", *error}}}}, {"data", nullptr}}.dump(),
                                 "application/json");
            return;
        }
        // Without an id the search is skipped and the end iterator stands in, so a missing id and
        // an unknown one both give a null "application". The "cdnUrl" is sent in either case.
        const auto found = id ? applications.find(*id) : applications.end();
        nlohmann::json data = {{"application", found != applications.end() ? found->second : nlohmann::json()},
                               {"cdnUrl", baseUrl + MediaPath}};
        response.set_content(nlohmann::json{{"data", data}}.dump(), "application/json");
    });
    // The group takes the rest of the path, slashes included, so "tidepool/a.png" arrives as one
    // string and matches the key SetMedia builds.
    server.Get(std::string(MediaPath) + "(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> guard(lock);
        // Counted before the lookup, so requests that end in a 404 are part of MediaRequests too.
        ++mediaRequests;
        const auto found = media.find(request.matches[1]);
        if (found == media.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second, "image/png");
    });
    server.Get(std::string(ImpressionPath) + "(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> guard(lock);
        // The first request for an app creates its counter at zero and then raises it to one. The
        // name is not checked against the known applications.
        ++impressions[request.matches[1]];
        response.set_content("counted", "text/plain");
    });
}

// Lists queries in order of arrival, repeats included, then one line for the image total if it is
// above zero, then one line per app with impressions, sorted by app name.
std::vector<std::string> CrossPromoService::Report() const {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> lines;
    for (const std::string& id : queried) lines.push_back("cross-promotion config for " + id);
    if (mediaRequests > 0) lines.push_back("cross-promotion images asked for: " + std::to_string(mediaRequests));
    for (const auto& [app, count] : impressions)
        lines.push_back("cross-promotion impressions of " + app + ": " + std::to_string(count));
    return lines;
}

void CrossPromoService::SetBaseUrl(std::string base) {
    std::lock_guard<std::mutex> guard(lock);
    baseUrl = std::move(base);
}

// Before SetBaseUrl has been called this is the bare media path, without a host.
std::string CrossPromoService::CdnUrl() const {
    std::lock_guard<std::mutex> guard(lock);
    return baseUrl + MediaPath;
}

void CrossPromoService::SetApplication(const std::string& googleId, nlohmann::json application) {
    std::lock_guard<std::mutex> guard(lock);
    applications[googleId] = std::move(application);
}

void CrossPromoService::SetError(std::optional<std::string> message) {
    std::lock_guard<std::mutex> guard(lock);
    error = std::move(message);
}

void CrossPromoService::SetMedia(const std::string& appId, const std::string& fileName, std::string bytes) {
    std::lock_guard<std::mutex> guard(lock);
    media[appId + "/" + fileName] = std::move(bytes);
}

void CrossPromoService::ServeSampleCampaign(const std::string& googleId, bool traversal) {
    std::string base;
    {
        // The lock is held just for this copy. SetMedia and SetApplication below take the same
        // mutex, and locking it twice on one thread would hang or worse.
        std::lock_guard<std::mutex> guard(lock);
        base = baseUrl;
    }
    struct SampleApp {
        const char* id;
        const char* name;
        const char* package;
        int weight;
        uint8_t colour[3];
        bool impression;
    };
    const SampleApp apps[] = {{"meadowpals", "Meadow Pals", "com.brackenmoor.meadowpals", 3, {90, 170, 80}, false},
                              {"tidepool", "Tide Pool", "com.brackenmoor.tidepool", 1, {60, 120, 200}, true}};
    nlohmann::json sale = nlohmann::json::array();
    for (const SampleApp& app : apps) {
        nlohmann::json pictures = nlohmann::json::array();
        for (const SampleSize& size : kSizes) {
            // For the second app and the last size this gives "tidepool_ICON_128x128.png", stored
            // under "tidepool/tidepool_ICON_128x128.png". The same name goes into the "filename"
            // member, so the two must stay in step.
            const std::string file = std::string(app.id) + "_" + size.text + ".png";
            SetMedia(app.id, file, SamplePng(size.width, size.height, app.colour[0], app.colour[1], app.colour[2]));
            pictures.push_back({{"filename", file}, {"imageSize", size.text}, {"enabled", true}});
        }
        // The impression address is fixed here from the copied base. A later SetBaseUrl changes
        // "cdnUrl" but leaves these addresses as they were.
        sale.push_back({{"id", app.id},
                        {"name", app.name},
                        {"googleId", app.package},
                        {"media", pictures},
                        {"weight", app.weight},
                        {"clickUrl", ""},
                        {"impressionUrl", app.impression ? base + ImpressionPath + app.id : ""}});
    }
    // No picture is stored for this entry, unlike the two above; it borrows the portrait size text
    // from index 1.
    if (traversal)
        sale.push_back({{"id", "../outside"},
                        {"name", "Outside"},
                        {"googleId", "com.brackenmoor.outside"},
                        {"media", {{{"filename", "../../escape.png"}, {"imageSize", kSizes[1].text}, {"enabled", true}}}},
                        {"weight", 50},
                        {"clickUrl", "javascript:alert(1)"},
                        {"impressionUrl", ""}});
    // Set last, once the pictures are stored, so a query that finds this campaign can already
    // fetch them.
    SetApplication(googleId, {{"id", "brackenmoor"},
                              {"name", "Brackenmoor"},
                              {"googleId", googleId},
                              {"spacingLength", 30},
                              {"crossSale", sale}});
}

int CrossPromoService::Queries() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(queried.size());
}

std::vector<std::string> CrossPromoService::QueriedStoreIds() const {
    std::lock_guard<std::mutex> guard(lock);
    return queried;
}

// Looks up with find because the method is const and an app that was never shown should read as
// zero without gaining an entry.
int CrossPromoService::Impressions(const std::string& appId) const {
    std::lock_guard<std::mutex> guard(lock);
    const auto found = impressions.find(appId);
    return found != impressions.end() ? found->second : 0;
}

int CrossPromoService::MediaRequests() const {
    std::lock_guard<std::mutex> guard(lock);
    return mediaRequests;
}

void GamesService::Mount(LoopbackServer& server) {
    // The request is ignored: whatever the body holds, the answer is the current list, which is an
    // empty array until SetGames is called.
    server.Post(GamesPath, [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard<std::mutex> guard(lock);
        ++requests;
        response.set_content(nlohmann::json{{"games", games}}.dump(), "application/json");
    });
    server.Get(std::string(MediaPath) + "(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = media.find(request.matches[1]);
        if (found == media.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second, "image/png");
    });
}

void GamesService::SetMedia(const std::string& game, const std::string& fileName, std::string bytes) {
    std::lock_guard<std::mutex> guard(lock);
    media[game + "/" + fileName] = std::move(bytes);
}

// Gives no lines at all until the list has been asked for; picture requests are not counted.
std::vector<std::string> GamesService::Report() const {
    std::lock_guard<std::mutex> guard(lock);
    if (requests == 0) return {};
    return {"game list asked for: " + std::to_string(requests)};
}

void GamesService::SetGames(nlohmann::json list) {
    std::lock_guard<std::mutex> guard(lock);
    games = std::move(list);
}

// Takes the base address as an argument because this class keeps none, and writes it into each
// picture address. The lock is left to SetMedia and SetGames, which each take it themselves.
void GamesService::ServeSampleList(const std::string& base, const std::string& thisApp) {
    auto game = [&](int pk, const std::string& name, const std::string& slug, int crossPromotion) {
        const std::string pictures = base + MediaPath + slug + "/";
        // The red part tells the games apart: 60, 120 and 180 for pk 1 to 3. A pk above 4 would
        // exceed 255 and wrap round.
        const uint8_t shade = static_cast<uint8_t>(60 * pk);
        for (const char* file : {"logo.png", "icon.png", "social.png", "promo.png", "interstitial.png"})
            SetMedia(slug, file, SamplePng(64, 64, shade, 150, 200));
        return nlohmann::json{{"pk", pk},
                              {"order", pk},
                              {"cross_promotion", crossPromotion},
                              {"name", name},
                              {"slug", slug},
                              {"colorBG", "#5AAA50"},
                              {"colorFG", "#FFFFFF"},
                              {"logo", pictures + "logo.png"},
                              {"storeIcon", pictures + "icon.png"},
                              {"socialImage", pictures + "social.png"},
                              {"crossPromo", pictures + "promo.png"},
                              {"intersitial", pictures + "interstitial.png"},
                              {"description", name + " of the maker's games"},
                              {"androidLink", "https://play.google.com/store/apps/details?id=com.brackenmoor." + slug},
                              {"iOSLink", "https://apps.apple.com/app/" + slug}};
    };
    // The three calls store their pictures while the array is being built, so the pictures are in
    // place before SetGames publishes the list.
    SetGames(nlohmann::json::array({game(1, "Meadow Pals", "meadowpals", 2), game(2, thisApp, "brackenmoor", 0),
                                    game(3, "Tide Pool", "tidepool", 1)}));
}

int GamesService::Requests() const {
    std::lock_guard<std::mutex> guard(lock);
    return requests;
}

}  // namespace devbackend
