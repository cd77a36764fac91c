#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RecordJson.h"

namespace bm {

// How an offer comes in and leaves: at once, or by the animator's trigger of the same name.
enum class CrossPromoAdDirection { None = 0, Top = 1, Pop = 2 };
const char* ToString(CrossPromoAdDirection direction);

// One image of a promoted app on the media server.
struct CrossPromoMedia {
    // The placement sizes; each has its size text.
    enum class ImageSize { InterstitialLandscape = 0, InterstitialPortrait, InlineRectangle, Rectangle, Banner, LargeBanner, Icon };
    static constexpr ImageSize AllSizes[] = {ImageSize::InterstitialLandscape, ImageSize::InterstitialPortrait,
                                             ImageSize::InlineRectangle,       ImageSize::Rectangle,
                                             ImageSize::Banner,                ImageSize::LargeBanner,
                                             ImageSize::Icon};

    std::string filename;    // on the media server and in the app's media folder
    std::string imageSize;   // a size text
    bool enabled = false;

    // "INTERSTITIAL_LANDSCAPE_2048x1536" and so on; none for a value that is no size.
    static std::optional<std::string> ImageSizeString(ImageSize size);
};
ENG_RECORD(CrossPromoMedia, filename, imageSize, enabled);

// The value name of a size, as log lines write it ("LargeBanner").
std::string ToString(CrossPromoMedia::ImageSize size);

// An app of the maker's to promote.
struct CrossPromoPromotedApplication {
    std::string id;         // also the name of its media folder
    std::string name;
    std::string appleId;
    std::string googleId;   // the Android package id
    std::vector<CrossPromoMedia> media;
    int32_t weight = 0;     // lots in the draw
    std::string impressionUrl;
    std::string clickUrl;

    // `clickUrl` when set, else the Android store's page of `googleId`.
    std::string GetStoreURL() const;
};
ENG_RECORD(CrossPromoPromotedApplication, id, name, appleId, googleId, media, weight, impressionUrl, clickUrl);

// This app as the cross-promotion service knows it.
struct CrossPromoCurrentApplication {
    std::string id;
    std::string name;
    std::string appleId;
    std::string googleId;
    int32_t spacingLength = 0;   // least seconds between two shown offers; 0: none
    std::vector<CrossPromoPromotedApplication> crossSale;
};
ENG_RECORD(CrossPromoCurrentApplication, id, name, appleId, googleId, spacingLength, crossSale);

struct CrossPromoConfig {
    std::optional<CrossPromoCurrentApplication> application;
    std::string cdnUrl;   // base address of the media files, ending with a slash
};
ENG_RECORD(CrossPromoConfig, application, cdnUrl);

// The service's answer: {"data": {...}}.
struct CrossPromoData {
    CrossPromoConfig data;
};
ENG_RECORD(CrossPromoData, data);

// This app's store ids, designer data at "CrossPromo/CrossPromoID".
struct CrossPromoID {
    static constexpr const char* ResourcePath = "CrossPromo/CrossPromoID";
    std::string appleId;
    std::string googleId;
};
ENG_RECORD(CrossPromoID, appleId, googleId);

// Where the cross-promotion services live: settings at "CrossPromo/CrossPromoServers", which the
// device may point elsewhere (its development backend). An empty address means there is no such
// server in this build, and nothing is asked of it.
struct CrossPromoServers {
    static constexpr const char* ResourcePath = "CrossPromo/CrossPromoServers";
    std::string graphqlBaseUrl;   // the GraphQL endpoint is its "/graphql"
    std::string storePageUrl;     // the Android store's app-details page; the package id goes in "id"
    std::string gamesBaseUrl;     // the maker's web service, ending with a slash; its game list is "api/game/"

    static const CrossPromoServers& Get();
    // Both service addresses at one server (the development backend): graphqlBaseUrl = base,
    // gamesBaseUrl = base + "/". Empty: back to the settings.
    static void UseServer(const std::string& base);
};
ENG_RECORD(CrossPromoServers, graphqlBaseUrl, storePageUrl, gamesBaseUrl);

// What the game may take from the services' answers.
namespace CrossPromoRules {
// One path component of letters, digits, ".", "_" and "-", neither "." nor "..": a server-given id
// or file name that is safe as a folder or file name.
bool IsPlainName(std::string_view text);
// A link the game may open or fetch on the player's behalf: https, or the store's own scheme.
bool MayFollowLink(std::string_view url);
}  // namespace CrossPromoRules

}  // namespace bm
