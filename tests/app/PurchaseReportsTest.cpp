/*
 * Checks that one reported boutique purchase moves the boutique daily task by exactly one, through
 * a hook that the test itself never registers. The fixture resets the saved state, builds the main
 * scene on a stepped engine and waits until the game is initialized before it takes the registered
 * task manager.
 */
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "framework/save/SaveManager.h"
#include "partner/wearables/WearableRecords.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// The game's main scene, loaded as the game loads it, on a fresh save.
class MainScenePurchases : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetForTests();
        TutorialManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        BuildMainScene();
        ASSERT_TRUE(engine->StepUntil([] { return GlobalGameStateManager::Initialized(); }, 400));
        tasks = DailyTasksManager::Registered();
        ASSERT_NE(tasks, nullptr);
        ASSERT_TRUE(tasks->questManager);
    }
    void TearDown() override {
        // The engine goes first, so the scene is no longer running when the process-wide state it
        // used is cleared below.
        engine.reset();
        BoutiquePurchaseReport::Register(nullptr);
        GlobalGameStateManager::SetInitialized(false);
        TutorialManager::ResetForTests();
        SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    int Progress(const Quest& quest) const { return tasks->questManager->GetTrackedQuest(quest).allTimeProgress; }

    eng::test::SaveFolderScope folder{"bm-purchase-reports"};
    std::unique_ptr<eng::Engine> engine;
    // Borrowed from the registry once the scene is up; the fixture never deletes it.
    DailyTasksManager* tasks = nullptr;
};

TEST_F(MainScenePurchases, ABoutiquePurchaseReachesTheBoutiqueTaskThroughTheGamesHook) {
    // Measured as a difference, so progress made during start-up does not matter.
    const int before = Progress(Quest::BuySomethingAtBoutique);
    BoutiquePurchaseReport::Report();
    EXPECT_EQ(Progress(Quest::BuySomethingAtBoutique), before + 1);
    EXPECT_EQ(Progress(Quest::Buy1Furniture), 0) << "only the boutique task moves";
}

}  // namespace
}  // namespace bm::app
