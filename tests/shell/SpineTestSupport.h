#pragma once
#include <string>
#include <vector>

#include "framework/events/GameEvent.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "tests/services/ServicesTestSupport.h"

namespace bm::test {

// A scene controller that counts what the navigation and the back key ask of it.
class CountingSceneController : public ExampleSceneController {
public:
    int inits = 0;
    int backKeys = 0;
    void Init() override {
        ++inits;
        ExampleSceneController::Init();
    }
    void TryClose() override { ++backKeys; }
};

// The main scene's global objects as the game shell needs them: the registry with its scene
// navigation, curtain (1000 units high), sound cues and item hub, and the global manager, on top
// of the root service object. Scenes "A", "B", "C", "MainRoom" carry a counting controller;
// "Bare" has none.
class SpineWorld : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        for (const char* name : {"A", "B", "C", "MainRoom"})
            eng::SceneManager::RegisterScene(name, -1, [](eng::Scene&) {
                eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
            });
        eng::SceneManager::RegisterScene("Bare", -1, [](eng::Scene&) { eng::GameObject::Create("Nothing"); });
        MakeRoot();
    }

    // The global objects; with `start`, one frame runs their first step.
    void MakeGlobals(bool start = true) {
        eng::GameObject* main = eng::GameObject::Create("Global");
        refs = main->AddComponent<ProjectReferencesManager>();
        navigation = eng::GameObject::Create("Navigation", main)->AddComponent<SceneNavigationManager>();
        eng::GameObject* curtainObject = eng::GameObject::Create("Curtain", main);
        auto* rect = curtainObject->AddComponent<eng::RectTransform>();
        rect->sizeDelta = {500.f, 1000.f};
        rect->anchoredPosition = {0.f, 0.f};
        curtainObject->AddComponent<eng::CanvasGroup>();
        curtain = curtainObject->AddComponent<TransitionBackground>();
        curtain->showDuration = 0.5f;
        curtain->hideDuration = 0.5f;
        cues = eng::GameObject::Create("Cues", main)->AddComponent<ProjectAudioManager>();
        databases = eng::GameObject::Create("Databases", main)->AddComponent<ItemDatabaseManager>();
        refs->sceneNavigationManager = navigation;
        refs->transitionBackgroundManager = curtain;
        refs->projectAudioManager = cues;
        refs->databasesManager = databases;
        refs->onGameDataLoadedGameEvent = &dataLoaded;
        global = main->AddComponent<GlobalGameStateManager>();
        global->referencesManager = refs;
        if (start) engine->Step();
    }

    bool Settle(int maxFrames = 200) {
        return engine->StepUntil([this] { return !navigation->busy; }, maxFrames);
    }
    CountingSceneController* Top() const {
        if (navigation->scenesStack.empty()) return nullptr;
        return dynamic_cast<CountingSceneController*>(navigation->scenesStack.back().controller.Get());
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const auto& e : navigation->scenesStack) names.push_back(e.sceneName);
        return names;
    }

    GameEvent dataLoaded;
    ProjectReferencesManager* refs = nullptr;
    SceneNavigationManager* navigation = nullptr;
    TransitionBackground* curtain = nullptr;
    ProjectAudioManager* cues = nullptr;
    ItemDatabaseManager* databases = nullptr;
    GlobalGameStateManager* global = nullptr;
};

}  // namespace bm::test
