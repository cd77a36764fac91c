#pragma once
#include <memory>
#include <string>

#include "framework/kit/StateMachine.h"
#include "platform/engine/Component.h"
#include "shell/global/GlobalStates.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

// The game shell's one global object: publishes the registry and the default scene, runs the
// global state machine and loads the game data once at start-up.
class GlobalGameStateManager : public eng::Component {
public:
    static constexpr const char* TutorialFinishedKey = "TutorialFinished";

    ProjectReferencesManager* referencesManager = nullptr;
    std::string defaultScene = "MainRoom";

    static GlobalGameStateManager* Instance();
    static ProjectReferencesManager* References();
    static const std::string& DefaultScene();
    static bm::StateMachine* StateMachine();
    static GlobalIdleState* IdleState();
    static GlobalLoadingDataState* LoadingDataState();
    static GlobalLoadingSceneState* LoadingSceneState();
    static GlobalTLSetUpState* TLSetUpState();
    static GlobalShowingVupoState* ShowingVupoState();
    static GlobalShowingTutorialState* ShowingTutorialState();
    static bool Initialized();
    static void SetInitialized(bool value);

    // The hand-over once the game data has loaded.
    static void OnLoadSuccess();

    // The loading routine, started by the loading-data state on its first entry.
    eng::Routine Loading();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Update() override;

    bool owner = false;   // false for a second manager, which removes itself
    std::unique_ptr<GlobalIdleState> idleState;
    std::unique_ptr<GlobalLoadingDataState> loadingDataState;
    std::unique_ptr<GlobalLoadingSceneState> loadingSceneState;
    std::unique_ptr<GlobalTLSetUpState> tlSetUpState;
    std::unique_ptr<GlobalShowingVupoState> showingVupoState;
    std::unique_ptr<GlobalShowingTutorialState> showingTutorialState;
    std::unique_ptr<bm::StateMachine> stateMachine;
};

}  // namespace bm
