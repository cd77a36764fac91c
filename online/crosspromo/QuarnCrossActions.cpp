/*
 * Gets the game list and shows games from it in an interstitial and in three banners.
 * QuarnCrossActions either asks the web service or announces the cached list; the outcome travels
 * through CrossPromotionState's events, and the two views subscribe to the success event in Awake,
 * so they need no link to the component that fetched the list. The views compare names with
 * gameName to prefer games other than this app, and report clicks to analytics. ClickPromo also
 * opens a store page, once the link has passed OpenIfAllowed.
 */
#include "online/crosspromo/QuarnCrossActions.h"

#include "online/crosspromo/CrossPromoData.h"
#include "online/crosspromo/QuarnCrossViews.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Texture.h"
#include "platform/services/HttpJob.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Image.h"

namespace bm {
namespace {

constexpr int kMostDraws = 11;
constexpr const char* kNoGameName = "QuarnCrossInterstatial:: Add a Game Name!";

// Up to 11 uniform draws among `positions`, keeping the first that is not this app; the last stands.
size_t DrawAvoiding(const QuarnGameList& games, const std::vector<size_t>& positions, const std::string& thisApp) {
    // The caller must pass at least one position, as this line reads the first.
    size_t drawn = positions[0];
    // The limit ends the loop when each position is this app. It also means this app can still
    // come out: with two positions, one of them this app, all 11 draws hit it about once in 2048
    // calls.
    for (int i = 0; i < kMostDraws; ++i) {
        drawn = positions[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(positions.size())))];
        if (games[drawn].name != thisApp) break;
    }
    return drawn;
}

void OpenIfAllowed(const std::string& link, const std::string& what) {
    // The link comes from the downloaded list, so it is checked before it leaves the app.
    if (!CrossPromoRules::MayFollowLink(link)) {
        eng::Log::Warning("The store link of " + what + " is not opened: only https and store links are");
        return;
    }
    eng::UrlOpener::OpenURL(link);
}

}  // namespace

// --- Actions ------------------------------------------------------------------------------------------

eng::Ref<QuarnCrossActions> QuarnCrossActions::stored;

QuarnCrossActions* QuarnCrossActions::instance() {
    // The reference is filled by the first successful search, not by Awake, so a call made while
    // no such object is loaded returns null and the next call searches again.
    if (stored) return stored.Get();
    QuarnCrossActions* found = eng::GameObject::FindObjectOfType<QuarnCrossActions>();
    if (found != nullptr) stored = found;
    return found;
}

std::string QuarnCrossActions::GameName() const {
    if (!_hInsertitial) {
        eng::Log::Warning("CrossInstertitial was not Assigned.");
        return "";
    }
    return _hInsertitial->gameName;
}

void QuarnCrossActions::Awake() {
    // Only a root object is kept across scene loads here; a child shares the fate of its parent.
    if (gameObject()->Parent() == nullptr) eng::DontDestroyOnLoad(gameObject());
    // With downloadOnEnable off, the cache is announced even when it holds nothing; the listeners
    // then get an empty value and ignore it.
    if (!downloadOnEnable || CrossPromotionState::games()) {
        StartRoutine(AnnounceCache());
        return;
    }
    GetGames();
}

void QuarnCrossActions::OnDestroy() {
    // Destroying a second instance must not clear the reference to the one in use.
    if (stored.Get() == this) stored = nullptr;
}

eng::Routine QuarnCrossActions::AnnounceCache() {
    // The pause lets components that wake up shortly after this one subscribe first; the event
    // goes only to those listening when it is raised.
    co_await eng::WaitForSeconds{0.2f};
    CrossPromotionState::OnCacheFound();
}

void QuarnCrossActions::GetGames() {
    HttpRequestCore* core = HttpRequestCore::Instance();
    // Without the request core nothing is sent, and neither the success nor the failure event
    // follows.
    if (core == nullptr) return;
    core->HTTPPOST(CrossPromotionState::URL(), eng::HttpForm{}, &QuarnCrossActions::OnGetResponse);
}

// Static and without use of the component, so an answer that arrives after the component is
// destroyed still reaches the state.
void QuarnCrossActions::OnGetResponse(const eng::HttpJob& request) {
    if (!request.Error().empty()) CrossPromotionState::FailedCall(request.Error());
    else CrossPromotionState::SuccesfullCall(request.Text());
}

