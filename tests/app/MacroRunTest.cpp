#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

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

// The top the partner wears in the folder's stored save; "none" without one.
std::string WornTop(const fs::path& folder) {
    eng::PlayerPrefs::Close();
    eng::Application::SetPersistentDataPath(folder);
    const std::string save = eng::PlayerPrefs::GetString("CollectionN", "");
    eng::PlayerPrefs::Close();
    const std::string key = R"(\"topClothIdentity\":{\"uniqueID\":\")";
    const size_t at = save.find(key);
    if (at == std::string::npos) return "none";
    const size_t from = at + key.size();
    return save.substr(from, save.find('\\', from) - from);
}

TEST_F(MacroRunGame, AReplayedRunByFingerPositionsWearsWhatTheRecordedRunWoreAndARestartStillShowsIt) {
    Options recorded = In("recorded");
    recorded.recordMacro = root.path() / "run.macro";
    ASSERT_EQ(RunDevice(recorded), 0);
    // Every button of the road up to the photo booth is met by a finger where it stands.
    for (const char* name : {"EggButton", "NextButton", "DoneButton", "WelcomeOkButton", "ClothingCategoryButton", "StripedTop", "BackButton",
                             "FurnitureStoreButton", "BuyButton", "DecorateButton", "NavigationMenuButton",
                             "NavigationButton_PhotoBoothActivity", "Stage_Meadow_Sunset"})
        EXPECT_EQ(log->Count(std::string("No finger reaches ") + name + " "), 0) << name;
    log->Stop();
    ResetGameProcess();
    const std::string top = WornTop(recorded.saveDir);
    ASSERT_EQ(top, "rec-top-striped");
    ResetGameProcess();

    log = eng::LogCapture::Start();
    Options replayed = In("replayed");
    replayed.replayMacro = recorded.recordMacro;
    ASSERT_EQ(RunDevice(replayed), 0);
    EXPECT_FALSE(log->Contains("Script taps"));
    ResetGameProcess();
    EXPECT_EQ(WornTop(replayed.saveDir), top) << "the replay's fingers dressed the partner as the built-in player did";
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
    EXPECT_EQ(WornTop(replayed.saveDir), top);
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
