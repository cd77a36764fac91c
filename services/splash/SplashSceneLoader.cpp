/*
 * Loads the next scene additively with its activation held back while the splash animates out. The
 * full route waits for CanLoadNextScene, plays out the logo and colour screen, activates the
 * scene, fades the picture, then merges the scenes and destroys the splash. The short route waits
 * for the load itself instead of that signal and ends after the colour screen clears, with no
 * merge. Both share the operation member and the two animation helpers.
 */
#include "services/splash/SplashSceneLoader.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace bm {

void SplashSceneLoader::Awake() {
    instance = this;
    if (!_logoRenderer) _logoRenderer = GetComponent<eng::Image>();
}

void SplashSceneLoader::LoadGame() {
    if (gameSplashImage) StartRoutine(GameLoadRoutine());
    else StartRoutine(EmpthyLoadRoutine());
}

eng::Routine SplashSceneLoader::ShrinkLogo(eng::Vector3 start, float step) {
    if (!_logoRenderer) co_return;
    _logoRenderer->transform().localScale = start;
    float t = 0.f;
    // The step must be positive or the loop would not end. A step of 0.12 takes nine passes, as
    // eight reach just 0.96.
    while (t <= 1.f) {
        t += step;
        // The logo may be destroyed between steps, so it is checked again before each use.
        if (!_logoRenderer) co_return;
        _logoRenderer->transform().localScale = eng::Vector3::Lerp(start, eng::Vector3::zero(), t);
        co_await eng::FixedStep{};
    }
}

eng::Routine SplashSceneLoader::ClearColorScreen(float step) {
    while (colorScreen && colorScreen->color.a > 0.f) {
        // Clamped so that alpha ends at exactly 0: from 1 with a step of 0.15, the seventh pass
        // would otherwise go from 0.1 to -0.05.
        colorScreen->color.a = std::max(0.f, colorScreen->color.a - step);
        co_await eng::FixedStep{};
    }
}

eng::Routine SplashSceneLoader::GameLoadRoutine() {
    operation = eng::SceneManager::LoadSceneAsync(sceneToLoad, eng::LoadSceneMode::Additive);
    // Keeps the new scene from appearing until the signal has come and the logo and colour screen
    // are done.
    operation->allowSceneActivation = false;
    while (!quarnDudeLoadingFinished) co_await eng::FixedStep{};

    if (gameSplashImage) gameSplashImage->gameObject()->SetActive(true);
    co_await ShrinkLogo(eng::Vector3::one() * 1.08f, 0.12f);
    co_await ClearColorScreen(0.15f);
    // Writes the placeholder just when no age is stored, so an existing one survives.
    if (!eng::PlayerPrefs::HasKey(ageDesignationPref)) eng::PlayerPrefs::SetInt(ageDesignationPref, UnknownAge);
    canContinue = true;
    // Must come before the loop below, since a load whose activation is held does not complete.
    operation->allowSceneActivation = true;

    while (!operation->isDone()) {
        if (progressBar) progressBar->fillAmount = operation->progress();
        co_await eng::NextFrame{};
    }
    if (progressBar) progressBar->fillAmount = 1.f;
    co_await eng::WaitForSeconds{0.5f};
    co_await eng::NextFrame{};

    while (gameSplashImage && gameSplashImage->alpha > 0.f) {
        gameSplashImage->alpha -= 3.f * eng::Time::DeltaTime();
        co_await eng::FixedStep{};
    }
    co_await eng::WaitForSecondsRealtime{0.15f};

    // The merge needs the splash at index 0 and the loaded scene at index 1. Otherwise the routine
    // stops here and the splash stays.
    if (operation->failed() || eng::SceneManager::sceneCount() < 2) {
        eng::Log::Error("The splash has no loaded scene to merge into", gameObject()->name);
        co_return;
    }
    eng::SceneManager::MergeScenes(*eng::SceneManager::GetSceneAt(0), *eng::SceneManager::GetSceneAt(1));
    // The splash's objects now belong to the merged scene, so they must be destroyed explicitly;
    // taking the parent removes this object's siblings as well.
    eng::GameObject* parent = gameObject()->Parent();
    eng::Destroy(parent != nullptr ? parent : gameObject());
}

eng::Routine SplashSceneLoader::EmpthyLoadRoutine() {
    operation = eng::SceneManager::LoadSceneAsync(sceneToLoad, eng::LoadSceneMode::Additive);
    operation->allowSceneActivation = false;
    // Waits for 0.9 rather than completion because activation is still held. A failed load ends
    // the wait too.
    while (!operation->failed() && operation->progress() < 0.9f) {
        eng::Log::Info(fmt::format("Loading progress: {}", operation->progress()), gameObject()->name);
        co_await eng::NextFrame{};
    }
    // Starts from the logo's present size to avoid a jump; the full route starts from 1.08
    // instead.
    const eng::Vector3 current = _logoRenderer ? _logoRenderer->transform().localScale : eng::Vector3::one();
    co_await ShrinkLogo(current, 0.1f);
    operation->allowSceneActivation = true;
    co_await ClearColorScreen(0.06f);
}

}  // namespace bm
