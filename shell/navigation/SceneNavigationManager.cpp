/*
 * Moves the player between scenes, keeping a stack of names while loading one scene at a time. A
 * public request is refused, or sets `busy` and starts a routine; the routine closes and unloads
 * the old scene behind the curtain, changes the stack, and LoadTop() loads whatever is then on
 * top. Scenes below the top stay on the stack as entries and are loaded anew when a pop uncovers
 * them. Each routine path ends by clearing `busy`, without which later requests would be refused.
 */
#include "shell/navigation/SceneNavigationManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {

namespace {

TransitionBackground* Curtain() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->TransitionBackgroundCurtain() : nullptr;
}

// Looks at the root objects alone, in order, and takes the first controller found.
SceneController* FindController(eng::Scene& scene) {
    for (eng::GameObject* root : scene.GetRootGameObjects())
        if (auto* controller = root->GetComponent<SceneController>()) return controller;
    return nullptr;
}

}  // namespace

// The level-up, the reward popup and the currency shop block scene changes just as a running load
// does.
bool SceneNavigationManager::Refuses() const {
    if (!busy && !isShowingLevelUp && !isShowingRewardPopup && !isShowingIAPPopup) return false;
    eng::Log::Info(BusyLog);
    return true;
}

// A scene that is not part of the game is refused before anything is unloaded.
bool SceneNavigationManager::Loadable(const std::string& sceneName) const {
    if (eng::SceneManager::IsRegistered(sceneName)) return true;
    eng::Log::Error("<color=red>SceneNavigationManager: no scene named " + sceneName + "</color>");
    return false;
}

void SceneNavigationManager::PushScene(const std::string& sceneName) {
    if (Refuses() || !Loadable(sceneName)) return;
    // Set before the routine starts, so a second request in the same frame is refused.
    busy = true;
    StartRoutine(LoadSceneEnumerator(sceneName, false));
}

void SceneNavigationManager::PopScene() {
    if (Refuses()) return;
    // Popping the only scene would leave the player with nothing loaded.
    if (scenesStack.size() < 2) {
        eng::Log::Warning("SceneNavigationManager: the last scene is not popped");
        return;
    }
    busy = true;
    StartRoutine(LoadSceneEnumerator(std::string(), false));
}

void SceneNavigationManager::SwitchOutScene(const std::string& sceneName) {
    if (Refuses() || !Loadable(sceneName)) return;
    busy = true;
    // The top entry is replaced when another lies below it: [A, B] switched to C becomes [A, C]. A
    // lone scene is kept for a later pop: [A] switched to B becomes [A, B].
    StartRoutine(LoadSceneEnumerator(sceneName, scenesStack.size() >= 2));
}

void SceneNavigationManager::LoadRootScene(const std::string& sceneName) {
    if (Refuses() || !Loadable(sceneName)) return;
    busy = true;
    StartRoutine(ResetStackAndLoadSceneEnumerator(sceneName));
}

SceneController* SceneNavigationManager::CurrentController() const {
    return currentScene ? currentScene->controller.Get() : nullptr;
}

void SceneNavigationManager::OnStartLevelUp() {
    // Set even when no scene has a controller, since Refuses() relies on it until OnEndLevelUp().
    isShowingLevelUp = true;
    if (SceneController* c = CurrentController()) c->OnStartLevelUp();
}
void SceneNavigationManager::OnEndLevelUp() {
    isShowingLevelUp = false;
    if (SceneController* c = CurrentController()) c->OnEndLevelUp();
}
void SceneNavigationManager::OnOpenRewardPopup() {
    isShowingRewardPopup = true;
    if (SceneController* c = CurrentController()) c->OnOpenRewardsPopup();
}
void SceneNavigationManager::OnCloseRewardPopup() {
    isShowingRewardPopup = false;
    if (SceneController* c = CurrentController()) c->OnCloseRewardsPopup();
}
void SceneNavigationManager::OnOpenIAPPopup() {
    isShowingIAPPopup = true;
    if (SceneController* c = CurrentController()) c->OnOpenIAPPopup();
}
void SceneNavigationManager::OnCloseIAPPopup() {
    isShowingIAPPopup = false;
    if (SceneController* c = CurrentController()) c->OnCloseIAPPopup();
}

void SceneNavigationManager::DebugLogScenes() const {
    for (auto it = scenesStack.rbegin(); it != scenesStack.rend(); ++it) eng::Log::Info(":: " + it->sceneName);
}

