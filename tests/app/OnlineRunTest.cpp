#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "app/Device.h"
#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Analytics.h"
#include "devbackend/crosspromo/CrossPromoService.h"
#include "framework/save/SaveManager.h"
#include "online/crosspromo/CrossPromoManager.h"
#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/Attribution.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/core/Json.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/HttpTestKit.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

using Names = std::vector<std::string>;
using eng::test::RefusingPort;

// The built-in player's whole road on a fresh save folder, the game given the address of a
// development backend on a loopback port.
class OnlineRun : public ::testing::Test {
protected:
    void SetUp() override {
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 90;
        // What these runs check arrives at the backend however busy the machine is: each stop waits
        // until the last event is delivered, and the cap only bounds a run that went wrong.
        options.analyticsFlush = std::chrono::seconds(60);
        ProcessStart();
        log = eng::LogCapture::Start();
        ASSERT_TRUE(backend.Start());
        options.backend = backend.BaseUrl();
    }
    void TearDown() override {
        log->Stop();
        backend.Stop();
        ProcessStart();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    // What a new process of the game starts from.
    static void ProcessStart() {
        eng::CloudBackend::ResetForTests();
        eng::Http::ResetForTests();
        eng::EngineAnalytics::ClearForTests();
        FirebaseManager::ResetForTests();
        TutorialManager::ResetForTests();
        SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
    }
    std::string StoredSave() {
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(options.saveDir);
        return eng::PlayerPrefs::GetString("CollectionN", "<none>");
    }
    static size_t IndexOf(const Names& names, const std::string& name, size_t from = 0) {
        for (size_t i = from; i < names.size(); ++i)
            if (names[i] == name) return i;
        return names.size();
    }

    eng::test::SaveFolderScope root{"bm-online-run"};
    Options options;
    std::shared_ptr<eng::LogCapture> log;
    devbackend::DevBackend backend;
};

TEST_F(OnlineRun, TheBuiltInPlayersEventsReachTheBackendInOrderAndASecondRunSendsNoneTwice) {
    ASSERT_EQ(RunDevice(options), 0);
    auto& intake = backend.Group<devbackend::Analytics>();
    const Names first = intake.EventNames();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "OnOpenApp");
    const size_t watched = IndexOf(first, "AdWatched");
    ASSERT_LT(watched, first.size()) << "the bubble video's event never arrived";
    EXPECT_EQ(intake.Events()[watched].Parameter("placement"), "BubbleTapReward");
    // Everything the game logged reached the backend before it stopped, in the same order.
    Names logged;
    for (const auto& e : eng::CloudAnalytics::LoggedEvents()) logged.push_back(e.name);
    EXPECT_EQ(first, logged);
    EXPECT_TRUE(log->Contains("its ok: True"));
    StoredSave();   // reopens the run's preferences
    EXPECT_GE(eng::PlayerPrefs::GetInt("AdsWatched", 0), 1);   // the bubble video's impression was counted

    ProcessStart();
    ASSERT_EQ(RunDevice(options), 0);
    const auto all = intake.Events();
    ASSERT_GT(all.size(), first.size());
    EXPECT_EQ(all[first.size()].name, "OnOpenApp");
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const auto& e : all) {
        EXPECT_EQ(e.device, all.front().device);   // one save folder, one device
        EXPECT_TRUE(seen.emplace(e.name, e.parameters.dump(), e.device).second ||
                    e.name == "FTUE")   // the focus loss and the quit of one moment carry the same stamp
            << "sent twice: " << e.name << " " << e.parameters.dump();
    }
}

