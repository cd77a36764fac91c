#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptedPlayer.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NarrativeHostScene.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// The built-in player's lines, for a failure's message.
std::string ScriptLines(const eng::LogCapture& log) {
    std::string script;
    for (const auto& e : log.Entries())
        if (e.text.rfind("Script", 0) == 0) script += "\n  " + e.text;
    return script;
}

// Launches the game on the save at `start` and lets the built-in player walk to the end of its
// narrative steps; the line naming the activities the meadow showed, or empty.
std::string WalkToTheMeadow(const Options& options, eng::DateTime start, eng::LogCapture& log) {
    ResetGameProcess();
    log.Clear();
    GameRun run(options, start);
    if (!run.Until([&] { return log.Contains("Script has left the narrative scene"); }, 400)) {
        ADD_FAILURE() << "the built-in player did not leave the narrative scene:" << ScriptLines(log);
        return {};
    }
    for (const auto& e : log.Entries())
        if (e.text.rfind("Script sees the narrative scene 3 show ", 0) == 0) return e.text;
    return {};
}

// Whether the log holds each of the lines (as parts of its entries) in this order; a failure names
// the first missing one.
testing::AssertionResult LoggedInOrder(const eng::LogCapture& log, std::initializer_list<const char*> lines) {
    const auto entries = log.Entries();
    size_t from = 0;
    for (const char* line : lines) {
        while (from < entries.size() && entries[from].text.find(line) == std::string::npos) ++from;
        if (from == entries.size()) return testing::AssertionFailure() << "missing, or out of order: " << line << ScriptLines(log);
        ++from;
    }
    return testing::AssertionSuccess();
}

