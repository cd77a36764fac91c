#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Device.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm::app {

constexpr double kFrame = 1.0 / 30.0;   // the device's stepped frame

// The device's frames, run by a test so it can act between them.
class GameRun {
public:
    // `start`: the device clock's UTC time at the launch (the machine's clock when left out).
    explicit GameRun(const Options& options, std::optional<eng::DateTime> start = std::nullopt) {
        eng::Application::SetPersistentDataPath(options.saveDir);
        eng::Resources::SetDataRoot(options.dataDir);
        eng::Application::ClearQuit();
        eng::DeviceClock::Simulate(start.value_or(eng::DeviceClock::UtcNow()), start ? eng::TimeSpan::Zero() : eng::DeviceClock::UtcOffset());
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = kFrame});
        RegisterGameScenes();
        eng::SceneManager::LoadSceneAsync(0, eng::LoadSceneMode::Single);
    }
    ~GameRun() {
        engine->Pause(true);
        engine->Quit();
        engine.reset();
        eng::PlayerPrefs::Close();
        eng::DeviceClock::UseSystem();
    }
    bool Until(const std::function<bool()>& done, double seconds) {
        return engine->StepUntil(done, static_cast<int>(seconds / kFrame));
    }
    void For(double seconds) { engine->StepFor(seconds); }

private:
    std::unique_ptr<eng::Engine> engine;
};

// What one process of the game leaves behind in the static stores, cleared before and after a run.
inline void ResetGameProcess() {
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    NSceneManager::ResetForTests();
    NSceneController::RuntimeData::ResetForTests();
    QuarnRandom::ResetForTests();
    NarrativeAssets::ResetForTests();
    NActivityDatabase::Unload();
    NActivitiesAppearDates::ResetForTests();
    NActivityExclusionsManager::ResetForTests();
}

// The scene on top, when its controller is idle and navigation has settled.
inline std::string IdleScene() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    SceneNavigationManager* nav = refs != nullptr ? refs->SceneNavigation() : nullptr;
    if (nav == nullptr || nav->busy || nav->scenesStack.empty()) return {};
    SceneController* top = nav->scenesStack.back().controller.Get();
    if (top == nullptr || top->StateMachine()->CurrentState() != top->IdleState()) return {};
    return nav->scenesStack.back().sceneName;
}

// Presses the active button of the object with that name, as a finger would.
inline bool Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    eng::Button* button = object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<eng::Button>() : nullptr;
    return button != nullptr && button->Press();
}

}  // namespace bm::app
