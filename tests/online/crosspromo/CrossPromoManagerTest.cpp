/*
 * Drives a CrossPromoManager from start to shown offer and reads back its configuration, log
 * lines, stored keys, files and the requests the server received. A configuration arrives in one
 * of two ways: Serve puts it on the backend for the manager to request, while StoreCache writes an
 * answer of a given age into the preferences. Both come before MakeManager, because the manager
 * looks for them when it starts. Prepared then steps the engine until a placement has its image,
 * and a show call made earlier is expected to answer false. Clock, preferences, platform, screen
 * and plugin switches are reached through static calls, so a test changes them for the manager as
 * well.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/online/CrossPromoTestSupport.h"

namespace {

using bm::CrossPromoManager;
using Size = bm::CrossPromoMedia::ImageSize;

// These names serve twice: given to App they say which image sizes an offer has, and the portrait
// one is also pasted into file names such as meadowpals_INTERSTITIAL_PORTRAIT_1536x2048.png.
const std::string kPortrait = "INTERSTITIAL_PORTRAIT_1536x2048";
const std::string kLandscape = "INTERSTITIAL_LANDSCAPE_2048x1536";
const std::string kBanner = "LARGE_BANNER_640x200";
const std::string kIcon = "ICON_128x128";

class CrossPromo : public crosspromotest::CrossPromoWorld {
protected:
    // The configuration requests that reached the service.
    std::vector<devbackend::ReceivedRequest> Queries() const { return backend->Server().RequestsTo("/graphql"); }
    // Waits for at least this many queries, so a test that needs an exact number checks it
    // separately. The count alone is reached while the answer is still on its way; waiting until
    // no HTTP job runs lets callers look at what the answer caused.
    bool Requested(size_t count = 1) {
        return eng::test::StepUntilAnswered(*engine, [&] { return Queries().size() >= count && eng::HttpJob::Running() == 0; });
    }
    // Keeps the time down to the second and replaces just the millisecond, so a loop can walk
    // through 0 to 999 without itself ageing the cache. The draw tests rely on this to vary the
    // manager's choice.
    void SetNowMillisecond(int millisecond) {
        const eng::DateTime now = eng::DateTime::UtcNow();
        eng::DeviceClock::SetUtcNow(eng::DateTime(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(),
                                                  millisecond, eng::DateTimeKind::Utc));
    }
    void Advance(double seconds) { eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(seconds)); }
};

// --- The configuration ---------------------------------------------------------------------------------

TEST_F(CrossPromo, AFirstLaunchPostsTheGraphQLQueryAsJsonAndStoresTheAnswer) {
    Serve({App("meadowpals", 1, {kPortrait})});
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Requested());
    const auto queries = Queries();
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].method, "POST");
    EXPECT_EQ(queries[0].contentType, "application/json; charset=UTF-8");
    const nlohmann::json body = nlohmann::json::parse(queries[0].body);
    // The body holds the query member and nothing beside it, so variables or an operation name
    // added to the request would fail here.
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body["query"],
              "query { application(googleId: \"com.brackenmoor.tuftling\") { id name googleId spacingLength crossSale { id "
              "name googleId media { filename imageSize enabled } weight clickUrl impressionUrl} }, cdnUrl } ");
    EXPECT_TRUE(log->Contains("[CrossPromo] Config is empty, requesting new"));
    EXPECT_TRUE(log->Contains("[CrossPromo] Activating new config with 1 cross apps"));
    ASSERT_TRUE(manager->AppConfig().has_value());
    EXPECT_EQ(manager->AppConfig()->crossSale.at(0).id, "meadowpals");
    EXPECT_EQ(manager->CdnUrl(), Base() + "/crosspromo/media/");
    EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigTimeStampKey),
              std::to_string(crosspromotest::UnixSeconds(eng::DateTime::UtcNow())));
    // The stored text is the whole answer with its outer data object, not just the application
    // inside it. StoreCache relies on the same shape through AnswerText.
    EXPECT_EQ(nlohmann::json::parse(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigDataKey))["data"]["application"]["id"],
              "self");
}

TEST_F(CrossPromo, TheStoreIdIsEscapedForGraphQLAndAgainForJson) {
    // The raw string is JSON, so its escapes are undone when the file is read: the id in memory
    // has a bare quote, one backslash and a real line break. The query must escape these for
    // GraphQL, and the body escapes that text once more for JSON.
    eng::test::WriteFile(folder.path() / "data/CrossPromo/CrossPromoID.json",
                         R"({"googleId": "com.odd\"name\\with\nmarks"})");
    eng::Resources::SetDataRoot(folder.path() / "data");
    MakeManager();
    ASSERT_TRUE(Requested());
    EXPECT_EQ(promo().QueriedStoreIds(), std::vector<std::string>{"com.odd\"name\\with\nmarks"});
    // Parsing the body takes off the JSON layer, which leaves the GraphQL layer to be compared in
    // the next check. The service's own reading of the id, checked above, has both layers removed.
    const std::string query = nlohmann::json::parse(Queries()[0].body)["query"];
    EXPECT_NE(query.find(R"(googleId: "com.odd\"name\\with\nmarks")"), std::string::npos) << query;
}

TEST_F(CrossPromo, WithoutAStoreIdNothingIsAsked) {
    eng::test::WriteFile(folder.path() / "data/CrossPromo/CrossPromoID.json", R"({"googleId": ""})");
    eng::Resources::SetDataRoot(folder.path() / "data");
    MakeManager();
    // There is no event to wait for when nothing should happen, so a few frames give an unwanted
    // request the chance to show up.
    Frames(5);
    EXPECT_TRUE(Queries().empty());
    EXPECT_TRUE(log->Contains("[CrossPromo] Store id isn't set. Cross Promo will not work."));
}

// One cache age in seconds, measured against the cache time of 3600 that the test passes to
// MakeManager, and whether a request is expected at that age.
struct CacheCase {
    const char* name;
    int64_t age;
    bool requested;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }
// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class CacheAge : public CrossPromo, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CacheAge, ACacheYoungerThanTheCacheTimeIsUsedAndAnOlderOneRequested) {
    // The served and the stored configuration differ in their app id, so the id found later tells
    // which of the two was activated.
    Serve({App("fresh", 1, {kPortrait})});
    StoreCache(AnswerText(Application({App("cached", 1, {kPortrait})})), GetParam().age);
    CrossPromoManager* manager = MakeManager(3600);
    Settle();
    EXPECT_EQ(Queries().size(), GetParam().requested ? 1u : 0u);
    ASSERT_TRUE(manager->AppConfig().has_value());
    EXPECT_EQ(manager->AppConfig()->crossSale.at(0).id, GetParam().requested ? "fresh" : "cached");
    if (!GetParam().requested)
        EXPECT_TRUE(log->Contains("as its only " + std::to_string(GetParam().age) + " seconds old"));
    else
        EXPECT_TRUE(log->Contains("Config is: " + std::to_string(GetParam().age) + " seconds old, requesting new"));
}

// The limit itself counts as too old: 3599 seconds is younger than 3600 and is used, while exactly
// 3600 leads to a request. The last argument turns the case name into the test name, so names must
// be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Ages, CacheAge,
                         ::testing::Values(CacheCase{"JustStored", 0, false}, CacheCase{"OneSecondShort", 3599, false},
                                           CacheCase{"ExactlyTheCacheTime", 3600, true}, CacheCase{"TwoHours", 7200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromo, AnUnreadableCacheIsRequestedAnew) {
    Serve({App("fresh", 1, {kPortrait})});
    // Data and stamp are broken together, the one no JSON and the other no number, so neither may
    // stop the start. The manager has to treat the pair like a missing cache and ask.
    eng::PlayerPrefs::SetString(CrossPromoManager::ConfigDataKey, "{not json");
    eng::PlayerPrefs::SetString(CrossPromoManager::ConfigTimeStampKey, "yesterday");
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Requested());
    Settle();
    ASSERT_TRUE(manager->AppConfig().has_value());
    EXPECT_EQ(manager->AppConfig()->crossSale.at(0).id, "fresh");
    EXPECT_TRUE(log->Contains("[CrossPromo] the stored config isn't readable, requesting new"));
}

// One way for a request to fail. Either fault or apiError is set and the other stays empty; line
// is the log text that marks the failure, and the test uses it both as the signal to go on and as
// its failure message.
struct FailureCase {
    const char* name;
    std::optional<devbackend::Fault> fault;
    std::optional<std::string> apiError;
    const char* line;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class ConfigFailures : public CrossPromo, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConfigFailures, LeaveNoConfigurationAndKeepTheOldCache) {
    const FailureCase& c = GetParam();
    const std::string old = AnswerText(Application({App("cached", 1, {kPortrait})}));
    // Two hours is old enough for the manager to ask instead of using the cache, and the entry
    // gives the failed request something it could wrongly overwrite.
    StoreCache(old, 7200);
    const std::string oldStamp = eng::PlayerPrefs::GetString(CrossPromoManager::ConfigTimeStampKey);
    // A good answer is in place too, so the fault or error set next is what keeps the app named
    // fresh from being activated.
    Serve({App("fresh", 1, {kPortrait})});
    if (c.fault) backend->Server().SetFault("/graphql", *c.fault);
    if (c.apiError) promo().SetError(*c.apiError);
    // The held request of the TimeOut case ends through these limits, so they are shortened before
    // the manager is made and sends it.
    eng::Http::SetLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(500)});
    CrossPromoManager* manager = MakeManager();
    // The log line is the signal here, not the request count, because a held request reaches the
    // server long before it fails on the client.
    ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return log->Contains(c.line); })) << c.line;
    // In the TimeOut case the server still holds its answer. Letting it go once the error is
    // logged means the checks below also cover whatever of it still arrives.
    backend->Server().ReleaseHeld();
    Settle();
    // The outdated cache is no fallback: it stays stored, yet no configuration is active, so the
    // show calls answer false and log the reason instead of throwing.
    EXPECT_FALSE(manager->AppConfig().has_value());
    EXPECT_FALSE(manager->ShowFullscreen());
    EXPECT_FALSE(manager->ShowBanner(bm::CrossPromoAdDirection::None));
    EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigDataKey), old);
    EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigTimeStampKey), oldStamp);
    EXPECT_TRUE(log->Contains("[CrossPromo] Exception: no cross-promotion configuration is active"));
}

// The TimeOut line stops after the prefix and so leaves the wording of the transport error open.
// The other rows pin the error text, the status line or the message about an unreadable answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFailures,
    ::testing::Values(FailureCase{"ApiError", std::nullopt, "Unknown field", "[CrossPromo] API Error: Unknown field"},
                      FailureCase{"ServerError", devbackend::Fault::Status(500, "{}"), std::nullopt,
                                  "[CrossPromo] API Error: HTTP/1.1 500"},
                      FailureCase{"TimeOut", devbackend::Fault::Hold(), std::nullopt, "[CrossPromo] API Error: "},
                      FailureCase{"Malformed", devbackend::Fault::Malformed(), std::nullopt,
                                  "[CrossPromo] the config from the API isn't readable; nothing is stored"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromo, AnAnswerWithoutThisAppLeavesEveryShowFalse) {
    CrossPromoManager* manager = MakeManager();   // the service knows no application of that store id
    ASSERT_TRUE(Requested());
    Settle();
    // Unlike a failed request, this answer is activated, and the log counts 0 cross apps.
    // AppConfig still has no value, so callers must test it even after a successful request.
    EXPECT_FALSE(manager->AppConfig().has_value());
    EXPECT_TRUE(log->Contains("[CrossPromo] Activating new config with 0 cross apps"));
    EXPECT_FALSE(manager->ShowIcon(bm::CrossPromoAdDirection::None));
}

// --- Placements ------------------------------------------------------------------------------------

TEST_F(CrossPromo, WeightsThreeToOneDrawAboutThreeInFourAndInstalledAppsAreLeftOut) {
    // noBanner has the largest weight but no banner. If its weight entered the draw it would win
    // about 9 of 13 times, so the size filter has to come before the weighing. The cache is ten
    // seconds old, so the manager can draw without a request.
    StoreCache(AnswerText(Application({App("heavy", 3, {kBanner}), App("light", 1, {kBanner}), App("noBanner", 9, {kIcon})})), 10);
    CrossPromoManager* manager = MakeManager();
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        // Over 4000 rounds each millisecond from 0 to 999 comes up four times, which spreads the
        // draws evenly over the second.
        SetNowMillisecond(i % 1000);
        const auto app = manager->ChooseAppForAd(Size::LargeBanner);
        ASSERT_TRUE(app.has_value());
        ++drawn[app->id];
    }
    EXPECT_EQ(drawn.count("noBanner"), 0u);
    // The share is the weight over the sum, 3 / (3 + 1) = 0.75. The tolerance of 0.03 allows 120
    // draws either way, so 2880 to 3120 of 4000 pass.
    EXPECT_NEAR(drawn["heavy"] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(drawn["light"] / 4000.0, 0.25, 0.03);

    // The app becomes installed after thousands of draws by the same manager, so an earlier answer
    // of not installed must not be remembered.
    eng::InstalledAppsPlugin::SetInstalledApps({"com.maker.heavy"});
    for (int i = 0; i < 50; ++i) {
        // Steps of 17 spread the fifty draws from millisecond 0 to 833. With heavy's lots still in
        // play, some of them would land on it.
        SetNowMillisecond(i * 17 % 1000);
        EXPECT_EQ(manager->ChooseAppForAd(Size::LargeBanner)->id, "light");
    }
    EXPECT_TRUE(log->Contains("[CrossPromo] app heavy won't be advertised as already installed"));
    EXPECT_EQ(eng::InstalledAppsPlugin::Made(), 1) << "the plugin is made once and kept";
}

// Weights as large as the field holds draw by their share, with no lot listed per unit (a listed
// lot each would ask for gigabytes) and no sum overflowing 32 bits.
struct HugeWeightCase {
    const char* name;
    int32_t heavy;
    int32_t light;
    // Expected part of the 1000 draws that falls to heavy; the check allows 0.06 either way.
    double heavyShare;
};
void PrintTo(const HugeWeightCase& c, std::ostream* os) { *os << c.name; }
class HugeWeights : public CrossPromo, public ::testing::WithParamInterface<HugeWeightCase> {};

TEST_P(HugeWeights, DrawByShare) {
    const HugeWeightCase& c = GetParam();
    StoreCache(AnswerText(Application({App("heavy", c.heavy, {kBanner}), App("light", c.light, {kBanner}),
                                       App("none", -5, {kBanner})})), 10);
    CrossPromoManager* manager = MakeManager();
    std::map<std::string, int> drawn;
    for (int i = 0; i < 1000; ++i) {
        SetNowMillisecond(i);
        const auto app = manager->ChooseAppForAd(Size::LargeBanner);
        ASSERT_TRUE(app.has_value());
        ++drawn[app->id];
    }
    EXPECT_EQ(drawn.count("none"), 0u) << "a weight below one has no lot";
    EXPECT_NEAR(drawn["heavy"] / 1000.0, c.heavyShare, 0.06);
}

// The sums show why 32 bits don't do: 2000000000 twice gives 4000000000, past the limit of
// 2147483647. In the last row 715827882 is a third of the largest value, so heavy gets 3 of 4
// parts. A weight of 1 beside two billion has a share too small to notice, hence 1.0.
INSTANTIATE_TEST_SUITE_P(Table, HugeWeights,
                         ::testing::Values(HugeWeightCase{"TwoBillionAlone", 2000000000, 0, 1.0},
                                           HugeWeightCase{"TwoBillionBesideOne", 2000000000, 1, 1.0},
                                           HugeWeightCase{"SumPastTheIntRange", 2000000000, 2000000000, 0.5},
                                           HugeWeightCase{"LargestBesideAThird", 2147483647, 715827882, 0.75}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two points where the installed check can fail: making the plugin, or asking it about an app.
struct PluginCase {
    const char* name;
    bool creationFails;
    bool queriesFail;
};
void PrintTo(const PluginCase& c, std::ostream* os) { *os << c.name; }
class PluginFailures : public CrossPromo, public ::testing::WithParamInterface<PluginCase> {};

TEST_P(PluginFailures, CountAsNotInstalled) {
    // Both offers are listed as installed on purpose. If a failure counted as installed, no app
    // would be left and ChooseAppForAd would come back empty.
    eng::InstalledAppsPlugin::SetInstalledApps({"com.maker.heavy", "com.maker.light"});
    eng::InstalledAppsPlugin::SetCreationFails(GetParam().creationFails);
    eng::InstalledAppsPlugin::SetQueriesFail(GetParam().queriesFail);
    StoreCache(AnswerText(Application({App("heavy", 3, {kBanner}), App("light", 1, {kBanner})})), 10);
    CrossPromoManager* manager = MakeManager();
    EXPECT_TRUE(manager->ChooseAppForAd(Size::LargeBanner).has_value());
    EXPECT_TRUE(log->Contains("[CrossPromo] can't test if com.maker.heavy app installed. Reason: "));
}

INSTANTIATE_TEST_SUITE_P(Table, PluginFailures,
                         ::testing::Values(PluginCase{"CannotBeMade", true, false}, PluginCase{"QueriesThrow", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromo, WithoutAnAndroidRuntimeNothingCountsAsInstalled) {
    eng::InstalledAppsPlugin::SetInstalledApps({"com.maker.heavy"});
    StoreCache(AnswerText(Application({App("heavy", 3, {kBanner})})), 10);
    // Set before the manager is made, so its whole life runs on a platform that has no Android
    // plugin. The installed list above would otherwise rule heavy out.
    eng::Application::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
    CrossPromoManager* manager = MakeManager();
    EXPECT_EQ(manager->ChooseAppForAd(Size::LargeBanner)->id, "heavy");
    eng::Application::SetPlatform(eng::RuntimePlatform::Android);
    // Zero queries show that the plugin was not asked at all, which is stricter than asking it and
    // ignoring the answer.
    EXPECT_EQ(eng::InstalledAppsPlugin::Queries(), 0);
}

TEST_F(CrossPromo, AnAppWhoseImagesOfASizeAreAllDisabledIsDrawnButNotPrepared) {
    nlohmann::json app = App("dim", 1, {kBanner});
    // The image stays listed and is merely switched off, which sets this app apart from one that
    // has no banner.
    app["media"][0]["enabled"] = false;
    StoreCache(AnswerText(Application({app})), 10);
    CrossPromoManager* manager = MakeManager();
    Settle();
    // The draw looks at listed sizes, while preparing needs an enabled image. So the app is drawn,
    // yet no next ad is set up, and the log words this differently from the Icon placement, for
    // which no app has media.
    EXPECT_EQ(manager->ChooseAppForAd(Size::LargeBanner)->id, "dim");
    EXPECT_FALSE(manager->NextAdSetup().HasNextAdInfo(Size::LargeBanner));
    EXPECT_TRUE(log->Contains("[CrossPromo]  Can't prepare next ad for placement: LargeBanner. There are no media of such a "
                              "size for app dim name"));
    EXPECT_TRUE(log->Contains("[CrossPromo] Can't prepare next ad for placement: Icon. There are no apps with media of such "
                              "dimension"));
}

TEST_F(CrossPromo, PreparedImagesAreDownloadedOnceIntoTheAppsFolder) {
    Serve({App("meadowpals", 1, {kPortrait, kBanner})});
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    ASSERT_TRUE(Prepared(*manager, Size::LargeBanner));
    // Images are stored as crosspromo, then a folder named by the app id, then the file name from
    // the configuration.
    const auto file = folder.path() / "crosspromo" / "meadowpals" / ("meadowpals_" + kPortrait + ".png");
    std::string bytes;
    ASSERT_TRUE(bm::CrossPromoStorage::ReadFile(file, bytes));
    EXPECT_EQ(bytes, crosspromotest::Png());
    // One download per listed image, portrait and banner. The same count after the second launch
    // proves that the stored files were used again.
    EXPECT_EQ(backend->Server().RequestsTo("/crosspromo/media/").size(), 2u);
    EXPECT_TRUE(log->Contains("(requesting file)"));
    EXPECT_TRUE(log->Contains("[CrossPromo] image url " + Base() + "/crosspromo/media/meadowpals/meadowpals_" + kPortrait +
                              ".png saved to " + file.string()));

    // The next launch finds them stored.
    eng::Destroy(manager->gameObject());
    // The destroyed manager has to be gone before the next one is made, since a second manager
    // beside a living one removes itself. Preferences and files stay, which is what makes this a
    // new launch.
    Frames(1);
    CrossPromoManager* again = MakeManager();
    ASSERT_TRUE(Prepared(*again, Size::InterstitialPortrait));
    EXPECT_EQ(backend->Server().RequestsTo("/crosspromo/media/").size(), 2u);
    EXPECT_TRUE(log->Contains("(already downloaded)"));
}

TEST_F(CrossPromo, TheActivationRemovesMediaTheConfigurationNoLongerNames) {
    const auto root = folder.path() / "crosspromo";
    // Four kinds of entry: an outdated file in a folder still in use, the file the configuration
    // names, a folder of an app that is no longer listed, and a file directly under the root.
    eng::test::WriteFile(root / "meadowpals" / "old_name.png", "old");
    eng::test::WriteFile(root / "meadowpals" / ("meadowpals_" + kPortrait + ".png"), crosspromotest::Png());
    eng::test::WriteFile(root / "dropped" / "a.png", "a");
    eng::test::WriteFile(root / "loose.txt", "kept");
    StoreCache(AnswerText(Application({App("meadowpals", 1, {kPortrait})})), 10);
    // The checks follow at once, so the cached configuration must be activated and the folders
    // cleaned by the time this returns.
    MakeManager();
    EXPECT_FALSE(std::filesystem::exists(root / "meadowpals" / "old_name.png"));
    EXPECT_TRUE(std::filesystem::exists(root / "meadowpals" / ("meadowpals_" + kPortrait + ".png")));
    EXPECT_FALSE(std::filesystem::exists(root / "dropped"));
    // The cleaning works on the app folders; a file lying directly in the root belongs to no app
    // and stays.
    EXPECT_TRUE(std::filesystem::exists(root / "loose.txt"));
    EXPECT_TRUE(log->Contains("[CrossPromo] removing unused media: " + (root / "meadowpals" / "old_name.png").string()));
}

TEST_F(CrossPromo, AnIdOrFileNameThatIsNoPlainNameIsRefusedWithOneLine) {
    nlohmann::json climbing = App("meadowpals", 1, {kPortrait});
    // The id becomes a folder name, so crosspromo/../outside would end up beside the crosspromo
    // folder. The filename below climbs two levels: crosspromo/tidepool/../../escape.png is
    // escape.png in the test folder. The checks at the end look in exactly these two places.
    climbing["id"] = "../outside";
    nlohmann::json escaping = App("tidepool", 1, {kPortrait});
    escaping["media"][0]["filename"] = "../../escape.png";
    Serve({climbing, escaping, App("fine", 1, {kIcon})});
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Requested());
    Settle();
    ASSERT_TRUE(manager->AppConfig().has_value());
    // A refused id drops the whole app, while a refused file name drops just that image. Of three
    // served apps tidepool, now without media, and fine remain.
    ASSERT_EQ(manager->AppConfig()->crossSale.size(), 2u);
    EXPECT_EQ(manager->AppConfig()->crossSale[0].id, "tidepool");
    EXPECT_TRUE(manager->AppConfig()->crossSale[0].media.empty());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "\"../outside\" is refused"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "\"../../escape.png\" of app tidepool is refused"), 1);
    EXPECT_FALSE(manager->ShowFullscreen());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "outside"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escape.png"));
    for (const auto& r : backend->Server().RequestsTo("/crosspromo/media/")) EXPECT_EQ(r.path.find(".."), std::string::npos);
}

TEST_F(CrossPromo, ShowingBeforeThePlacementIsPreparedAnswersFalseAndPreparesIt) {
    Serve({App("meadowpals", 1, {kBanner})});
    // Times(1) spends the fault on the first image request, so the later attempt can succeed.
    backend->Server().SetFault("/crosspromo/media/", devbackend::Fault::Status(404).Times(1));
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Requested());
    Settle();
    EXPECT_FALSE(manager->NextAdSetup().HasNextAdInfo(Size::LargeBanner)) << "its one download failed";
    // The refused show is what starts the preparation again. Without it, the wait for the banner
    // below would have no download to wait for.
    EXPECT_FALSE(manager->ShowBanner(bm::CrossPromoAdDirection::None));
    EXPECT_TRUE(log->Contains("[CrossPromo] not ready to show ad for placement: LargeBanner"));
    // No impression is stamped for an offer that never appeared; a stamp would start the spacing
    // and hold back the next real offer.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CrossPromoManager::LastImpressionKey));
    ASSERT_TRUE(Prepared(*manager, Size::LargeBanner));
    EXPECT_TRUE(manager->ShowBanner(bm::CrossPromoAdDirection::None));
}

TEST_F(CrossPromo, AnImageThatDoesNotDecodeIsNoOfferLeavesNoStampAndIsFetchedAgain) {
    nlohmann::json app = App("meadowpals", 1, {kPortrait});
    promo().SetMedia("meadowpals", "meadowpals_" + kPortrait + ".png", "these bytes are no picture");
    Serve({app});
    CrossPromoManager* manager = MakeManager();
    // The placement counts as prepared once the file is stored, so bytes that are no picture get
    // this far. Decoding is first tried when the offer is shown.
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    EXPECT_FALSE(manager->ShowFullscreen());
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CrossPromoManager::LastImpressionKey));
    EXPECT_FALSE(manager->FullscreenItem()->gameObject()->ActiveSelf());
    EXPECT_TRUE(log->Contains("doesn't decode; it is removed and requested again"));
    // The failed show has removed the file and asked for it again, so the server needs a real
    // picture for the next preparation to end in a visible offer.
    promo().SetMedia("meadowpals", "meadowpals_" + kPortrait + ".png", crosspromotest::Png());
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    EXPECT_TRUE(manager->ShowFullscreen());
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(CrossPromoManager::LastImpressionKey));
}

TEST_F(CrossPromo, AnOfferWhoseFileWasRemovedIsNotShown) {
    Serve({App("meadowpals", 1, {kPortrait})});
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    // The placement still counts as prepared while its file is gone, so the show has to look at
    // the disk once more before it activates anything.
    std::filesystem::remove_all(folder.path() / "crosspromo" / "meadowpals");
    EXPECT_FALSE(manager->ShowFullscreen());
    EXPECT_TRUE(log->Contains("[CrossPromo] meadowpals_" + kPortrait +
                              ".pngfile isn't present on filesystem (removed manually?), can't show"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CrossPromoManager::LastImpressionKey));
}

// spacing is the least number of seconds between two impressions as served in the configuration,
// after is how far the clock moves between the shows, and shown tells whether the second one may
// appear.
struct SpacingCase {
    const char* name;
    int spacing;
    double after;
    bool shown;
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }
class Spacing : public CrossPromo, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(Spacing, KeepsTheSecondsBetweenTwoShownOffers) {
    const SpacingCase& c = GetParam();
    Serve({App("meadowpals", 1, {kPortrait})}, c.spacing);
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    ASSERT_TRUE(manager->ShowFullscreen());
    manager->FullscreenItem()->HideItem();
    // A shown offer is used up and the placement needs a new one. Without this wait the second
    // show could answer false for want of an image, and the case would say nothing about spacing.
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    Advance(c.after);
    EXPECT_EQ(manager->ShowFullscreen(), c.shown);
    EXPECT_EQ(manager->FullscreenItem()->gameObject()->ActiveSelf(), c.shown);
    EXPECT_EQ(log->Contains("[CrossPromo] too early to show new ad, seconds since last impression: "), !c.shown);
}

// The limit is inclusive: after 29 of 30 seconds the offer is refused, after exactly 30 it is
// shown.
INSTANTIATE_TEST_SUITE_P(Table, Spacing,
                         ::testing::Values(SpacingCase{"NoSpacing", 0, 0.0, true}, SpacingCase{"OneSecondShort", 30, 29.0, false},
                                           SpacingCase{"Reached", 30, 30.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromo, AStampInTheFutureKeepsEveryShowTooEarly) {
    Serve({App("meadowpals", 1, {kPortrait})}, 30);
    // The stamp lies 600 seconds ahead and the spacing is 30, so the wait is 630 seconds. After
    // 629 the difference is 29, still too early; one second later it is 30 and the offer appears.
    eng::PlayerPrefs::SetString(CrossPromoManager::LastImpressionKey,
                                std::to_string(crosspromotest::UnixSeconds(eng::DateTime::UtcNow()) + 600));
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    EXPECT_FALSE(manager->ShowFullscreen());
    Advance(629);
    EXPECT_FALSE(manager->ShowFullscreen());
    Advance(1);
    EXPECT_TRUE(manager->ShowFullscreen());
}

TEST_F(CrossPromo, AFullscreenOfferUsesTheTemplateOfTheScreensFirstShape) {
    Serve({App("meadowpals", 1, {kPortrait, kLandscape})});
    CrossPromoManager* manager = MakeManager();
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    // Both shapes are prepared up front, so the show after the turn can't fail for want of a
    // landscape image.
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialLandscape));
    eng::GameObject* parent = eng::GameObject::Create("SplashPopup");
    ASSERT_TRUE(manager->ShowFullscreen(&parent->transform()));
    bm::CrossPromoItem* item = manager->FullscreenItem();
    EXPECT_EQ(item->gameObject()->Parent(), parent);
    EXPECT_EQ(item->gameObject()->name, "CrossPromoFullscreenPortrait(Clone)");
    EXPECT_TRUE(log->Contains("[CrossPromo] showing ad of size InterstitialPortrait for meadowpals"));
    item->HideItem();

    eng::Screen::SetResolution(1920, 1080);   // the phone turned
    // The image size follows the screen at the time of each show, whereas the item was built from
    // the template that fitted the first show and is used again.
    ASSERT_TRUE(manager->ShowFullscreen());
    EXPECT_EQ(manager->FullscreenItem(), item) << "the item made first is kept";
    EXPECT_TRUE(log->Contains("[CrossPromo] showing ad of size InterstitialLandscape for meadowpals"));
}

TEST_F(CrossPromo, TheCanvasFollowsTheScreensNarrowerSide) {
    eng::GameObject* object = eng::GameObject::Create("Manager");
    // The object stays inactive until the scaler is added and the screen size set, because the
    // manager reads both when it wakes.
    object->SetActive(false);
    auto* scaler = object->AddComponent<eng::CanvasScaler>();
    object->AddComponent<CrossPromoManager>();
    eng::Screen::SetResolution(1080, 1920);
    object->SetActive(true);
    // On a 1080 by 1920 screen the width is the narrower side, and 0 makes the scaler match the
    // width.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.f);
}

TEST_F(CrossPromo, ASecondManagerRemovesItself) {
    CrossPromoManager* first = MakeManager();
    CrossPromoManager* second = MakeManager();
    // The second manager gives way during start, but its object is gone only after a frame.
    // Counting earlier could still find two.
    Frames(1);
    EXPECT_EQ(CrossPromoManager::Instance(), first);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<CrossPromoManager>().size(), 1u);
    (void)second;
}

TEST_F(CrossPromo, TheDesignTimeExportWritesTheIdsWhenTheyDiffer) {
    CrossPromoManager* manager = MakeManager();
    const auto file = folder.path() / "project" / CrossPromoManager::AppIdsFile;
    // The file holds one id while the manager is given two, so the export has a difference to
    // write. The new text replaces the old one and joins the ids with a comma, without a line
    // break at the end.
    eng::test::WriteFile(file, "meadowpals\n");
    manager->crossAppIds = {"meadowpals", "tidepool"};
    manager->OnValidate(folder.path() / "project");
    std::string text;
    ASSERT_TRUE(bm::CrossPromoStorage::ReadFile(file, text));
    EXPECT_EQ(text, "meadowpals,tidepool");
}

}  // namespace
