#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"
#include "platform/ui/Color.h"

namespace bm {

// One game of the maker's list, as its web service answers it.
struct QuarnGame {
    int32_t pk = 0;
    int32_t order = 0;
    int32_t cross_promotion = 0;   // 0 or less: not promoted; 1: may be promoted; 2 or more: featured
    std::string name;
    std::string slug;
    std::string colorBG;
    std::string colorFG;
    std::string logo;
    std::string storeIcon;
    std::string socialImage;
    std::string crossPromo;
    std::string intersitial;
    std::string description;
    std::string androidLink;
    std::string iOSLink;

    // The colours written in colorBG and colorFG; white for a text that is no colour.
    eng::Color ColorBG() const;
    eng::Color ColorFG() const;
};
ENG_RECORD(QuarnGame, pk, order, cross_promotion, name, slug, colorBG, colorFG, logo, storeIcon, socialImage, crossPromo,
           intersitial, description, androidLink, iOSLink);

struct QuarnGames {
    std::optional<std::vector<QuarnGame>> games;
};
ENG_RECORD(QuarnGames, games);

using QuarnGameList = std::vector<QuarnGame>;

// The maker's game list with a one-day cache (by the game clock) in the player preferences, and
// its announcements. One per app; main thread.
class CrossPromotionState {
public:
    static constexpr const char* DATE_FORMAT = "yyyy-MM-dd HH:mm";
    static constexpr const char* LAST_UPDATED_KEY = "QUARN_CROSS_PROMOTION_LAST_UPDATED";
    static constexpr const char* JSON_STRING_KEY = "QUARN_CROSS_PROMOTION_JSON_STRING";

    // The games endpoint: the maker's web service and "api/game/"; empty when no service is set.
    static std::string URL();

    // When the stored list was stored (game time, to the minute once read back).
    static std::optional<eng::DateTime> lastUpdated();
    static void SetLastUpdated(std::optional<eng::DateTime> value);
    // The list while it is at most a day old; nothing otherwise.
    static std::optional<QuarnGameList> games();
    static void SetGames(std::optional<QuarnGameList> value);

    static eng::Event<std::optional<QuarnGameList>>& SuccessGamesEvent();
    static eng::Event<std::string>& FailedGameEvent();

    static void SuccesfullCall(const std::string& response);
    static void FailedCall(const std::string& error);
    static void OnCacheFound();

    static void ResetForTests();   // forgets what memory holds, as a new process
};

}  // namespace bm
