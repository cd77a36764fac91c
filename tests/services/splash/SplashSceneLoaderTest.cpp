/*
 * Runs the splash loader in a stepped engine with two registered scenes, "Splash" holding the
 * loader and "Game" being loaded behind it. With a splash picture the loader takes its full
 * routine: it waits for CanLoadNextScene, plays out the logo and colour screen, fades the picture
 * and ends with only the game scene. Without one it takes a short routine that needs no go-ahead
 * and leaves both scenes loaded. A watcher component records each change of scale and alpha, which
 * the tests compare with the expected steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/splash/SplashSceneLoader.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// Notes, at every fixed step, the logo's scale and the colour screen's alpha when they changed.
class PlayOutWatcher : public eng::Component {
public:
    // These references turn false once their image is destroyed, so the watcher can keep running
    // while the splash is torn down.
    eng::Ref<eng::Image> logo;
    eng::Ref<eng::Image> screen;
    std::vector<float> scales;
    std::vector<float> alphas;

private:
    void FixedUpdate() override {
        // Equal values are skipped, so the time spent waiting adds no entries and the index of an
        // entry is the number of the play-out step that made it.
        if (logo && (scales.empty() || scales.back() != logo->transform().localScale.x))
            scales.push_back(logo->transform().localScale.x);
        if (screen && (alphas.empty() || alphas.back() != screen->color.a)) alphas.push_back(screen->color.a);
    }
};

class OldSplashLoader : public ::testing::Test {
protected:
    // Registers the scenes, loads the first and waits for it. The raw pointers below are filled by
    // the scene's builder during that load, so they are null until Boot has run; withSplashPicture
    // chooses between the loader's two routines.
    void Boot(bool withSplashPicture) {
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        eng::SceneManager::RegisterScene("Splash", 0, [this, withSplashPicture](eng::Scene&) {
            eng::GameObject* root = eng::GameObject::Create("SplashRoot");
            eng::GameObject* holder = eng::GameObject::Create("Loader", root);
            // The holder is activated only after the screen, bar and optional picture are
            // assigned, because the loader picks its routine from what it finds.
            holder->SetActive(false);
            logo = holder->AddComponent<eng::Image>();
            loader = holder->AddComponent<SplashSceneLoader>();
            screen = eng::GameObject::Create("ColorScreen", root)->AddComponent<eng::Image>();
            loader->colorScreen = screen;
            bar = eng::GameObject::Create("Bar", root)->AddComponent<eng::Image>();
            bar->fillAmount = 0.f;
            loader->progressBar = bar;
            if (withSplashPicture) {
                eng::GameObject* picture = eng::GameObject::Create("GameSplash", root);
                picture->SetActive(false);
                splashPicture = picture->AddComponent<eng::CanvasGroup>();
                loader->gameSplashImage = splashPicture;
            }
            holder->SetActive(true);
            watcher = root->AddComponent<PlayOutWatcher>();
            watcher->logo = logo;
            watcher->screen = screen;
        });
        eng::SceneManager::RegisterScene("Game", 1, [](eng::Scene&) { eng::GameObject::Create("GameRoot"); });
        const auto boot = eng::SceneManager::LoadSceneAsync(0);
        // The limit of ten steps turns a load that never finishes into a failure instead of a
        // hang.
        ASSERT_TRUE(engine->StepUntil([&] { return boot->isDone(); }, 10));
        engine->Step();
    }
    void TearDown() override { engine.reset(); }

    eng::test::SaveFolderScope folder{"bm-old-splash"};
    std::unique_ptr<eng::Engine> engine;
    SplashSceneLoader* loader = nullptr;
    eng::Image* logo = nullptr;
    eng::Image* screen = nullptr;
    eng::Image* bar = nullptr;
    eng::CanvasGroup* splashPicture = nullptr;
    PlayOutWatcher* watcher = nullptr;
};

// With step 0.12 and scale 1.08 the list runs 1, 0.9504, 0.8208 and so on down to 0.0432 at k = 8,
// then 0 at k = 9, where the formula would go negative. The first entry is the resting value, so
// it is checked apart from the scale. A failed assertion leaves only this helper, and the calling
// test goes on.
void ExpectSteps(const std::vector<float>& got, float start, float step, float scale) {
    // start, then scale * (1 - k * step) for k = 1, 2, ... until it reaches 0.
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(got.front(), start, 1e-4f);
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_NEAR(got[i], std::max(0.f, scale * (1.f - static_cast<float>(i) * step)), 1e-4f) << "step " << i;
    EXPECT_FLOAT_EQ(got.back(), 0.f);
}

TEST_F(OldSplashLoader, TheFullRoutineWaitsForTheGoAheadThenPlaysOutAndMergesTheSplash) {
    Boot(true);
    EXPECT_EQ(SplashSceneLoader::Instance(), loader);
    EXPECT_EQ(loader->_logoRenderer.Get(), logo);   // found on its own object
    loader->LoadGame();
    // A full second is 20 steps of 0.05 s, enough to show that the loader is really held and not
    // just slow.
    engine->StepFor(1.0);
    // Held: the next scene waits behind the splash, nothing played out, no age written.
    EXPECT_EQ(eng::SceneManager::sceneCount(), 1);
    EXPECT_FALSE(splashPicture->gameObject()->ActiveSelf());
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(SplashSceneLoader::ageDesignationPref));
    EXPECT_FALSE(loader->canContinue);
    EXPECT_FLOAT_EQ(screen->color.a, 1.f);

    loader->CanLoadNextScene();
    // The loader is destroyed along with the splash scene, so its raw pointer cannot be used to
    // wait for that. This reference turns false at that moment and ends the last wait.
    const eng::Ref<SplashSceneLoader> kept(loader);
    ASSERT_TRUE(engine->StepUntil([&] { return loader->canContinue; }, 100));
    EXPECT_TRUE(splashPicture->gameObject()->ActiveSelf());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(SplashSceneLoader::ageDesignationPref, 0), SplashSceneLoader::UnknownAge);
    // The logo shrinks from 1.08 by 0.12 of the way a fixed step, and only then the screen clears by 0.15.
    ExpectSteps(watcher->scales, 1.f, 0.12f, 1.08f);
    // ExpectSteps cannot stop this test, so the size is checked again before the second entry is
    // read.
    ASSERT_GE(watcher->scales.size(), 2u);
    EXPECT_NEAR(watcher->scales[1], 1.08f * 0.88f, 1e-4f);
    ExpectSteps(watcher->alphas, 1.f, 0.15f, 1.f);
    // Steps of 0.15 give 1, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1 and 0, which makes eight entries.
    EXPECT_EQ(watcher->alphas.size(), 8u);

    ASSERT_TRUE(engine->StepUntil([] { return eng::SceneManager::GetSceneByName("Game") != nullptr &&
                                              eng::SceneManager::GetSceneByName("Game")->isLoaded(); }, 20));
    engine->Step();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
    ASSERT_TRUE(engine->StepUntil([&] { return !kept; }, 200));
    EXPECT_EQ(eng::SceneManager::sceneCount(), 1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(eng::GameObject::Find("SplashRoot"), nullptr);   // the loader's parent went with it
    EXPECT_NE(eng::GameObject::Find("GameRoot"), nullptr);
}

TEST_F(OldSplashLoader, AStoredAgeIsKept) {
    // UnknownAge is written only where no age is stored, so 25 has to come through the whole
    // routine unchanged.
    eng::PlayerPrefs::SetInt(SplashSceneLoader::ageDesignationPref, 25);
    Boot(true);
    loader->LoadGame();
    loader->CanLoadNextScene();
    ASSERT_TRUE(engine->StepUntil([&] { return loader->canContinue; }, 100));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(SplashSceneLoader::ageDesignationPref, 0), 25);
}

TEST_F(OldSplashLoader, TheSplashPictureFadesBeforeTheMerge) {
    Boot(true);
    loader->LoadGame();
    loader->CanLoadNextScene();
    // The picture goes away with the splash scene, so this reference also ends the loop below.
    const eng::Ref<eng::CanvasGroup> picture(splashPicture);
    bool faded = false;
    bool loaded = false;
    while (picture) {
        if (picture->alpha <= 0.f) faded = true;
        if (eng::SceneManager::sceneCount() == 2) loaded = true;
        // One scene counts as merged only after two have been seen, since there is also just one
        // before the game scene arrives.
        const bool merged = loaded && eng::SceneManager::sceneCount() == 1;
        ASSERT_TRUE(!merged || faded) << "merged before the picture faded";
        ASSERT_TRUE(faded || picture->alpha == 1.f || loaded) << "faded before the scene was let in";
        engine->Step();
        // Bounds the loop in case the picture is never destroyed.
        ASSERT_LT(eng::Time::FrameCount(), 1000);
    }
    EXPECT_TRUE(faded);
}

TEST_F(OldSplashLoader, TheShortRoutineLogsTheLoadThenShrinksTheLogoAndClearsTheScreen) {
    // Capturing starts before Boot so that nothing logged from the start of the engine onwards is
    // missed.
    auto log = eng::LogCapture::Start();
    Boot(false);
    loader->LoadGame();
    engine->StepFor(3.0);
    log->Stop();
    EXPECT_GE(log->Count(eng::LogLevel::Log, "Loading progress: 0"), 2);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Loading progress: 0.45"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Loading progress: 0.9"), 0);
    // The logo shrinks from its own scale of 1 here, without the jump to 1.08, and reaches 0 in 10
    // steps. The screen needs 17 steps of 0.06, as 16 of them still leave 0.04.
    ExpectSteps(watcher->scales, 1.f, 0.1f, 1.f);
    ExpectSteps(watcher->alphas, 1.f, 0.06f, 1.f);
    // The scene is let in without a merge, and no age is written.
    EXPECT_EQ(eng::SceneManager::sceneCount(), 2);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(SplashSceneLoader::ageDesignationPref));
    EXPECT_NE(eng::GameObject::Find("SplashRoot"), nullptr);
}

}  // namespace
}  // namespace bm
