#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Device.h"
#include "devbackend/DevBackend.h"
#include "devbackend/StateFile.h"
#include "devbackend/cloud/Accounts.h"
#include "devbackend/games/PlayGames.h"
#include "online/cloud/CloudManager.h"
#include "online/cloud/CloudRecords.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudBackend.h"
#include "services/localization/Localization.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

constexpr const char* kAccount = "tester@example.com";
constexpr const char* kSavedGame = PlayGamesManager::SAVE_FILE_NAME;

// Whole runs of the game against a development backend on a loopback port, the phones' Google
// account set: each launch is a new process, and the backend is stopped and started again on its
// state folder between launches, as two `make run-online` runs are.
class CloudRoad : public ::testing::Test {
protected:
    void SetUp() override {
        log = eng::LogCapture::Start();
        StartBackend();
    }
    void TearDown() override {
        log->Stop();
        backend.reset();
        NewProcess();
    }
    // What a new process of the game starts from; the backend's client and its services keep their
    // state outside the registered resets.
    static void NewProcess() {
        eng::ProcessState::ResetAll();
        eng::CloudBackend::ResetForTests();
    }
    void StartBackend() {
        backend.reset();
        backend = std::make_unique<devbackend::DevBackend>();
        ASSERT_TRUE(backend->Group<devbackend::Accounts>().UseStateFile(devbackend::StateFile(state.path() / "accounts.json")));
        ASSERT_TRUE(backend->Group<devbackend::PlayGames>().UseStateFile(devbackend::StateFile(state.path() / "games.json")));
        ASSERT_TRUE(backend->Start()) << backend->Server().Error();
    }
    devbackend::PlayGames& Games() { return backend->Group<devbackend::PlayGames>(); }

    Options Phone(const char* folder) const {
        Options o;
        o.saveDir = root.path() / folder;
        o.dataDir = BM_TEST_DATA_DIR;
        o.seconds = 300;   // the whole road with room to spare
        o.googleAccount = kAccount;
        return o;
    }
    // One launch as a new process, on a backend started again; the log lines it wrote.
    std::vector<std::string> Launch(Options options) {
        StartBackend();
        NewProcess();
        options.backend = backend->BaseUrl();
        const size_t from = log->Entries().size();
        EXPECT_EQ(RunDevice(options), 0);
        std::vector<std::string> lines;
        const auto entries = log->Entries();
        for (size_t i = from; i < entries.size(); ++i) lines.push_back(entries[i].text);
        return lines;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& fragment, size_t from = 0) {
        int n = 0;
        for (size_t i = from; i < lines.size(); ++i) n += lines[i].find(fragment) != std::string::npos;
        return n;
    }
    // The index of the first line at or after `from` that starts with `start`, or the end.
    static size_t Find(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return i;
        return lines.size();
    }
    // The built-in player's and the games service's lines, for a failure's message.
    static std::string Road(const std::vector<std::string>& lines) {
        std::string road;
        for (const std::string& line : lines)
            if (line.rfind("Script ", 0) == 0 || line.rfind("CloudSave. ", 0) == 0 || line.find("Firebase") != std::string::npos)
                road += "\n  " + line;
        return road;
    }
    static std::string Rest(const std::vector<std::string>& lines, size_t at, const std::string& start) {
        return at < lines.size() ? lines[at].substr(start.size()) : "<none>";
    }
    // The save text the phone's folder stores.
    std::string StoredSave(const char* folder) {
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(root.path() / folder);
        const std::string text = eng::PlayerPrefs::GetString("CollectionN", "<none>");
        eng::PlayerPrefs::Close();
        return text;
    }
    // The texts of the saves kept aside in the phone's folder, of one kind, by file name.
    std::vector<std::string> KeptAside(const char* folder, const char* prefix) const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(root.path() / folder))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<std::string> texts;
        for (const auto& file : files) texts.push_back(eng::test::ReadFile(file));
        return texts;
    }
    // The save text inside the cloud copy, or empty when the copy is no envelope.
    std::string CloudSaveText() {
        const auto saved = Games().Saved(kAccount, kSavedGame);
        const auto envelope = saved ? CloudDictionary::FromJson(saved->data) : std::nullopt;
        const std::string* data = envelope ? envelope->Find("CloudData") : nullptr;
        if (data == nullptr) return "";
        const auto json = nlohmann::json::parse(*data, nullptr, false);
        return json.is_object() && json.contains("saveManagerData") ? json["saveManagerData"].get<std::string>() : "";
    }

    eng::test::TempDir root{"bm-cloud-road"};
    eng::test::TempDir state{"bm-cloud-road-backend"};
    std::shared_ptr<eng::LogCapture> log;
    std::unique_ptr<devbackend::DevBackend> backend;
};

