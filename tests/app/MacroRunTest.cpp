#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Device.h"
#include "app/Options.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) { return eng::test::ReadFile(file); }

class MacroRunGame : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameProcess();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        ResetGameProcess();
    }
    Options In(const std::string& folder) const {
        Options o;
        o.saveDir = root.path() / folder;
        o.dataDir = BM_TEST_DATA_DIR;
        o.seconds = 75;   // through the onboarding, the dress-up, the dusty and the shelf's placing
        return o;
    }
    // Every file of the folder with its bytes.
    static std::vector<std::pair<std::string, std::string>> Files(const fs::path& folder) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.emplace_back(entry.path().lexically_relative(folder).string(), Slurp(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    }

    eng::test::SaveFolderScope root{"bm-macro-run"};
    std::shared_ptr<eng::LogCapture> log;
};

// The seed a run's input starts from, as its log names it.
std::string SeedOf(const eng::LogCapture& log) {
    for (const eng::LogEntry& entry : log.Entries())
        if (entry.text.starts_with("Replay draws from the seed ")) return entry.text;
    return "none";
}

TEST_F(MacroRunGame, ARecordedRunWritesEveryTapOfTheBuiltInPlayerAndItsReplayPlaysThemInItsPlace) {
    Options recorded = In("recorded");
    recorded.recordMacro = root.path() / "run.macro";
    ASSERT_EQ(RunDevice(recorded), 0);
    const std::string macro = Slurp(recorded.recordMacro);
    ASSERT_TRUE(macro.starts_with("Resolution 1080 x 1920 @ ")) << macro.substr(0, 200);
    // A Wait before every gesture, and a Tap wherever the built-in player tapped on the screen.
    std::istringstream lines(macro);
    std::string line, previous;
    int taps = 0;
    while (std::getline(lines, line)) {
        if (line.starts_with("Tap ")) {
            ++taps;
            EXPECT_TRUE(previous.starts_with("Wait ")) << line;
            float x = -1, y = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "Tap %f %f", &x, &y), 2) << line;
            EXPECT_TRUE(x >= 0 && x <= 1080 && y >= 0 && y <= 1920) << line;
        }
        previous = line;
    }
    // Every tap the built-in player names in its log is a line, from its three taps on the egg on.
    EXPECT_GE(taps, log->Count("Script taps ")) << macro;
    EXPECT_EQ(log->Count("Script taps EggButton"), 3);
    const std::string recordedSeed = SeedOf(*log);
    log->Stop();
    ResetGameProcess();

    log = eng::LogCapture::Start();
    Options replayed = In("replayed");
    replayed.replayMacro = recorded.recordMacro;
    ASSERT_EQ(RunDevice(replayed), 0);
    EXPECT_TRUE(log->Contains("The macro plays in place of the built-in player"));
    EXPECT_TRUE(log->Contains("Toast: Replay is playing"));
    EXPECT_TRUE(log->Contains("Toast: Replay has ended / stopped")) << "the whole macro played within the run";
    EXPECT_FALSE(log->Contains("Script taps")) << "the built-in player stays held";
    // Both runs' input starts from the same draws: a fresh save and the same day.
    EXPECT_EQ(SeedOf(*log), recordedSeed);
    EXPECT_NE(recordedSeed, "none");
}

// The folder's stored save list ("CollectionN"); empty without one.
std::string StoredSave(const fs::path& folder) {
    eng::PlayerPrefs::Close();
    eng::Application::SetPersistentDataPath(folder);
    const std::string save = eng::PlayerPrefs::GetString("CollectionN", "");
    eng::PlayerPrefs::Close();
    return save;
}

// The stored value of a save variable, read as a record; null when it is missing.
nlohmann::json Record(const std::string& save, const std::string& variable) {
    const nlohmann::json list = nlohmann::json::parse(save, nullptr, false);
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.value("IdVariable", "") == variable) return nlohmann::json::parse(entry.value("value", ""), nullptr, false);
    return nullptr;
}

// What the run left the player: the top the partner wears, what stands in the room's left wall
// slot and the soft coins.
struct Outcome {
    std::string top = "none";
    std::string wallLeft = "none";
    int coins = -1;
    bool operator==(const Outcome&) const = default;
};
void PrintTo(const Outcome& o, std::ostream* os) { *os << "top " << o.top << ", left wall " << o.wallLeft << ", " << o.coins << " coins"; }

