#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptedPlayer.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NarrativeHostScene.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// Launches the game on the save at `start` and lets the built-in player walk to the end of its
// narrative steps; the line naming the activities the meadow showed, or empty.
std::string WalkToTheMeadow(const Options& options, eng::DateTime start, eng::LogCapture& log) {
    ResetGameProcess();
    log.Clear();
    GameRun run(options, start);
    if (!run.Until([&] { return log.Contains("Script has left the narrative scene"); }, 200)) {
        std::string script;
        for (const auto& e : log.Entries())
            if (e.text.rfind("Script", 0) == 0) script += "\n  " + e.text;
        ADD_FAILURE() << "the built-in player did not leave the narrative scene:" << script;
        return {};
    }
    for (const auto& e : log.Entries())
        if (e.text.rfind("Script sees the narrative scene 3 show ", 0) == 0) return e.text;
    return {};
}

// Launches the game on the save at `start` as a returning player whose finger, once the main room
// shows, opens the narrative scenes from the navigation and the meadow's button (the built-in
// player is stopped there); the activities the meadow shows, in the built-in player's words.
std::string LookAtTheMeadow(const Options& options, eng::DateTime start) {
    ResetGameProcess();
    GameRun run(options, start);
    if (!run.Until([] { return IdleScene() == "MainRoom"; }, 60)) {
        ADD_FAILURE() << "the main room never showed";
        return {};
    }
    if (auto* player = eng::GameObject::FindObjectOfType<ScriptedPlayer>()) player->SetEnabled(false);
    const auto pressed = [&run](const std::string& name) { return run.Until([&] { return Press(name); }, 10); };
    if (!pressed("NavigationMenuButton") || !pressed("NavigationButton_NarrativeScene") ||
        !run.Until([] { return IdleScene() == NarrativeHostSceneController::SceneName; }, 10) ||
        !pressed("NarrativeSceneButton_3") ||
        !run.Until([] { return NSceneManager::CurrentScene() != nullptr; }, 5)) {
        ADD_FAILURE() << "the meadow could not be opened";
        return {};
    }
    std::string shown;
    for (NActivityController* activity : NSceneManager::CurrentScene()->GeneratedActivityControllers())
        shown += (shown.empty() ? "" : ", ") + std::to_string(activity->Id());
    return "Script sees the narrative scene 3 show " + shown;
}

// The hour's seed the save holds, read as the next process would.
int64_t StoredSeed(const Options& options) {
    eng::PlayerPrefs::Close();
    eng::Application::SetPersistentDataPath(options.saveDir);
    const std::string text = eng::PlayerPrefs::GetString("RandomBlock_Activities", "");
    eng::PlayerPrefs::Close();
    const nlohmann::json block = nlohmann::json::parse(text, nullptr, false);
    return block.is_object() && block.contains("seed") && block["seed"].is_number_integer() ? block["seed"].get<int64_t>() : -1;
}

// After the kitchen the built-in player opens the narrative scenes from the navigation, loads the
// meadow, taps the character there, hears its lines to the end of its flowchart and goes back. A
// second launch within the same game hour shows the same activities; one after the full hour
// starts a new seed.
TEST(NarrativeRoad, TheBuiltInPlayerTalksInTheMeadowAndTheHourKeepsItsSelection) {
    eng::test::SaveFolderScope root{"bm-narrative-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    auto log = eng::LogCapture::Start();
    const eng::DateTime tuesday(2024, 3, 5, 10, 5, 0, eng::DateTimeKind::Utc);

    const std::string first = WalkToTheMeadow(options, tuesday, *log);
    ASSERT_FALSE(first.empty());
    int at = -1;
    for (const char* line : {"Script taps NavigationButton_NarrativeScene", "Script taps NarrativeSceneButton_3",
                             "Script sees the narrative scene 3 show ", "Script taps Bramble", "Analytic: ActivityInteraction",
                             "Script hears Bramble say: ", "Script sees the character's flowchart end",
                             "Script taps NarrativeBackButton", "Script has left the narrative scene"}) {
        const auto entries = log->Entries();
        int found = -1;
        for (int i = at + 1; i < static_cast<int>(entries.size()); ++i)
            if (entries[static_cast<size_t>(i)].text.find(line) != std::string::npos) {
                found = i;
                break;
            }
        ASSERT_GE(found, 0) << "missing, or out of order: " << line;
        at = found;
    }
    EXPECT_TRUE(log->Contains("\"Scene\":\"3\"")) << "the tap's event names the meadow";
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;
    const int64_t seed = StoredSeed(options);
    EXPECT_GE(seed, 100000000);
    EXPECT_LE(seed, 999999999);

    EXPECT_EQ(LookAtTheMeadow(options, tuesday + eng::TimeSpan::FromMinutes(20)), first)
        << "the same game hour shows the same activities";
    EXPECT_EQ(StoredSeed(options), seed);

    EXPECT_NE(LookAtTheMeadow(options, tuesday + eng::TimeSpan::FromHours(1)), "") << "the next hour shows the meadow too";
    EXPECT_NE(StoredSeed(options), seed) << "the next hour draws with a new seed";
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
