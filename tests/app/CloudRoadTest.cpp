#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Device.h"
#include "app/ScriptedCloudRoad.h"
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
using Answer = ScriptedCloudRoad::ConflictAnswer;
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
    // One launch as a new process, on a backend started again; the log lines it wrote. `answer` is
    // what the built-in player answers when the conflict panel asks.
    std::vector<std::string> Launch(Options options, Answer answer = Answer::KeepCloud) {
        StartBackend();
        NewProcess();
        ScriptedCloudRoad::AnswerConflicts(answer);
        options.backend = backend->BaseUrl();
        return Run(options);
    }
    // One launch as a new process without a network, as a phone in flight mode.
    std::vector<std::string> LaunchOffline(const char* folder) {
        NewProcess();
        return Run(Phone(folder));
    }
    std::vector<std::string> Run(const Options& options) {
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
    std::string CloudSaveText() { return CloudField("saveManagerData"); }
    // The save line of the cloud copy.
    std::string CloudLine() { return CloudField("saveGUID"); }
    std::string CloudField(const char* member) {
        const auto saved = Games().Saved(kAccount, kSavedGame);
        const auto envelope = saved ? CloudDictionary::FromJson(saved->data) : std::nullopt;
        const std::string* data = envelope ? envelope->Find("CloudData") : nullptr;
        if (data == nullptr) return "";
        const auto json = nlohmann::json::parse(*data, nullptr, false);
        return json.is_object() && json.contains(member) ? json[member].get<std::string>() : "";
    }
    // The photo booth pictures a save lists: each road posts one, named by the time it was taken,
    // so they tell whose road a save holds.
    static std::set<std::string> Pictures(const std::string& save) {
        static const std::regex picture(R"(PHOTOBOOTH_PICTURE_[^\\"]+)");
        std::set<std::string> names;
        for (auto it = std::sregex_iterator(save.begin(), save.end(), picture); it != std::sregex_iterator(); ++it) names.insert(it->str());
        return names;
    }
    // The pictures of `save` that `earlier` did not list.
    static std::set<std::string> NewPictures(const std::string& save, const std::string& earlier) {
        std::set<std::string> added;
        const std::set<std::string> before = Pictures(earlier);
        for (const std::string& name : Pictures(save))
            if (!before.contains(name)) added.insert(name);
        return added;
    }
    static bool Holds(const std::string& save, const std::set<std::string>& pictures) {
        const std::set<std::string> listed = Pictures(save);
        for (const std::string& name : pictures)
            if (!listed.contains(name)) return false;
        return !pictures.empty();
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

// The conflict panel's rows as the built-in player read them: "this device <rows>; the cloud <rows>".
std::string ConflictRows(const std::vector<std::string>& lines) {
    const std::string seen = "Script sees the cloud save differ: ";
    for (const std::string& line : lines)
        if (line.rfind(seen, 0) == 0) return line.substr(seen.size());
    return "<not asked>";
}

struct AnswerCase {
    const char* name;
    Answer answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class TwoPhones : public CloudRoad, public ::testing::WithParamInterface<AnswerCase> {};

// A uploads; B takes A's save, plays a road further on it and uploads; A plays a road of its own
// without a network and starts again online. Both copies moved since A's upload: A is asked, and
// whichever it answers, the progress it gives up is kept aside, never lost unasked.
TEST_P(TwoPhones, ThePhoneWithOlderProgressIsAskedAndWhatItGivesUpIsKeptAside) {
    const std::vector<std::string> a1 = Launch(Phone("a"));
    ASSERT_EQ(Count(a1, "Script has uploaded its save to the cloud"), 1) << Road(a1);
    const std::string aUploaded = CloudSaveText();

    const std::vector<std::string> b1 = Launch(Phone("b"));
    ASSERT_EQ(Count(b1, "Script keeps the cloud save"), 1) << Road(b1);
    ASSERT_EQ(Count(b1, "Script has uploaded its save to the cloud"), 1) << Road(b1);
    const std::string bProgress = CloudSaveText();
    const std::set<std::string> bRoad = NewPictures(bProgress, aUploaded);
    ASSERT_EQ(bRoad.size(), 1u) << "B's road posted its picture";

    const std::vector<std::string> a2 = LaunchOffline("a");
    EXPECT_EQ(Count(a2, "Script taps AccountButton"), 0);
    const std::string aProgress = StoredSave("a");
    const std::set<std::string> aRoad = NewPictures(aProgress, aUploaded);
    ASSERT_EQ(aRoad.size(), 1u) << "A's own road posted its picture";
    ASSERT_NE(aRoad, bRoad);

    const std::vector<std::string> a3 = Launch(Phone("a"), GetParam().answer);
    EXPECT_EQ(Count(a3, "Script sees the cloud save differ"), 1) << "A is asked" << Road(a3);
    EXPECT_EQ(Count(a3, " - CompareSaves, since the last sync the cloud copy changed and this device's save changed"), 1);
    // Both sides show the partner's real level, not the 0 of a level never kept.
    const std::string rows = ConflictRows(a3);
    EXPECT_NE(rows.find(Localization::Get("on_cloud_level")), std::string::npos) << rows;
    EXPECT_EQ(rows.find("x0 " + Localization::Get("on_cloud_level")), std::string::npos) << rows;

    if (GetParam().answer == Answer::KeepCloud) {
        // A plays on from B's progress; its own road is kept aside.
        const std::vector<std::string> kept = KeptAside("a", CloudManager::ReplacedSavePrefix);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(Holds(kept[0], aRoad));
        EXPECT_FALSE(Holds(kept[0], bRoad));
        EXPECT_TRUE(Holds(StoredSave("a"), bRoad));
        EXPECT_TRUE(Holds(CloudSaveText(), bRoad)) << "A's later upload builds on B's progress";
        EXPECT_TRUE(KeptAside("a", CloudManager::ReplacedCloudCopyPrefix).empty());
    } else {
        // A's own progress goes up on a line of its own; B's copy, replaced in the cloud, is kept aside on A.
        EXPECT_EQ(Count(a3, "Script keeps this device's save"), 1);
        EXPECT_TRUE(Holds(CloudSaveText(), aRoad));
        EXPECT_FALSE(Holds(CloudSaveText(), bRoad));
        const std::vector<std::string> keptCopy = KeptAside("a", CloudManager::ReplacedCloudCopyPrefix);
        ASSERT_EQ(keptCopy.size(), 1u);
        EXPECT_EQ(keptCopy[0], bProgress);
        // B, whose progress the cloud no longer holds, is asked at its next read; keeping the cloud's,
        // it keeps its own aside beside the one its first keep-cloud kept.
        const std::vector<std::string> b2 = Launch(Phone("b"));
        EXPECT_EQ(Count(b2, "Script sees the cloud save differ"), 1) << "B is asked" << Road(b2);
        const std::vector<std::string> bKept = KeptAside("b", CloudManager::ReplacedSavePrefix);
        ASSERT_EQ(bKept.size(), 2u);
        EXPECT_TRUE(Holds(bKept[0], bRoad) || Holds(bKept[1], bRoad));
        EXPECT_FALSE(Holds(bKept[0], aRoad) || Holds(bKept[1], aRoad));
        EXPECT_TRUE(Holds(StoredSave("b"), aRoad));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TwoPhones,
                         ::testing::Values(AnswerCase{"KeepTheCloudSave", Answer::KeepCloud},
                                           AnswerCase{"KeepThisPhonesSave", Answer::KeepLocal}),
                         [](const auto& info) { return std::string(info.param.name); });

// B, a new phone, keeps its own save over A's copy: a new save line goes up, and A, at its next
// read, is asked instead of taking B's copy as the next of its own.
TEST_F(CloudRoad, KeepingItsOwnSaveOnTheSecondPhoneHasTheFirstAskedAtItsNextRead) {
    const std::vector<std::string> a1 = Launch(Phone("a"));
    ASSERT_EQ(Count(a1, "Script has uploaded its save to the cloud"), 1) << Road(a1);
    const std::string aUploaded = CloudSaveText(), aLine = CloudLine();

    const std::vector<std::string> b1 = Launch(Phone("b"), Answer::KeepLocal);
    ASSERT_EQ(Count(b1, "Script sees the cloud save differ"), 1) << Road(b1);
    ASSERT_EQ(Count(b1, "Script keeps this device's save"), 1);
    ASSERT_EQ(Count(b1, "Script has uploaded its save to the cloud"), 1) << Road(b1);
    EXPECT_NE(CloudLine(), aLine);
    EXPECT_FALSE(CloudLine().empty());
    EXPECT_TRUE(Pictures(CloudSaveText()).empty()) << "B's save from before its road";
    const std::vector<std::string> keptCopy = KeptAside("b", CloudManager::ReplacedCloudCopyPrefix);
    ASSERT_EQ(keptCopy.size(), 1u);
    EXPECT_EQ(keptCopy[0], aUploaded);

    const std::vector<std::string> a2 = Launch(Phone("a"));
    EXPECT_EQ(Count(a2, " - CompareSaves, the cloud copy is of another save line"), 1) << Road(a2);
    EXPECT_EQ(Count(a2, "Script sees the cloud save differ"), 1) << "A is asked";
    const std::vector<std::string> kept = KeptAside("a", CloudManager::ReplacedSavePrefix);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Holds(kept[0], Pictures(aUploaded)));
}

}  // namespace
}  // namespace bm::app