TEST_F(OnlineRun, AClosedPortLeavesTheRunGoingWithEventsKeptCappedOnTheDeviceAndTheSaveIntact) {
    // Not the stopped backend's port: another test process may listen on it again by the time the
    // run connects.
    const RefusingPort closed;
    ASSERT_GT(closed.port, 0);
    options.backend = "http://127.0.0.1:" + std::to_string(closed.port);
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Cloud backend out of reach"), 1);
    // The device's libraries are there: every service starts and waits for the backend.
    EXPECT_FALSE(log->Contains("Could not resolve all Firebase dependencies"));
    EXPECT_TRUE(log->Contains("its ok: True"));
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());
    std::ifstream kept(options.saveDir / eng::detail::CloudClient::kKeptAnalyticsFile);
    const std::optional<eng::OrderedJson> json = eng::ParseOrderedJson(std::string(std::istreambuf_iterator<char>(kept), {}));
    ASSERT_TRUE(json && json->contains("batches"));
    size_t events = 0;
    for (const auto& batch : (*json)["batches"]) events += batch["events"].size();
    EXPECT_EQ(events, eng::CloudAnalytics::LoggedEvents().size());
    EXPECT_LE(events, eng::detail::CloudClient::kMaxWaitingAnalytics + eng::detail::CloudClient::kAnalyticsBatch);
    EXPECT_NE(StoredSave().find("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), std::string::npos);   // the level record
}

TEST_F(OnlineRun, MalformedAnswersLeaveTheRunGoingAndTheSaveIntact) {
    backend.Server().SetFault("/v1/", devbackend::Fault::Malformed());
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_FALSE(log->Contains("Could not resolve all Firebase dependencies"));
    EXPECT_TRUE(log->Contains("its ok: True"));
    EXPECT_TRUE(backend.Group<devbackend::Analytics>().Events().empty());
    EXPECT_NE(StoredSave().find("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), std::string::npos);
}


// --- Cross-promotion over the whole road --------------------------------------------------------------

class OnlineCrossPromo : public OnlineRun {
protected:
    void SetUp() override {
        OnlineRun::SetUp();
        promo().SetBaseUrl(backend.BaseUrl());
    }
    void TearDown() override {
        OnlineRun::TearDown();
        eng::Attribution::ClearForTests();
    }
    devbackend::CrossPromoService& promo() { return backend.Group<devbackend::CrossPromoService>(); }
    // One launch of the game as a new process.
    void Launch() {
        ProcessStart();
        ASSERT_EQ(RunDevice(options), 0);
    }
    // Log lines holding `fragment` from the capture's line `from` on.
    int CountSince(size_t from, const std::string& fragment) const {
        const auto entries = log->Entries();
        int n = 0;
        for (size_t i = from; i < entries.size(); ++i)
            if (entries[i].text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    static constexpr const char* kStoreId = "com.brackenmoor.tuftling";
};

TEST_F(OnlineCrossPromo, TheThirdLaunchOffersAServedCampaignFromOneRequestAndTheCountsSurvive) {
    promo().ServeSampleCampaign(kStoreId);
    eng::Attribution::ClearForTests();
    Launch();
    // The bubble video's impression reached analytics and, once, the revenue of the second service.
    const Names events = backend.Group<devbackend::Analytics>().EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ad_impression"), 1);
    ASSERT_EQ(eng::Attribution::AdRevenues().size(), 1u);
    EXPECT_EQ(eng::Attribution::AdRevenues()[0].currency, "USD");
    StoredSave();
    const int watchedAfterFirst = eng::PlayerPrefs::GetInt("AdsWatched", 0);
    EXPECT_GE(watchedAfterFirst, 1);
    const std::string stamp = eng::PlayerPrefs::GetString(CrossPromoManager::ConfigTimeStampKey);
    EXPECT_FALSE(stamp.empty());
    EXPECT_EQ(log->Count("[CrossPromo] showing ad of size"), 0) << "no offer before the third launch";

    Launch();
    Launch();
    EXPECT_EQ(promo().Queries(), 1) << "the later launches use the stored configuration";
    EXPECT_EQ(log->Count("[CrossPromo] Using existent config file from " + stamp), 2);
    EXPECT_EQ(log->Count("[CrossPromo] showing ad of size Interstitial"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "[CrossPromo]"), 0);
    StoredSave();
    EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigTimeStampKey), stamp);
    EXPECT_GE(eng::PlayerPrefs::GetInt("AdsWatched", 0), watchedAfterFirst);
}

struct BadCampaignCase {
    const char* name;
    bool malformed;   // the answer is no JSON; else it names an app whose id climbs out of the media folder
};
void PrintTo(const BadCampaignCase& c, std::ostream* os) { *os << c.name; }

class BadCampaign : public OnlineCrossPromo, public ::testing::WithParamInterface<BadCampaignCase> {};

// Well past the cache's hour after a good configuration was stored, the service answers badly: the
// launch goes on without that offer, says so in one line, and the stored configuration stays. (Exactly
// an hour back is not enough: the next launch's clock can read a second behind the stamp's.)
TEST_P(BadCampaign, LeavesNoOfferOfItTheStartUpGoingAndTheCacheKept) {
    promo().ServeSampleCampaign(kStoreId);
    Launch();
    StoredSave();
    const std::string config = eng::PlayerPrefs::GetString(CrossPromoManager::ConfigDataKey);
    ASSERT_FALSE(config.empty());
    const int64_t stored = std::stoll(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigTimeStampKey));
    eng::PlayerPrefs::SetString(CrossPromoManager::ConfigTimeStampKey, std::to_string(stored - 2 * CrossPromoManager::DefaultCacheTime));
    eng::PlayerPrefs::Save();

    if (GetParam().malformed) backend.Server().SetFault(devbackend::CrossPromoService::GraphQLPath, devbackend::Fault::Malformed());
    else promo().ServeSampleCampaign(kStoreId, /*traversal=*/true);
    const size_t from = log->Entries().size();
    Launch();
    EXPECT_EQ(backend.Server().RequestsTo(devbackend::CrossPromoService::GraphQLPath).size(), 2u);
    EXPECT_EQ(CountSince(from, "TransitionToMainSceneFromSplash"), 1) << "the start-up went on";
    if (GetParam().malformed) {
        EXPECT_EQ(CountSince(from, "[CrossPromo] the config from the API isn't readable"), 1);
        StoredSave();
        EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromoManager::ConfigDataKey), config);
    } else {
        EXPECT_EQ(CountSince(from, "[CrossPromo] app \"../outside\" is refused"), 1);
        EXPECT_EQ(CountSince(from, "for app: Outside"), 0);
        EXPECT_FALSE(std::filesystem::exists(options.saveDir / "outside"));
        EXPECT_FALSE(std::filesystem::exists(options.saveDir / "escape.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, BadCampaign,
                         ::testing::Values(BadCampaignCase{"Malformed", true}, BadCampaignCase{"ClimbingId", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::app