TEST_F(CloudRoad, TheFirstPhoneUploadsAfterItsRoadAndTheSecondKeepsTheCloudSaveAndPlaysOnIt) {
    const std::vector<std::string> first = Launch(Phone("a"));
    ASSERT_EQ(Count(first, "Script signs in with the Google account tester@example.com"), 1);
    ASSERT_EQ(Count(first, "Script has uploaded its save to the cloud"), 1) << Road(first);
    const std::string placed = "Script has placed ";
    const size_t placedAt = Find(first, placed);
    ASSERT_LT(placedAt, first.size());
    const std::string shelf = Rest(first, placedAt, placed).substr(0, Rest(first, placedAt, placed).find(' '));
    // What the partner wears at the end of the road, just before the upload.
    const std::string wears = "Script sees the partner wear ";
    const size_t lastWorn = Find(first, wears, Find(first, "Script has left the feeding"));
    ASSERT_LT(lastWorn, first.size());
    const std::string worn = Rest(first, lastWorn, wears);
    const std::string uploaded = CloudSaveText();
    EXPECT_NE(uploaded.find(shelf), std::string::npos) << "the shelf bought on the road is in the uploaded save";

    // Another phone on the same account: its onboarding, then the cloud copy differs from it.
    const std::vector<std::string> second = Launch(Phone("b"));
    EXPECT_EQ(Count(second, "Script sees the cloud save differ"), 1) << Road(second);
    const size_t kept = Find(second, "Script keeps the cloud save");
    ASSERT_LT(kept, second.size());
    // The game starts again from its first scene on the kept save and shows the first phone's top and shelf.
    const size_t restarted = Find(second, "The first scene has started", kept);
    ASSERT_LT(restarted, second.size());
    EXPECT_EQ(Rest(second, Find(second, wears, restarted), wears), worn);
    EXPECT_EQ(Count(second, "Script sees " + shelf + " in slot-wall-left", restarted), 1);
    EXPECT_EQ(Count(second, "Script has read the cloud save", restarted), 1) << "the same copy, no second question";
    // The replaced save was kept beside the save: the second phone's own, without the shelf.
    const std::vector<std::string> keptAside = KeptAside("b", CloudManager::ReplacedSavePrefix);
    ASSERT_EQ(keptAside.size(), 1u);
    const std::string& replaced = keptAside[0];
    EXPECT_NE(replaced.find("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), std::string::npos);   // its level record
    EXPECT_EQ(replaced.find(shelf), std::string::npos);
    EXPECT_NE(StoredSave("b").find(shelf), std::string::npos);
    EXPECT_EQ(Games().SignedInAccounts(), std::vector<std::string>{kAccount});

    // Started again, the second phone asks nothing: its save is the cloud's. Signed in with Google
    // before, it is signed in again as the game starts, and reads the cloud save without logging out.
    const std::vector<std::string> third = Launch(Phone("b"));
    EXPECT_EQ(Count(third, "CloudSave. PlayGames authentication at game start TRUE"), 1) << Road(third);
    EXPECT_EQ(Count(third, "Script logs out"), 0);
    EXPECT_EQ(Count(third, "Script signs in with the Google account"), 0);
    EXPECT_EQ(Count(third, "Script sees the cloud save differ"), 0);
    EXPECT_EQ(Count(third, "Script sees " + shelf + " in slot-wall-left"), 1);
    EXPECT_EQ(Count(third, "Script has read the cloud save"), 1);
}

// A saved game on the account that is not this game's cloud save: the signed-in panel shows the
// error, nothing of it reaches the phone, and the player's own road and save go on untouched.
TEST_F(CloudRoad, ACorruptSavedGameShowsTheErrorAndLeavesTheLocalSaveAndTheCopyAsTheyAre) {
    Games().SetSaved(kAccount, kSavedGame, "{\"keyValueList\": 5");
    const std::vector<std::string> lines = Launch(Phone("c"));
    EXPECT_EQ(Count(lines, "Script sees the cloud error: " + Localization::Get(CloudManager::ReadFailedKey)), 1) << Road(lines);
    EXPECT_NE(Localization::Get(CloudManager::ReadFailedKey), CloudManager::ReadFailedKey) << "the key has a text";
    EXPECT_EQ(Count(lines, "Script keeps the cloud save"), 0);
    EXPECT_EQ(Count(lines, "UploadSaveButton"), 0);
    EXPECT_EQ(Count(lines, "Script has left the feeding"), 1) << "the road went on";
    EXPECT_EQ(Games().Saved(kAccount, kSavedGame)->data, "{\"keyValueList\": 5");
    EXPECT_TRUE(KeptAside("c", CloudManager::ReplacedSavePrefix).empty());
    const std::string save = StoredSave("c");
    EXPECT_NE(save.find("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), std::string::npos);
    EXPECT_NE(save.find("rec-furniture-shelf"), std::string::npos) << "the road's own purchase is kept";
}

// A phone with a Google account but no network plays its whole road and takes no cloud step.
TEST_F(CloudRoad, WithoutABackendTheRoadSkipsTheCloud) {
    const Options offline = Phone("d");
    NewProcess();
    ASSERT_EQ(RunDevice(offline), 0);
    std::vector<std::string> lines;
    for (const eng::LogEntry& entry : log->Entries()) lines.push_back(entry.text);
    EXPECT_EQ(Count(lines, "Script has left the feeding"), 1);
    EXPECT_EQ(Count(lines, "AccountButton"), 0);
    EXPECT_TRUE(Games().SignedInAccounts().empty());
}

}  // namespace
}  // namespace bm::app
