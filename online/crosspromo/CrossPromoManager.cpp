/*
 * Takes a cross-promotion offer from configuration to display. Waking reads the configuration from
 * player prefs or requests it over GraphQL; activating it sweeps the media folder and starts one
 * preparation routine per placement size. A preparation draws an app and an image, downloads the
 * image if it isn't on disk, and puts the pair into _nextAdSetup. The show calls read that store
 * and don't wait for the network, so a show succeeds only when an earlier preparation for its size
 * has finished. A successful show empties the entry, stamps the time in player prefs and starts
 * the next preparation.
 */
#include "online/crosspromo/CrossPromoManager.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "online/crosspromo/CrossPromoStorage.h"
#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/services/HttpJob.h"
#include "platform/services/InstalledAppsPlugin.h"
#include "platform/ui/CanvasScaler.h"

namespace bm {
namespace {

// The tail of the query that LoadConfig builds, not a query by itself: its first character closes
// the argument list opened by "application(googleId: " and its last brace closes the outer "query
// {". cdnUrl stands beside application, not inside it, which is how ActivateConfig reads the two.
constexpr const char* kGraphQLFields =
    ") { id name googleId spacingLength crossSale { id name googleId media { filename imageSize enabled } weight clickUrl "
    "impressionUrl} }, cdnUrl } ";

// Whole seconds since 1970 in UTC; the cast drops the fraction. The stamps kept in player prefs
// come from here, so a change of time zone doesn't shift their age.
int64_t UnixNow() {
    const eng::DateTime epoch(1970, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc);
    return static_cast<int64_t>((eng::DateTime::UtcNow() - epoch).TotalSeconds());
}

// A GraphQL string literal: quoted, with quotes, backslashes and control characters escaped.
std::string GraphQLString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8
                // text, would be negative and count as control characters. With it they are copied
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Keeps only what is safe to store and fetch: apps and images named by plain names. Each refusal
// is one line.
void RefuseUnsafeNames(CrossPromoCurrentApplication& app) {
    auto& sale = app.crossSale;
    sale.erase(std::remove_if(sale.begin(), sale.end(),
                              [](const CrossPromoPromotedApplication& a) {
                                  // The id names a folder under the storage root and a segment of
                                  // the download path, so an app with a refused id goes entirely,
                                  // along with its images.
                                  if (CrossPromoRules::IsPlainName(a.id)) return false;
                                  eng::Log::Warning("[CrossPromo] app \"" + a.id + "\" is refused: its id isn't a plain file name");
                                  return true;
                              }),
               sale.end());
    // Runs on the apps that are left. An app that loses all its images here stays in the list, but
    // ChooseAppForAd passes over it because it has no image of the wanted size.
    for (CrossPromoPromotedApplication& a : sale) {
        auto& media = a.media;
        media.erase(std::remove_if(media.begin(), media.end(),
                                   [&](const CrossPromoMedia& m) {
                                       if (CrossPromoRules::IsPlainName(m.filename)) return false;
                                       eng::Log::Warning("[CrossPromo] media \"" + m.filename + "\" of app " + a.id +
                                                         " is refused: it isn't a plain file name");
                                       return true;
                                   }),
                    media.end());
    }
}

// The first error message of a GraphQL error answer; nothing when the answer reports none.
std::optional<std::string> ApiErrorOf(const std::string& text) {
    const std::optional<eng::Json> json = eng::ParseJson(text);
    // Text that isn't a JSON object reports no error here; LoadConfig finds out by its own parse
    // whether it is a configuration.
    if (!json || !json->is_object()) return std::nullopt;
    const auto errors = json->find("errors");
    if (errors == json->end() || errors->is_null()) return std::nullopt;
    if (errors->is_array() && !errors->empty() && (*errors)[0].is_object() && (*errors)[0].contains("message") &&
        (*errors)[0]["message"].is_string())
        return (*errors)[0]["message"].get<std::string>();
    // A non-null "errors" without a readable first message still counts as an error.
    // {"errors":[{"message":"x"}]} gives "x", while {"errors":[]} gives this general text.
    return std::string("the service reported errors");
}

}  // namespace

eng::Ref<CrossPromoManager> CrossPromoManager::instance;

// Replaces an offer already held for the size. The offer owns its app and media, so it stays whole
// when _appConfig is replaced.
void CrossPromoNextAdSetup::SetAdInfoForPlacements(ImageSize size, CrossPromoPromotedApplication app, CrossPromoMedia media) {
    offers[size] = Offer{std::move(app), std::move(media)};
}

// Both are defined here because the header only forward-declares InstalledAppsPlugin, and the
// unique_ptr member needs the complete type to destroy it.
CrossPromoManager::CrossPromoManager() = default;
CrossPromoManager::~CrossPromoManager() = default;

// Clears the two statics, which would otherwise carry over from one test to the next. It doesn't
// destroy the manager that instance pointed to.
void CrossPromoManager::ResetForTests() {
    instance = nullptr;
    exportedLine.reset();
}

void CrossPromoManager::Awake() {
    // A second manager removes its own game object and returns before it loads anything, so the
    // first one keeps its configuration and offers.
    if (instance && instance.Get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
    if (gameObject()->Parent() == nullptr) eng::DontDestroyOnLoad(gameObject());
    if (!_canvasScaler) _canvasScaler = gameObject()->GetComponent<eng::CanvasScaler>();
    // A 1080x1920 screen gives 0; a landscape or square one gives 1. The value is set at waking
    // and isn't adjusted here when the screen turns.
    if (_canvasScaler) _canvasScaler->matchWidthOrHeight = eng::Screen::width() < eng::Screen::height() ? 0.f : 1.f;
    LoadConfigIfNecessary();
}

void CrossPromoManager::OnDestroy() {
    // The duplicate that Awake destroys comes through here too; without the test it would clear
    // the reference to the manager still running.
    if (instance.Get() == this) instance = nullptr;
}

// --- Configuration ---------------------------------------------------------------------------------

void CrossPromoManager::LoadConfigIfNecessary() {
    // Text and stamp are useful only as a pair: if either is missing, the cache counts as empty.
    if (!eng::PlayerPrefs::HasKey(ConfigDataKey) || !eng::PlayerPrefs::HasKey(ConfigTimeStampKey)) {
        eng::Log::Info("[CrossPromo] Config is empty, requesting new");
        StartRoutine(LoadConfig());
        return;
    }
    const std::string stampText = eng::PlayerPrefs::GetString(ConfigTimeStampKey);
    const std::optional<int64_t> stamp = eng::NumberText::ParseLong(stampText);
    std::optional<CrossPromoData> cached;
    if (stamp) cached = eng::RecordJson::FromJson<CrossPromoData>(eng::PlayerPrefs::GetString(ConfigDataKey));
    if (!stamp || !cached) {
        // A cache that cannot be read would otherwise keep the offers away for good.
        eng::Log::Warning("[CrossPromo] the stored config isn't readable, requesting new");
        StartRoutine(LoadConfig());
        return;
    }
    const int64_t age = UnixNow() - *stamp;
    // The limit itself is too old: with 3600 seconds, an age of 3599 uses the cache and 3600
    // requests a new configuration.
    if (age < configCacheTime) {
        eng::Log::Info("[CrossPromo] Using existent config file from " + stampText + " as its only " + std::to_string(age) +
                       " seconds old");
        ActivateConfig(std::move(*cached));
        return;
    }
    eng::Log::Info("Config is: " + std::to_string(age) + " seconds old, requesting new");
    // The outdated configuration isn't activated in the meantime, so _appConfig stays empty, and
    // shows answer false, until the request succeeds.
    StartRoutine(LoadConfig());
}

eng::Routine CrossPromoManager::LoadConfig() {
    const std::shared_ptr<const eng::Json> idJson = eng::Resources::LoadJson(CrossPromoID::ResourcePath);
    // A missing resource doesn't end the routine by itself: id keeps its initial values, and the
    // googleId test below decides for both cases.
    CrossPromoID id;
    if (!idJson || !idJson->is_object()) {
        eng::Log::Error(
            "CrossPromoID not found in Resources/CrossPromo. Please create one using the Marrowick/CrossPromo/Create Cross Promo "
            "ID menu");
    } else {
        eng::RecordJson::Read(*idJson, id);
    }
    if (id.googleId.empty()) {
        eng::Log::Error("[CrossPromo] Store id isn't set. Cross Promo will not work.");
        co_return;
    }
    const std::string base = CrossPromoServers::Get().graphqlBaseUrl;
    // A build without a server is a valid setup, hence an info line and not an error.
    if (base.empty()) {
        eng::Log::Info("[CrossPromo] no cross-promotion server is set in this build; no offers this run");
        co_return;
    }
    const std::string query = "query { application(googleId: " + GraphQLString(id.googleId) + kGraphQLFields;
    // The id is escaped twice, once per layer: GraphQLString makes it a literal inside the query,
    // then dump() escapes the whole query as a JSON string. A quote in the id thus can't end
    // either of them early.
    std::shared_ptr<eng::HttpJob> job =
        eng::HttpJob::PostBody(base + "/graphql", nlohmann::json{{"query", query}}.dump(), "application/json; charset=UTF-8");
    job->Send();
    // The routine is suspended here until the job is done; result and text are read after that.
    co_await job;
    switch (job->Result()) {
        case eng::HttpResult::ConnectionError:
        case eng::HttpResult::ProtocolError:
        case eng::HttpResult::DataProcessingError:
            eng::Log::Error("[CrossPromo] API Error: " + job->Error());
            co_return;
        case eng::HttpResult::Success: break;
        // Any other result also ends the routine, so only Success gets as far as parsing and
        // storing.
        default:
            eng::Log::Info("[CrossPromo] wrong result argument");
            co_return;
    }
    const std::string text = job->Text();
    eng::Log::Info("[CrossPromo] Config json from API: " + text);
    // A reported error is no configuration: the cached one stays for the next launch.
    if (const std::optional<std::string> error = ApiErrorOf(text)) {
        eng::Log::Error("[CrossPromo] API Error: " + *error);
        co_return;
    }
    // Parsed before anything is stored, so an unreadable answer doesn't overwrite a cached
    // configuration that still works.
    std::optional<CrossPromoData> config = eng::RecordJson::FromJson<CrossPromoData>(text);
    if (!config) {
        eng::Log::Warning("[CrossPromo] the config from the API isn't readable; nothing is stored");
        co_return;
    }
    // The text is stored as received, before names are refused. That is why ActivateConfig repeats
    // the refusal when the text comes back from the cache.
    eng::PlayerPrefs::SetString(ConfigDataKey, text);
    // The age counts from the arrival of the answer, not from the sending of the request.
    eng::PlayerPrefs::SetString(ConfigTimeStampKey, std::to_string(UnixNow()));
    eng::PlayerPrefs::Save();
    ActivateConfig(std::move(*config));
}

void CrossPromoManager::ActivateConfig(CrossPromoData config) {
    _appConfig = std::move(config.data.application);
    _cdnUrl = std::move(config.data.cdnUrl);
    // Must come before the cleanup and the preparations, since both work with ids and file names
    // as parts of paths. The count logged below is the one after refusals.
    if (_appConfig) RefuseUnsafeNames(*_appConfig);
    eng::Log::Info("[CrossPromo] Activating new config with " + std::to_string(_appConfig ? _appConfig->crossSale.size() : 0) +
                   " cross apps");
    // An answer without an application ends here: the cleanup dereferences _appConfig, and the
    // media on disk stay as they are.
    if (!_appConfig) return;
    CleanupCrossPromoStorage();
    // Each size has its own routine, so a failed download for one size doesn't hold back the
    // others.
    for (const ImageSize size : {ImageSize::InterstitialLandscape, ImageSize::InterstitialPortrait, ImageSize::Rectangle,
                                 ImageSize::LargeBanner, ImageSize::InlineRectangle, ImageSize::Banner, ImageSize::Icon})
        StartPreparation(size);
}

void CrossPromoManager::CleanupCrossPromoStorage() {
    std::error_code ec;
    const std::filesystem::path root = CrossPromoStorage::Root();
    // Before the first download there may be no media folder, and then there is nothing to sweep.
    if (!std::filesystem::is_directory(root, ec)) return;
    // Folders, and below them files, are listed first and removed afterwards, so that nothing is
    // deleted from a directory while it is being iterated.
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path());
    for (const std::filesystem::path& folder : folders) {
        const std::string name = folder.filename().string();
        const auto app = std::find_if(_appConfig->crossSale.begin(), _appConfig->crossSale.end(),
                                      [&](const CrossPromoPromotedApplication& a) { return a.id == name; });
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        for (const std::filesystem::path& file : files) {
            const std::string fileName = file.filename().string();
            // A file is kept when the app with the folder's id still lists its name. The enabled
            // flag isn't consulted, so the image of a disabled entry stays on disk and needn't be
            // fetched again if it is enabled later.
            const bool used = app != _appConfig->crossSale.end() &&
                              std::any_of(app->media.begin(), app->media.end(),
                                          [&](const CrossPromoMedia& m) { return m.filename == fileName; });
            if (used) continue;
            eng::Log::Info("[CrossPromo] removing unused media: " + file.string());
            std::filesystem::remove(file, ec);
        }
        // remove() deletes a directory only when it is empty. A folder that still holds something,
        // such as a subfolder, is left in place and the error ignored. Folders of listed apps stay
        // even when empty.
        if (app == _appConfig->crossSale.end()) std::filesystem::remove(folder, ec);
    }
}

// --- Preparation ---------------------------------------------------------------------------------

void CrossPromoManager::StartPreparation(ImageSize size) { StartRoutine(PrepareNextAd(size)); }

eng::Routine CrossPromoManager::PrepareNextAd(ImageSize size) {
    // App and media are held as copies in the routine, so they remain valid if the configuration
    // is replaced during the download.
    const std::optional<CrossPromoPromotedApplication> app = ChooseAppForAd(size);
    if (!app) {
        eng::Log::Info("[CrossPromo] Can't prepare next ad for placement: " + ToString(size) +
                       ". There are no apps with media of such dimension");
        co_return;
    }
    const std::optional<CrossPromoMedia> media = ChooseMediaBySize(*app, size);
    if (!media) {
        eng::Log::Info("[CrossPromo]  Can't prepare next ad for placement: " + ToString(size) +
                       ". There are no media of such a size for app " + app->name);
        co_return;
    }
    const std::optional<std::string> missing = CheckIfMediaFileDownloaded(*app, *media);
    const std::string line = "[CrossPromo] Next ad for placement: " + ToString(size) + " would be for app: " + app->name +
                             " and media: " + media->filename;
    if (!missing) {
        eng::Log::Info(line + " (already downloaded)");
    } else {
        eng::Log::Info(line + " (requesting file)");
        // The parts are joined without a separator, so the slash before the app id has to come
        // with _cdnUrl.
        const std::string url = _cdnUrl + *missing;
        std::shared_ptr<eng::HttpJob> job = eng::HttpJob::Get(url);
        job->Send();
        co_await job;
        // An empty body counts as a failure even on Success. Written to disk, it would pass for a
        // downloaded image next time, because only existence is tested.
        if (job->Result() != eng::HttpResult::Success || job->Text().empty()) {
            eng::Log::Warning("[CrossPromo] image url " + url + " couldn't be downloaded: " +
                              (job->Error().empty() ? std::string("no data") : job->Error()));
            co_return;
        }
        // Ending here leaves the size without a new offer. There is no retry in this routine; a
        // later show that finds no offer starts another preparation.
        if (!CrossPromoStorage::WriteMedia(app->id, media->filename, job->Text())) co_return;
        eng::Log::Info("[CrossPromo] image url " + url + " saved to " +
                       CrossPromoStorage::MediaFile(app->id, media->filename)->string());
    }
    // The last step on purpose: an entry in _nextAdSetup means its image was on disk when the
    // entry was made.
    _nextAdSetup.SetAdInfoForPlacements(size, *app, *media);
}

std::optional<std::string> CrossPromoManager::CheckIfMediaFileDownloaded(const CrossPromoPromotedApplication& app,
                                                                       const CrossPromoMedia& media) {
    std::error_code ec;
    // Creates the app's folder as a side effect, so that it exists before a download is written
    // into it.
    if (const auto folder = CrossPromoStorage::AppFolder(app.id)) std::filesystem::create_directories(*folder, ec);
    const std::optional<std::filesystem::path> file = CrossPromoStorage::MediaFile(app.id, media.filename);
    // Tests existence, not content. A file that doesn't decode is caught in ShowItem, which
    // deletes it so that this test fails and the image is fetched again.
    if (file && std::filesystem::exists(*file, ec)) return std::nullopt;
    return app.id + "/" + media.filename;
}

std::optional<CrossPromoPromotedApplication> CrossPromoManager::ChooseAppForAd(ImageSize size) {
    if (!_appConfig) {
        eng::Log::Info("[CrossPromo] can't find any application to promote, app config isn't set");
        return std::nullopt;
    }
    const std::vector<CrossPromoPromotedApplication>& sale = _appConfig->crossSale;
    if (sale.empty()) {
        eng::Log::Info("[CrossPromo] can't find any application to promote, crossSale list is empty");
        return std::nullopt;
    }
    std::vector<std::string> excluded;
    for (const CrossPromoPromotedApplication& app : sale) {
        // Installed apps are left out of the draw. Where installation can't be told the answer is
        // false, and the app stays in.
        if (!CheckGooglePackageForInstall(app.googleId)) continue;
        eng::Log::Info("[CrossPromo] app " + app.id + " won't be advertised as already installed");
        excluded.push_back(app.id);
    }
    const std::optional<std::string> sizeText = CrossPromoMedia::ImageSizeString(size);
    // The lots are counted, never listed: a served weight can be in the billions, and the sum of
    // several overflows 32 bits.
    struct Entrant {
        const std::string* id;
        uint64_t lotsUpTo;   // the running total after this app's lots
    };
    std::vector<Entrant> entrants;
    uint64_t total = 0;
    for (const CrossPromoPromotedApplication& app : sale) {
        // Zero or less means no lots. The test also protects the cast below, which would turn a
        // negative weight into a huge unsigned number.
        if (app.weight <= 0) continue;
        if (std::find(excluded.begin(), excluded.end(), app.id) != excluded.end()) continue;
        const bool hasSize = std::any_of(app.media.begin(), app.media.end(),
                                         [&](const CrossPromoMedia& m) { return sizeText && m.imageSize == *sizeText; });
        if (!hasSize) continue;
        // Weights 5, 3 and 2 give running totals of 5, 8 and 10: the first app owns lots 0 to 4,
        // the second 5 to 7, the third 8 and 9.
        total += static_cast<uint64_t>(app.weight);
        // The entrant points at the id inside _appConfig, which this method doesn't change while
        // the pointers are in use.
        entrants.push_back({&app.id, total});
    }
    // No entrants, so nothing to draw. Past this point the list isn't empty, which the winner
    // lookup relies on.
    if (total == 0) return std::nullopt;
    eng::Rng draw(static_cast<uint32_t>(eng::DateTime::Now().Millisecond()));
    uint64_t lot = 0;
    // Range takes int bounds, so it serves only totals that fit in an int; larger ones are scaled
    // from a fraction.
    if (total <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        lot = static_cast<uint64_t>(draw.Range(0, static_cast<int>(total)));
    } else {
        lot = static_cast<uint64_t>(draw.NextDouble() * static_cast<double>(total));
        // Rounding in the double product can reach total itself, a lot that no entrant owns. The
        // lookup would then return end(), which is dereferenced below.
        if (lot >= total) lot = total - 1;
    }
    // Finds the first entrant whose running total is above the lot. With totals 5, 8 and 10, lot 4
    // gives the first app, lot 5 the second and lot 9 the third. The totals rise strictly because
    // each weight is positive, so the binary search holds.
    const auto winner = std::upper_bound(entrants.begin(), entrants.end(), lot,
                                         [](uint64_t l, const Entrant& e) { return l < e.lotsUpTo; });
    const std::string& drawn = *winner->id;
    for (const CrossPromoPromotedApplication& app : sale)
        if (app.id == drawn) return app;
    return std::nullopt;
}

std::optional<CrossPromoMedia> CrossPromoManager::ChooseMediaBySize(const CrossPromoPromotedApplication& app,
                                                                    ImageSize size) const {
    const std::optional<std::string> sizeText = CrossPromoMedia::ImageSizeString(size);
    std::vector<const CrossPromoMedia*> candidates;
    // Disabled images are skipped. The rest have no weights: one is picked by a random index, and
    // the result is a copy.
    for (const CrossPromoMedia& m : app.media)
        if (m.enabled && sizeText && m.imageSize == *sizeText) candidates.push_back(&m);
    if (candidates.empty()) return std::nullopt;
    return *candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool CrossPromoManager::CheckGooglePackageForInstall(const std::string& package) {
    if (eng::Application::Platform() != eng::RuntimePlatform::Android) return false;
    try {
        // Made on the first query and kept for later ones. If construction throws, the pointer
        // stays empty and the next call tries again.
        if (!installedApps) installedApps = std::make_unique<eng::InstalledAppsPlugin>(eng::InstalledAppsPlugin::CurrentActivity());
        return installedApps->IsInstalled(package);
    } catch (const std::exception& e) {
        eng::Log::Warning("[CrossPromo] can't test if " + package + " app installed. Reason: " + e.what());
        return false;
    }
}

// --- Showing --------------------------------------------------------------------------------------

bool CrossPromoManager::ShowBanner(AdDirection direction) {
    // Uses the LargeBanner size, not Banner. The anchor is optional and matters only when the item
    // is first made.
    return Show(_largeBanner, largeBannerPrefab, "large banner", ImageSize::LargeBanner, direction, gameObject(),
                bannerPositionTransform ? &bannerPositionTransform->transform() : nullptr, nullptr);
}

bool CrossPromoManager::ShowIcon(AdDirection direction) {
    return Show(_icon, iconPrefab, "icon", ImageSize::Icon, direction, gameObject(), iconPositionTransform ? &iconPositionTransform->transform() : nullptr, nullptr);
}

bool CrossPromoManager::ShowRectangle(AdDirection direction) {
    return Show(_rectangle, rectanglePrefab, "rectangle", ImageSize::Rectangle, direction, gameObject(), nullptr, nullptr);
}

bool CrossPromoManager::ShowPopup(AdDirection direction) {
    // The popup shows the offer prepared for InlineRectangle; Rectangle belongs to ShowRectangle.
    return Show(_popup, popupPrefab, "popup", ImageSize::InlineRectangle, direction, gameObject(), nullptr, nullptr);
}

bool CrossPromoManager::ShowFullscreen() { return ShowFullscreen(nullptr); }

bool CrossPromoManager::ShowFullscreen(eng::Transform* newParent) {
    // A square screen counts as portrait. The image size follows the current orientation on each
    // call, even though the item made first is kept.
    const bool landscape = eng::Screen::width() > eng::Screen::height();
    // The template is chosen once: a later turn of the screen keeps the first item.
    const std::shared_ptr<const eng::Template>& prefab = landscape ? fullscreenPrefabLandscape : fullscreenPrefabPortrait;
    // This parent matters only when the item is made. newParent is also passed on to the item at
    // each show, so a later call can name another one.
    eng::GameObject* parent = newParent != nullptr ? newParent->gameObject() : gameObject();
    return Show(_fullscreen, prefab, "full-screen", landscape ? ImageSize::InterstitialLandscape : ImageSize::InterstitialPortrait,
                AdDirection::None, parent, nullptr, newParent);
}

bool CrossPromoManager::Show(eng::Ref<CrossPromoItem>& item, const std::shared_ptr<const eng::Template>& prefab,
                             const char* kind, ImageSize size, AdDirection direction, eng::GameObject* parent,
                             eng::Transform* anchor, eng::Transform* newParent) {
    try {
        // If MakeItem throws, the reference stays empty and the next show tries to make the item
        // again.
        if (!item) item = MakeItem(prefab, kind, parent, anchor);
        return ShowItem(*item, size, direction, newParent);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[CrossPromo] Exception: ") + e.what());
        // The item is still empty when the exception came from making it, hence the test.
        if (item) item->gameObject()->SetActive(false);
        return false;
    }
}

CrossPromoItem* CrossPromoManager::MakeItem(const std::shared_ptr<const eng::Template>& prefab, const char* kind,
                                            eng::GameObject* parent, eng::Transform* anchor) {
    if (!prefab) throw std::runtime_error(std::string("the ") + kind + " item has no template");
    eng::GameObject* made = eng::Instantiate(*prefab, parent);
    CrossPromoItem* item = made->GetComponentInChildren<CrossPromoItem>(true);
    if (item == nullptr) {
        // The instance is already in the scene; without this, each failed show would leave another
        // one behind.
        eng::Destroy(made);
        throw std::runtime_error(std::string("the ") + kind + " template holds no CrossPromoItem");
    }
    if (anchor != nullptr) {
        // The position is copied once from the anchor, so the item doesn't follow later moves. The
        // rotation is reset, not taken from the anchor.
        made->transform().SetPosition(anchor->position());
        made->transform().SetRotation(eng::Quaternion::identity());
    }
    return item;
}

bool CrossPromoManager::ShowItem(CrossPromoItem& item, ImageSize size, AdDirection direction, eng::Transform* newParent) {
    // Exceptions thrown here are caught in Show, which logs them, deactivates the item and answers
    // false.
    if (!_appConfig) throw std::runtime_error("no cross-promotion configuration is active");
    // A spacingLength of 0 turns the wait off, and without a stamp there is nothing to wait for.
    // One stamp serves all sizes, so a shown banner also delays the popup.
    if (_appConfig->spacingLength != 0 && eng::PlayerPrefs::HasKey(LastImpressionKey)) {
        const std::optional<int64_t> stamp = eng::NumberText::ParseLong(eng::PlayerPrefs::GetString(LastImpressionKey));
        // An unreadable stamp counts as endlessly old, so it can't block the offers. With a
        // spacing of 60, an offer 45 seconds after the last is refused and one after 60 seconds is
        // allowed.
        const int64_t elapsed = stamp ? UnixNow() - *stamp : INT64_MAX;
        if (elapsed < _appConfig->spacingLength) {
            eng::Log::Warning("[CrossPromo] too early to show new ad, seconds since last impression: " + std::to_string(elapsed) +
                              " (waiting: " + std::to_string(_appConfig->spacingLength) + ")");
            item.HideItem(item.ShowDirection());
            // The prepared offer, if there is one, stays in place for a later call, so no new
            // preparation is started.
            return false;
        }
    }
    if (!_nextAdSetup.HasNextAdInfo(size)) {
        eng::Log::Info("[CrossPromo] not ready to show ad for placement: " + ToString(size));
        item.HideItem(item.ShowDirection());
        // This is also how a preparation that failed earlier gets another try.
        StartPreparation(size);
        return false;
    }
    // A copy, so that it doesn't depend on the map entry, which is erased further down.
    const CrossPromoNextAdSetup::Offer offer = _nextAdSetup.GetNextAdInfo(size);
    std::error_code ec;
    const std::optional<std::filesystem::path> file = CrossPromoStorage::MediaFile(offer.app.id, offer.media.filename);
    // The file was there when the offer was prepared but may have gone since. The new preparation
    // sees it missing and downloads the image it draws.
    if (!file || !std::filesystem::exists(*file, ec)) {
        eng::Log::Info("[CrossPromo] " + offer.media.filename + "file isn't present on filesystem (removed manually?), can't show");
        item.HideItem(item.ShowDirection());
        StartPreparation(size);
        return false;
    }
    if (!item.SetData(offer.app, offer.media)) throw std::runtime_error("the image " + file->string() + " cannot be read");
    if (!item.IsLoaded()) {
        // An image that does not decode is no offer: it is fetched again, and nothing counts as shown.
        eng::Log::Warning("[CrossPromo] " + offer.media.filename + " of app " + offer.app.id +
                          " doesn't decode; it is removed and requested again");
        // The file has to go before the new preparation starts, which would otherwise find it on
        // disk and take it as downloaded.
        std::filesystem::remove(*file, ec);
        _nextAdSetup.SetEmptyAdInfoForPlacements(size);
        item.HideItem(item.ShowDirection());
        StartPreparation(size);
        return false;
    }
    // Written after all the checks, so refused or failed attempts don't restart the waiting time.
    eng::PlayerPrefs::SetString(LastImpressionKey, std::to_string(UnixNow()));
    eng::Log::Info("[CrossPromo] showing ad of size " + ToString(size) + " for " + offer.app.id);
    item.ShowItem(direction, newParent);
    // An offer is used once. Clearing it and preparing at once draws a new app and image for the
    // next show of this size.
    _nextAdSetup.SetEmptyAdInfoForPlacements(size);
    StartPreparation(size);
    return true;
}

// --- Authoring ------------------------------------------------------------------------------------

void CrossPromoManager::OnValidate(const std::filesystem::path& projectFolder) {
    std::optional<std::string>& firstLine = exportedLine;
    const std::filesystem::path file = projectFolder / AppIdsFile;
    if (!firstLine) {
        // A missing file reads as an empty line, which differs from a list with a non-empty id and
        // so leads to the first export.
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        firstLine = line;
    }
    // An empty list leaves the file alone instead of emptying it.
    if (crossAppIds.empty()) return;
    std::string joined;
    // The comma goes in front of an id once there is text before it: "a" and "b" give "a,b".
    for (const std::string& id : crossAppIds) joined += (joined.empty() ? "" : ",") + id;
    if (joined == *firstLine) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << joined;
    // Flushing before the test brings write errors to light, and a file that couldn't be opened
    // fails here too. The remembered line then stays as it was, so the next call tries again.
    if (!out.flush()) {
        eng::Log::Error("[CrossPromo] " + file.string() + " cannot be written");
        return;
    }
    firstLine = joined;
}

}  // namespace bm
