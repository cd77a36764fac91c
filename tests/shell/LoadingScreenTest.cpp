/*
 * Drives a loading screen through the hand-over from a splash scene to a main scene by stepping
 * the engine's clock. The fixture loads the splash, steps 0.2 s and then adds the loading scene on
 * top of it, whose builder hands the screen component to the tests. One test holds the splash
 * popups open to show that the main scene waits for them. The other follows the order of
 * activation, fade and unloading.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "services/splash/SplashScreenController.h"
#include "shell/global/LoadingScreenManager.h"
#include "tests/shell/SpineTestSupport.h"

namespace {

// A splash scene, a loading scene with the loading screen and a plain main scene.
class LoadingScreen : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        bm::SplashScreenController::SetChainDoneForTests(true);   // no splash here: its popups count as done
        eng::SceneManager::RegisterScene("ProjectSplashScreen", 0, [](eng::Scene&) { eng::GameObject::Create("Splash"); });
        eng::SceneManager::RegisterScene("Main", 2, [](eng::Scene&) { eng::GameObject::Create("Globals"); });
        // The builder fills `screen` when the scene is built, not at registration, so code that
        // polls the pointer checks it for null first.
        eng::SceneManager::RegisterScene("Loading", 1, [this](eng::Scene&) {
            auto* object = eng::GameObject::Create("LoadingScreen");
            screen = object->AddComponent<bm::LoadingScreenManager>();
            screen->mainSceneName = "Main";
            screen->imageCanvasGroup = object->AddComponent<eng::CanvasGroup>();
        });
        eng::SceneManager::LoadSceneAsync("ProjectSplashScreen");
        engine->StepFor(0.2);
        eng::SceneManager::LoadSceneAsync("Loading", eng::LoadSceneMode::Additive);
    }
    void TearDown() override {
        bm::SplashScreenController::ResetForTests();
        ServicesWorld::TearDown();
    }
    bm::LoadingScreenManager* screen = nullptr;
};

TEST_F(LoadingScreen, WaitsForTheSplashPopupsThenBringsInTheMainScene) {
    // SetUp marked the popup chain as done, so it is reopened here before the engine is stepped
    // again.
    bm::SplashScreenController::SetChainDoneForTests(false);
    engine->StepFor(1.0);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Main"), nullptr);
    bm::SplashScreenController::SetChainDoneForTests(true);
    ASSERT_TRUE(engine->StepUntil([] { return eng::SceneManager::GetSceneByName("Main") != nullptr; }, 60));
    EXPECT_LT(screen->BarFill(), 1.f);
    EXPECT_NE(&eng::SceneManager::GetActiveScene(), eng::SceneManager::GetSceneByName("Main"));
}

TEST_F(LoadingScreen, MakesTheMainSceneActiveFadesOutAndOnlyThenUnloadsTheSplash) {
    ASSERT_TRUE(engine->StepUntil([this] { return screen != nullptr && screen->BarFill() >= 1.f; }, 200));
    EXPECT_EQ(&eng::SceneManager::GetActiveScene(), eng::SceneManager::GetSceneByName("Main"));
    EXPECT_NE(eng::SceneManager::GetSceneByName("ProjectSplashScreen"), nullptr);
    engine->StepFor(0.6);   // the 0.5 s wait and the start of the fade
    EXPECT_LT(screen->imageCanvasGroup->alpha, 1.f);
    EXPECT_NE(eng::SceneManager::GetSceneByName("ProjectSplashScreen"), nullptr);
    // With the 0.6 s above this makes 1.1 s since the bar was seen full: by then the fade has
    // reached zero and the splash is gone.
    engine->StepFor(0.5);
    EXPECT_FLOAT_EQ(screen->imageCanvasGroup->alpha, 0.f);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("ProjectSplashScreen"), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "TransitionToMainSceneFromSplash"), 1);
}

}  // namespace