Outcome OutcomeOf(const std::string& save) {
    Outcome o;
    const nlohmann::json clothes = Record(save, "d53563fd-94b3-4a95-9266-a0d6f6739ea2");
    if (clothes.is_object() && clothes.contains("topClothIdentity")) o.top = clothes["topClothIdentity"].value("uniqueID", "none");
    const nlohmann::json rooms = Record(save, "85be6611-e5dc-49ad-9225-145c6d4d4d2f");
    if (rooms.is_object())
        for (const auto& room : rooms.value("rooms", nlohmann::json::array()))
            for (const auto& item : room.value("furnitureItems", nlohmann::json::array()))
                if (item.value("itemSlotUniqueID", "") == "slot-wall-left") o.wallLeft = item.value("itemUniqueID", "none");
    const nlohmann::json coins = Record(save, "7c2baac1-8086-5869-8aad-538990cc6a01");
    if (coins.is_object()) o.coins = coins.value("amount", -1);
    return o;
}

// The variables whose stored values differ between two saves, but for clock readings: two runs
// started at other moments stamp other times.
std::vector<std::string> DifferentVariables(const std::string& a, const std::string& b) {
    static const std::regex stamps(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{7}|\d{1,2}/\d{1,2}/\d{4} \d{2}:\d{2}:\d{2})");
    const auto values = [](const std::string& save) {
        std::map<std::string, std::string> byId;
        const nlohmann::json list = nlohmann::json::parse(save, nullptr, false);
        if (list.is_array())
            for (const auto& entry : list)
                byId[entry.value("IdVariable", "")] = std::regex_replace(entry.value("value", ""), stamps, "<time>");
        return byId;
    };
    const std::map<std::string, std::string> left = values(a), right = values(b);
    std::vector<std::string> different;
    for (const auto& [id, value] : left)
        if (const auto other = right.find(id); other == right.end() || other->second != value)
            different.push_back(id + ": " + value.substr(0, 160) + " | " + (other == right.end() ? "missing" : other->second.substr(0, 160)));
    for (const auto& [id, value] : right)
        if (!left.contains(id)) different.push_back(id + ": missing | " + value.substr(0, 160));
    return different;
}