void SceneNavigationManager::Update() {
    if (!eng::Input::GetBackKeyDown() || scenesStack.empty()) return;
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups != nullptr && popups->NavigationStackCount() != 0) return;
    if (SceneController* c = scenesStack.back().controller.Get()) c->TryClose();
}

// With a scene name it pushes, or replaces the top when `switchOut` is set; without one it pops.
// The name is taken by value because the routine may outlive the caller's string.
eng::Routine SceneNavigationManager::LoadSceneEnumerator(std::string sceneToLoad, bool switchOut) {
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::LoadingSceneState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::LoadingSceneState());
    SceneStruct unloaded;
    if (!sceneToLoad.empty()) {
        if (!scenesStack.empty()) {
            // A copy, because the stack changes before `unloaded` is last read.
            unloaded = scenesStack.back();
            co_await UnloadSceneEnumerator(unloaded);
        }
        if (switchOut && !scenesStack.empty()) scenesStack.back().sceneName = sceneToLoad;
        else scenesStack.push_back(SceneStruct{sceneToLoad, std::nullopt, {}});
    } else if (!scenesStack.empty()) {
        unloaded = scenesStack.back();
        scenesStack.pop_back();
        co_await UnloadSceneEnumerator(unloaded);
    }
    // LoadTop() does not run here, so `busy` must be cleared on this path too.
    if (scenesStack.empty()) {
        busy = false;
        co_return;
    }
    // Holds the scene just left, after a pop as well: [A, B] popped gives A with B as its previous
    // scene.
    if (!unloaded.sceneName.empty()) scenesStack.back().previousScene = unloaded.sceneName;
    co_await LoadTop();
}

// Loads the top entry's scene, finds its controller and starts it.
eng::Routine SceneNavigationManager::LoadTop() {
    // A copy of the top entry, which is why the controller found below is written to both.
    currentScene = scenesStack.back();
    const std::string name = currentScene->sceneName;
    auto op = eng::SceneManager::LoadSceneAsync(name, eng::LoadSceneMode::Additive);
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        // Activation is held back until progress reaches 0.9, then allowed; the loop goes on until
        // the load is done.
        if (op->progress() >= 0.9f) op->allowSceneActivation = true;
        co_await eng::NextFrame{};
    }
    if (op->failed() || op->scene() == nullptr) {
        // The entry goes, so the stack only names scenes that can be shown.
        eng::Log::Error("<color=red>SceneNavigationManager: the scene " + name + " did not load</color>");
        if (!scenesStack.empty() && scenesStack.back().sceneName == name) scenesStack.pop_back();
        busy = false;
        co_return;
    }
    SceneController* controller = FindController(*op->scene());
    if (!scenesStack.empty() && scenesStack.back().sceneName == name) scenesStack.back().controller = controller;
    currentScene->controller = controller;
    // Runs while `busy` is still true, so a scene change requested inside Init() is refused.
    if (controller != nullptr) controller->Init();
    else eng::Log::Error("SceneController Missing [ADD] => " + name);
    eng::SceneManager::SetActiveScene(*op->scene());
    busy = false;
}

// The order matters: the controller closes while its scene still exists, and the curtain covers
// the screen before the scene goes. A curtain already showing adds no wait.
eng::Routine SceneNavigationManager::UnloadSceneEnumerator(SceneStruct entry) {
    if (SceneController* controller = entry.controller.Get()) {
        const eng::RoutineHandle closing = controller->StartRoutine(controller->BeginClosing());
        co_await closing;
    }
    TransitionBackground* curtain = Curtain();
    if (curtain != nullptr && !curtain->IsShowing()) {
        curtain->Show();
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    if (eng::SceneManager::GetSceneByName(entry.sceneName) != nullptr) eng::SceneManager::UnloadSceneAsync(entry.sceneName);
}

eng::Routine SceneNavigationManager::ResetStackAndLoadSceneEnumerator(std::string sceneName) {
    // An entry popped off the stack was unloaded already and is not closed twice.
    const bool onStack = currentScene && !scenesStack.empty() && scenesStack.back().sceneName == currentScene->sceneName;
    if (onStack) co_await UnloadSceneEnumerator(*currentScene);
    // Cleared so that LoadSceneEnumerator() finds no old scene to unload again: from [A, B],
    // loading root C unloads B and leaves [C].
    scenesStack.clear();
    co_await eng::WaitForEndOfFrame{};
    co_await LoadSceneEnumerator(sceneName, false);
}

}  // namespace bm
