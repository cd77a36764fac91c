/*
 * Start runs one routine that waits for the splash popups and begins an additive load of the main
 * scene, then passes the operation to a second routine. That one follows the load, switches the
 * active scene, fades the image and unloads the splash, publishing its progress through barFill.
 */
#include "shell/global/LoadingScreenManager.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "services/splash/LoadSplashPopupsController.h"

namespace bm {

void LoadingScreenManager::Start() { StartRoutine(LoadMainSceneEnumerator()); }

eng::Routine LoadingScreenManager::LoadMainSceneEnumerator() {
    co_await LoadSplashPopupsController::WaitForSplashPopups();
    auto load = eng::SceneManager::LoadSceneAsync(mainSceneName, eng::LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    co_await TransitionToMainScene(load);
}

eng::Routine LoadingScreenManager::TransitionToMainScene(std::shared_ptr<eng::AsyncOperation> load) {
    eng::Log::Info("LOADING_SCREEN_MANAGER");
    eng::Log::Info("TransitionToMainSceneFromSplash");
    while (!load->isDone()) {
        barFill = load->progress();
        // Lifts the hold placed on activation before the hand-over. At a progress of 0.85 the loop
        // only updates the bar and waits another frame; from 0.9 the scene may activate.
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await eng::NextFrame{};
    }
    co_await eng::WaitForSeconds{1.f};
    if (load->scene() != nullptr) eng::SceneManager::SetActiveScene(*load->scene());
    else eng::Log::Error("<color=red>LoadingScreenManager: the scene " + mainSceneName + " did not load</color>");
    barFill = 1.f;
    co_await eng::WaitForSeconds{0.5f};
    if (imageCanvasGroup != nullptr)
        eng::Tweens::Fade(*imageCanvasGroup, 0.f, 0.25f).SetEase(eng::Ease::InSine);
    // Slightly longer than the 0.25 second fade, so the splash is not unloaded halfway through it.
    co_await eng::WaitForSeconds{0.26f};
    // After the splash chain merged its scene into this one there is nothing left to unload.
    splash = eng::SceneManager::GetSceneByName(SplashScene);
    if (splash != nullptr && splash->isLoaded()) eng::SceneManager::UnloadSceneAsync(*splash);
}

}  // namespace bm