TEST_F(MacroRunGame, AReplayedRunEndsWithTheRecordedTopShelfAndCoinsAndARestartStillShowsThem) {
    // The built-in player's whole road: after the shelf, the booth, the kitchen, the feeding, the
    // planting, the garden and the narrative scene.
    constexpr double WholeRoad = 420;
    Options recorded = In("recorded");
    recorded.seconds = WholeRoad;
    recorded.recordMacro = root.path() / "run.macro";
    ASSERT_EQ(RunDevice(recorded), 0);
    // Every press of the start-up screens and of the built-in player meets its button where a finger
    // would, and the typed name is a line of its own.
    for (const eng::LogEntry& entry : log->Entries()) EXPECT_FALSE(entry.text.starts_with("No finger reaches ")) << entry.text;
    EXPECT_TRUE(log->Contains("The built-in player's input is recorded from here"));
    const std::string macro = Slurp(recorded.recordMacro);
    EXPECT_NE(macro.find("\nField Mossy\n"), std::string::npos) << macro.substr(0, 300);
    EXPECT_TRUE(log->Contains("Script closes the slot popup"));
    EXPECT_TRUE(log->Contains("Script is back in the main room after the conversation"));
    EXPECT_TRUE(log->Contains("Script has left the narrative scene")) << "the whole road was recorded";
    log->Stop();
    ResetGameProcess();
    const std::string recordedSave = StoredSave(recorded.saveDir);
    const Outcome outcome = OutcomeOf(recordedSave);
    ASSERT_EQ(outcome.top, "rec-top-striped");
    ASSERT_EQ(outcome.wallLeft, "rec-furniture-shelf");
    ASSERT_GE(outcome.coins, 0);
    ResetGameProcess();

    log = eng::LogCapture::Start();
    Options replayed = In("replayed");
    replayed.seconds = WholeRoad;
    replayed.replayMacro = recorded.recordMacro;
    ASSERT_EQ(RunDevice(replayed), 0);
    EXPECT_FALSE(log->Contains("Script taps"));
    EXPECT_TRUE(log->Contains("Toast: Replay has ended / stopped")) << "the whole macro played within the run";
    ResetGameProcess();
    const std::string replayedSave = StoredSave(replayed.saveDir);
    EXPECT_EQ(OutcomeOf(replayedSave), outcome) << "the replay's fingers dressed, bought, placed and paid as the built-in player did";
    EXPECT_EQ(DifferentVariables(recordedSave, replayedSave), std::vector<std::string>{}) << "the whole save, but for the clock readings";
    // The booth's pictures by their bytes: their names carry the moment they were taken.
    const auto pictures = [](const fs::path& folder) {
        std::vector<std::string> bytes;
        if (fs::is_directory(folder / "PhotoboothPictures"))
            for (const auto& file : Files(folder / "PhotoboothPictures")) bytes.push_back(file.second);
        std::sort(bytes.begin(), bytes.end());
        return bytes;
    };
    ASSERT_FALSE(pictures(recorded.saveDir).empty());
    EXPECT_TRUE(pictures(replayed.saveDir) == pictures(recorded.saveDir)) << "the replay took the recorded run's picture";
    // The replay ran on the recorded phone's clock and identifier: the folders hold the same files,
    // the pictures' names and every time stamp of the save included. (The store's own bytes are
    // compared between runs that are each a process of their own, as on a phone: see
    // RunRecordAndReplayTwice.cmake.)
    const auto recordedFiles = Files(recorded.saveDir), replayedFiles = Files(replayed.saveDir);
    std::vector<std::string> differing;
    const auto compare = [&differing](const auto& these, const auto& those) {
        for (const auto& [name, bytes] : these)
            if (name != eng::PlayerPrefs::FileName && std::find(those.begin(), those.end(), std::pair{name, bytes}) == those.end())
                differing.push_back(name);
    };
    compare(recordedFiles, replayedFiles);
    compare(replayedFiles, recordedFiles);
    EXPECT_EQ(differing, std::vector<std::string>{});
    EXPECT_EQ(recordedFiles.size(), replayedFiles.size());
    EXPECT_EQ(recordedSave, replayedSave);
    ResetGameProcess();

    // A restart on that save, with the built-in player held by a macro that only waits.
    log->Clear();
    Options restarted = In("replayed");
    restarted.seconds = 10;
    restarted.replayMacro = root.path() / "idle.macro";
    eng::test::WriteFile(restarted.replayMacro, "Resolution 1080 x 1920 @ 30Hz\nWait 5\n");
    ASSERT_EQ(RunDevice(restarted), 0);
    EXPECT_EQ(log->Count("no saved clothes"), 0) << "the restart reads the replay's clothes";
    ResetGameProcess();
    EXPECT_EQ(OutcomeOf(StoredSave(replayed.saveDir)), outcome);
}

struct FaultyMacro {
    const char* name;
    const char* text;   // none: no file at all
    const char* error;
};
void PrintTo(const FaultyMacro& f, std::ostream* os) { *os << f.name; }
class MacroRunRefuses : public MacroRunGame, public ::testing::WithParamInterface<FaultyMacro> {};

TEST_P(MacroRunRefuses, AMacroThatCannotBePlayedStopsTheRunAndLeavesTheSaveAlone) {
    Options first = In("save");
    first.seconds = 20;
    ASSERT_EQ(RunDevice(first), 0);
    ResetGameProcess();
    const auto before = Files(first.saveDir);
    ASSERT_FALSE(before.empty());

    Options replay = first;
    replay.replayMacro = root.path() / "faulty.macro";
    if (GetParam().text != nullptr) eng::test::WriteFile(replay.replayMacro, GetParam().text);
    testing::internal::CaptureStderr();
    const int code = RunDevice(replay);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find(GetParam().error), std::string::npos) << said;
    EXPECT_EQ(Files(first.saveDir), before);
    EXPECT_EQ(log->Count("The first scene has started"), 1) << "no frame of the refused run ran";
}
INSTANTIATE_TEST_SUITE_P(
    Macros, MacroRunRefuses,
    ::testing::Values(FaultyMacro{"UnknownKeyword", "Resolution 1080 x 1920 @ 60Hz\nWait 1\nJump 10 10\n", "can not be played: Line 3"},
                      FaultyMacro{"NoResolution", "Wait 1\nTap 540 960\n", "can not be played: Line 1"},
                      FaultyMacro{"Missing", nullptr, "cannot read the macro"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::app
