#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/crosspromo/CrossPromotionState.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class HttpJob;
class Image;
class Texture;
}  // namespace eng

namespace bm {

class QuarnCrossInterstatial;

// Fetches the maker's game list once at creation (or announces the cached one) and names this app
// for the legacy promo code. Survives scene loads.
class QuarnCrossActions : public eng::Component {
public:
    eng::Ref<QuarnCrossInterstatial> _hInsertitial;
    bool downloadOnEnable = true;
    eng::Ref<eng::GameObject> crossPromoBanners;   // nothing reads it

    // The stored one, else the first among the loaded objects; none when the scenes hold none.
    static QuarnCrossActions* instance();
    // This app's name as the list writes it; empty, with a warning, when no interstitial is assigned.
    std::string GameName() const;
    void GetGames();
    static void OnGetResponse(const eng::HttpJob& request);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine AnnounceCache();
    static eng::Ref<QuarnCrossActions> stored;
};

// An interstitial image of one of the maker's games, chosen from the list, with its click.
class QuarnCrossInterstatial : public eng::Component {
public:
    static constexpr const char* WebLinkKey = "WebLink";
    static constexpr const char* ImageKey = "ImgIntersitial";
    static constexpr const char* ClickEvent = "Cross Promo Click";

    eng::Ref<eng::GameObject> background;   // carries the image
    eng::Ref<eng::GameObject> uiGO;
    std::string gameName;
    std::string tutorialFinishedPlayerPrefsKey;
    float loadingTimeLogo = 2.1f;

    bool hasBeenLoaded = false;
    bool usingMemory = false;
    bool cancelLoad = false;

    const std::optional<QuarnGame>& Game() const { return _game; }
    void ClickPromo();
    void ClickBanner(const std::string& value);
    // The game the interstitial shows of a list (its position), or none: see the rules in the source.
    static std::optional<size_t> ChooseGame(const QuarnGameList& games, const std::string& thisApp);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnGames(const std::optional<QuarnGameList>& list);
    void Refresh();
    eng::Routine Download(std::string address);
    std::string StoreLink() const;

    eng::Ref<eng::Image> _image;
    std::optional<QuarnGame> _game;
    eng::Subscription listener;
};

// A promo of three banners of the maker's games.
class QuarnCrossPromo : public eng::Component {
public:
    static constexpr const char* ClickEvent = "Banner Promo Click";

    std::array<eng::Ref<eng::GameObject>, 3> banners;   // each with an image
    std::string gameName;
    std::array<std::string, 3> gameNames;

    void ClickBannerPromo(int index);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGames(const std::optional<QuarnGameList>& list);
    void ShowOn(size_t banner, const QuarnGame& game);
    eng::Subscription listener;
};

}  // namespace bm