// --- Interstitial --------------------------------------------------------------------------------------

void QuarnCrossInterstatial::Awake() {
    if (background) _image = background->GetComponent<eng::Image>();
    if (gameName.empty()) eng::Log::Error(kNoGameName);
    if (tutorialFinishedPlayerPrefsKey.empty()) eng::Log::Error("QuarnCrossInterstatial:: There should be a Tutorial PlayerPref!");
    // With either text missing there is no subscription, so no list arrives, _game stays empty and
    // ClickPromo does nothing.
    if (gameName.empty() || tutorialFinishedPlayerPrefsKey.empty()) return;
    const eng::Ref<QuarnCrossInterstatial> self(this);
    listener = CrossPromotionState::SuccessGamesEvent().Subscribe([self](const std::optional<QuarnGameList>& list) {
        if (self) self->OnGames(list);
    });
}

void QuarnCrossInterstatial::OnDisable() { listener.Reset(); }

// Featured games (2 or more) go first, and they are in the eligible list (1 or more) as well. When
// this app is the single featured game, the draw widens to the eligible ones: with this app at 2,
// another game at 1 and a third at 0, the draw is between the first two and avoids this app. If no
// other game is eligible, this app itself is returned; none comes back only when no game reaches
// 1.
std::optional<size_t> QuarnCrossInterstatial::ChooseGame(const QuarnGameList& games, const std::string& thisApp) {
    std::vector<size_t> featured, eligible;
    for (size_t i = 0; i < games.size(); ++i) {
        if (games[i].cross_promotion >= 2) featured.push_back(i);
        if (games[i].cross_promotion >= 1) eligible.push_back(i);
    }
    if (eligible.empty()) return std::nullopt;
    const bool onlyThisAppFeatured = featured.size() == 1 && games[featured[0]].name == thisApp;
    if (!featured.empty() && !onlyThisAppFeatured) return DrawAvoiding(games, featured, thisApp);
    if (onlyThisAppFeatured && eligible.size() < 2) return featured[0];
    // No featured game, or only this app: the others that may be promoted.
    return DrawAvoiding(games, eligible, thisApp);
}

void QuarnCrossInterstatial::OnGames(const std::optional<QuarnGameList>& list) {
    eng::Log::Info("OnGames Ready");
    if (!list) return;
    const std::optional<size_t> chosen = ChooseGame(*list, gameName);
    if (!chosen) return;
    // A copy, because the list belongs to the event call and the click comes later.
    _game = (*list)[*chosen];
    Refresh();
}

void QuarnCrossInterstatial::Refresh() {
    // Once the stored picture is on show, later lists start no download and leave the stored link
    // alone.
    if (!_game || usingMemory) return;
    // The link below is stored even when the object is inactive and no picture is fetched.
    if (gameObject()->ActiveInHierarchy()) StartRoutine(Download(_game->intersitial));
    eng::PlayerPrefs::SetString(WebLinkKey, StoreLink());
}

std::string QuarnCrossInterstatial::StoreLink() const {
    if (!_game) return "";
    // Each platform other than Android gets the iOS link.
    return eng::Application::Platform() == eng::RuntimePlatform::Android ? _game->androidLink : _game->iOSLink;
}

// Tries the network first, then the picture kept from an earlier success. The address is taken by
// value because the routine goes on after its caller has returned. hasBeenLoaded turns true only
// when one of the two pictures was decoded.
eng::Routine QuarnCrossInterstatial::Download(std::string address) {
    hasBeenLoaded = false;
    std::shared_ptr<eng::Texture> texture;
    co_await QuarnCrossPicture::Download(address, &texture);
    if (texture) {
        const std::string png = texture->EncodeToPNG();
        if (_image) QuarnCrossPicture::Show(*_image, texture);
        usingMemory = false;
        hasBeenLoaded = true;
        // The preference holds text, so the PNG bytes are stored as Base64. This happens even
        // without an image component, which gives a later failed download something to fall back
        // on.
        if (!png.empty()) eng::PlayerPrefs::SetString(ImageKey, eng::Base64::Encode(png));
        co_return;
    }
    eng::Log::Info("No internet conection or couldn't download the image");
    if (!eng::PlayerPrefs::HasKey(ImageKey)) co_return;
    const std::optional<std::string> png = eng::Base64::Decode(eng::PlayerPrefs::GetString(ImageKey));
    auto stored = std::make_shared<eng::Texture>();
    // The order matters: png is read only after the test that decoding gave a value.
    if (!png || !stored->LoadImage(*png, QuarnCrossPicture::MaxImageSide)) {
        eng::Log::Warning("The stored interstitial image doesn't decode");
        co_return;
    }
    if (_image) QuarnCrossPicture::Show(*_image, std::move(stored));
    usingMemory = true;
    hasBeenLoaded = true;
}

