#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/Device.h"
#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Analytics.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

using Names = std::vector<std::string>;

// The built-in player's whole road on a fresh save folder, the game given the address of a
// development backend on a loopback port.
class OnlineRun : public ::testing::Test {
protected:
    void SetUp() override {
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 90;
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

TEST_F(OnlineRun, AClosedPortLeavesTheRunGoingWithEventsWaitingCappedAndTheSaveIntact) {
    backend.Stop();
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Cloud backend out of reach"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"), 1);
    const size_t waiting = FirebaseManager::FIFOEvents().size();
    EXPECT_GT(waiting, 0u);
    EXPECT_LE(waiting, FirebaseManager::kMaxQueuedEvents);
    EXPECT_NE(StoredSave().find("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), std::string::npos);   // the level record
}

TEST_F(OnlineRun, MalformedAnswersLeaveTheRunGoingWithOneLogLine) {
    backend.Server().SetFault("/v1/", devbackend::Fault::Malformed());
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "the dependency check's answer is not readable"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"), 1);
    EXPECT_GT(FirebaseManager::FIFOEvents().size(), 0u);
    EXPECT_TRUE(backend.Group<devbackend::Analytics>().Events().empty());
    EXPECT_NE(StoredSave().find("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), std::string::npos);
}

}  // namespace
}  // namespace bm::app