void ExpectNoErrors(const eng::LogCapture& log) {
    for (const auto& e : log.Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;
}

using Wait = NSceneController::RuntimeData::OverwrittenWaitActivity;

// What a returning player finds in the meadow: its activities in the built-in player's words, and
// the wait activity the save still holds the scenes to, with the time it has left.
struct MeadowLook {
    std::string shown;
    int32_t waitId = 0;
    eng::TimeSpan waitLeft;
};

// Launches the game on the save at `start` as a returning player whose finger, once the main room
// shows, opens the narrative scenes from the navigation and the meadow's button (the built-in
// player is stopped there).
MeadowLook LookAtTheMeadow(const Options& options, eng::DateTime start) {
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
    MeadowLook look;
    for (NActivityController* activity : NSceneManager::CurrentScene()->GeneratedActivityControllers())
        look.shown += (look.shown.empty() ? "" : ", ") + std::to_string(activity->Id());
    look.shown = "Script sees the narrative scene 3 show " + look.shown;
    if (const NActivityData* wait = Wait::ActivityData()) look.waitId = wait->id;
    look.waitLeft = Wait::LeftWaitTime();
    return look;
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
// meadow and taps the character there, who stands on his stage point dressed by his configuration
// and says his lines; his last asks the player to wait by the lantern, which reloads the meadow to
// the lantern alone. The built-in player's second run twenty minutes on finds the lantern alone,
// and a launch five minutes later the rest of the half hour to wait; one after the full hour finds
// the half hour over and a new seed drawn, and taps the lantern, which brings him back for good.
TEST(NarrativeRoad, TheBuiltInPlayerTalksInTheMeadowWaitsByTheLanternAndFetchesHimBack) {
    eng::test::SaveFolderScope root{"bm-narrative-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    auto log = eng::LogCapture::Start();
    const eng::DateTime tuesday(2024, 3, 5, 10, 5, 0, eng::DateTimeKind::Utc);

    const std::string first = WalkToTheMeadow(options, tuesday, *log);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(LoggedInOrder(*log, {"Script taps NavigationButton_NarrativeScene", "Script taps NarrativeSceneButton_3",
                                     "Script sees the narrative scene 3 show ", "Script taps Bramble",
                                     "Analytic: ActivityInteraction", "Script hears Bramble say: ",
                                     "Script sees Bramble stand on the stage's left point, facing right, dressed in Meadow "
                                     "(Cloth_Scarf Sprites/Actors/Bramble/Scarf), the dialog's pointer on the left",
                                     "Script hears Bramble say: Wait for me by the lantern, it gets dark soon.",
                                     "Script sees the character's flowchart end",
                                     "Script sees the narrative scene 3 show 3012 alone, held by the wait line",
                                     "Script taps NarrativeBackButton", "Script has left the narrative scene"}));
    EXPECT_TRUE(log->Contains("\"Scene\":\"3\"")) << "the tap's event names the meadow";
    ExpectNoErrors(*log);
    const int64_t seed = StoredSeed(options);
    EXPECT_GE(seed, 100000000);
    EXPECT_LE(seed, 999999999);

    EXPECT_NE(first, "Script sees the narrative scene 3 show 3012");
    EXPECT_FALSE(log->Contains("Script sees the wait line reload nothing"));

    // The built-in player's second run on the save finds the meadow still held to the lantern; the
    // lantern is all the scenes show, and it leaves it be while the half hour runs, so it finds no
    // one to talk to and goes back.
    EXPECT_EQ(WalkToTheMeadow(options, tuesday + eng::TimeSpan::FromMinutes(20), *log),
              "Script sees the narrative scene 3 show 3012 alone, held by the wait line");
    EXPECT_TRUE(log->Contains("Script asks for the narrative scene 5 and sees the scene 3 of the wait line")) << ScriptLines(*log);
    EXPECT_TRUE(log->Contains("Script leaves the Lantern be: its wait has ")) << "its half hour is not over";
    EXPECT_FALSE(log->Contains("Script taps Lantern"));
    EXPECT_TRUE(log->Contains("Script sees no character in any narrative scene"));
    EXPECT_FALSE(log->Contains("Script hears ")) << ScriptLines(*log);
    ExpectNoErrors(*log);
    EXPECT_EQ(StoredSeed(options), seed);

    // The road took a few game minutes before the wait line: twenty-five minutes after the first
    // launch, a little more than five of the half hour are left.
    const MeadowLook held = LookAtTheMeadow(options, tuesday + eng::TimeSpan::FromMinutes(25));
    EXPECT_EQ(held.shown, "Script sees the narrative scene 3 show 3012") << "the lantern alone";
    EXPECT_EQ(held.waitId, 3012);
    EXPECT_GT(held.waitLeft, eng::TimeSpan::FromMinutes(5));
    EXPECT_LT(held.waitLeft, eng::TimeSpan::FromMinutes(10));
    EXPECT_EQ(StoredSeed(options), seed);

    // Past its half hour the wait record still holds the meadow to the lantern, as it does until
    // it is reset; the built-in player sees the wait over and taps the lantern, where Bramble
    // comes back and the meadow is built again with its own activities. The scenes' hour draws
    // its new seed all the same.
    EXPECT_EQ(WalkToTheMeadow(options, tuesday + eng::TimeSpan::FromHours(1), *log),
              "Script sees the narrative scene 3 show 3012 alone, held by the wait line");
    EXPECT_TRUE(LoggedInOrder(*log, {"Script sees the narrative scene 3 show 3012 alone, held by the wait line",
                                     "Script sees the wait by the Lantern over", "Script taps Lantern",
                                     "Script hears Bramble say: There you are! I followed the lantern's glow all the way back.",
                                     "Script sees the character's flowchart end", "Script sees the wait for 3012 end",
                                     "Script sees the narrative scene 3 show ", "Script has left the narrative scene"}));
    EXPECT_FALSE(log->Contains("Script leaves the Lantern be"));
    EXPECT_FALSE(log->Contains("after the wait for 3012 ended")) << "the lantern left with the wait";
    EXPECT_FALSE(log->Contains("Script sees the end of the wait reload nothing"));
    ExpectNoErrors(*log);
    const int64_t nextSeed = StoredSeed(options);
    EXPECT_NE(nextSeed, seed) << "the next hour draws with a new seed";

    // Launched again, the meadow shows its own activities: the record stays empty.
    const MeadowLook back = LookAtTheMeadow(options, tuesday + eng::TimeSpan::FromMinutes(65));
    EXPECT_EQ(back.waitId, 0);
    EXPECT_EQ(back.waitLeft, eng::TimeSpan::Zero());
    EXPECT_NE(back.shown, "Script sees the narrative scene 3 show ") << "the meadow shows something";
    EXPECT_EQ(back.shown.find("3012"), std::string::npos) << back.shown;
    EXPECT_EQ(StoredSeed(options), nextSeed);
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