void QuarnCrossInterstatial::ClickPromo() {
    if (!_game) return;
    // Sent before the link is checked, so a click whose link is refused is counted too.
    eng::EngineAnalytics::CustomEvent(ClickEvent, {{"Game Name", _game->name}});
    OpenIfAllowed(StoreLink(), _game->name);
}

void QuarnCrossInterstatial::ClickBanner(const std::string& value) {
    eng::EngineAnalytics::CustomEvent(ClickEvent, {{"Game Name", value}});
}

// --- Promo of three banners --------------------------------------------------------------------------

void QuarnCrossPromo::Awake() {
    const eng::Ref<QuarnCrossPromo> self(this);
    listener = CrossPromotionState::SuccessGamesEvent().Subscribe([self](const std::optional<QuarnGameList>& list) {
        if (self) self->OnGames(list);
    });
}

void QuarnCrossPromo::OnEnable() {
    if (gameName.empty()) eng::Log::Error(kNoGameName);
    // Fills the banners at once from a fresh cache; without one this does nothing, and the banners
    // wait for the event.
    OnGames(CrossPromotionState::games());
}

void QuarnCrossPromo::OnDestroy() { listener.Reset(); }

void QuarnCrossPromo::OnGames(const std::optional<QuarnGameList>& list) {
    if (!list || list->empty()) return;
    const QuarnGameList& games = *list;
    // Banner 0 shows the first game unless that is this app; the others draw from the rest of the
    // list, never this app, never banner 0's draw and never the same game twice. The draw is made
    // among the games left, so a list too short to fill a banner leaves it as it is.
    std::optional<size_t> drawnForFirst;
    std::optional<size_t> second;
    // Starts at position 1 because position 0 is either on banner 0 already or this app. Empty
    // entries in taken match no position, so they can be passed as they are. With this app first
    // and B, C, D after it, banner 0 may draw C, banner 1 then draws from B and D, and banner 2
    // gets the one left.
    auto drawFromRest = [&](const std::vector<std::optional<size_t>>& taken) -> std::optional<size_t> {
        std::vector<size_t> left;
        for (size_t i = 1; i < games.size(); ++i) {
            if (games[i].name == gameName) continue;
            if (std::find(taken.begin(), taken.end(), std::optional<size_t>(i)) != taken.end()) continue;
            left.push_back(i);
        }
        if (left.empty()) return std::nullopt;
        return left[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(left.size())))];
    };
    if (games[0].name != gameName) {
        ShowOn(0, games[0]);
    } else if ((drawnForFirst = drawFromRest({}))) {
        ShowOn(0, games[*drawnForFirst]);
    }
    if ((second = drawFromRest({drawnForFirst}))) ShowOn(1, games[*second]);
    else eng::Log::Warning("The promo has no other game for banner 1");
    if (const std::optional<size_t> third = drawFromRest({drawnForFirst, second})) ShowOn(2, games[*third]);
    else eng::Log::Warning("The promo has no other game for banner 2");
}

void QuarnCrossPromo::ShowOn(size_t banner, const QuarnGame& game) {
    // The name is kept even when the banner has no object or image, so ClickBannerPromo can report
    // it.
    gameNames[banner] = game.name;
    if (!banners[banner]) return;
    eng::Image* image = banners[banner]->GetComponent<eng::Image>();
    if (image != nullptr) QuarnCrossPicture::Set(*this, eng::Ref<eng::Image>(image), game.crossPromo, true);
}

void QuarnCrossPromo::ClickBannerPromo(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge position. Valid values
    // are 0 to 2.
    if (index < 0 || index >= static_cast<int>(gameNames.size())) return;
    eng::EngineAnalytics::CustomEvent(ClickEvent, {{"Game Name", gameNames[static_cast<size_t>(index)]}});
}

}  // namespace bm
