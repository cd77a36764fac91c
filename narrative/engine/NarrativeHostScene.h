#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/kit/State.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/navigation/SceneController.h"

namespace bm {

class NGameManager;
class NarrativeHostSceneController;
class QuarnDisplay;

class NarrativeHostState : public State {
public:
    explicit NarrativeHostState(NarrativeHostSceneController& controller) : sceneController(&controller) {}

protected:
    NarrativeHostSceneController* sceneController;
};

class NarrativeHostLoadingState : public NarrativeHostState {
public:
    using NarrativeHostState::NarrativeHostState;
    void Enter() override;
};

class NarrativeHostOpeningState : public NarrativeHostState {
public:
    using NarrativeHostState::NarrativeHostState;
    void Enter() override;
};

class NarrativeHostClosingState : public NarrativeHostState {
public:
    using NarrativeHostState::NarrativeHostState;
    void Enter() override;
};

// Takes the player's choice of narrative scene and, once a second, reloads the one shown when the
// hour's selection has run out.
class NarrativeHostIdleState : public NarrativeHostState {
public:
    using NarrativeHostState::NarrativeHostState;
    void Enter() override;
    void Exit() override;

private:
    eng::RoutineHandle reloadCheck;
};

class NarrativeHostShowingTutorialState : public NarrativeHostState {
public:
    using NarrativeHostState::NarrativeHostState;
};

class NarrativeHostShowingPopupState : public NarrativeHostState {
public:
    using NarrativeHostState::NarrativeHostState;
};

// The game scene that hosts the narrative scenes: its narrative entry (`NGameManager`) fills the
// registry when the scene is built, a button per listed narrative scene loads that scene by id, and
// the back button returns to the main room. The partner stays out of sight while it is open.
class NarrativeHostSceneController : public SceneController {
public:
    static constexpr const char* SceneName = "NarrativeScene";
    static constexpr const char* SceneData = "scenes/NarrativeScene";
    static constexpr const char* SceneButtonPrefix = "NarrativeSceneButton_";
    static constexpr const char* BackButtonName = "NarrativeBackButton";

    eng::Ref<NGameManager> gameManager;
    eng::Ref<QuarnDisplay> controlsDisplay;   // the scene buttons and the back button
    std::vector<int> sceneIds;                 // the narrative scenes offered, one button each
    // The dialogs and characters the activities' flowcharts speak through, from the narrative assets.
    std::string sayDialogKey = "_DefaultSay_";
    std::string menuDialogKey = "_DefaultMenu_";
    std::vector<std::string> characterKeys;
    float reloadCheckSeconds = 1.f;

    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingTutorialState() override { return showingTutorialState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }

    void Init() override;
    void OnStartLevelUp() override;
    void OnEndLevelUp() override;
    void OnOpenRewardsPopup() override;
    void OnCloseRewardsPopup() override;
    void TryClose() override;

    // A scene button: loads the narrative scene while the scene is idle; false when it was not asked.
    bool LoadScene(int sceneId);
    void BackButton() { TryClose(); }

    eng::Routine Load_IEnumerator();
    eng::Routine Open_IEnumerator();
    eng::Routine Close_IEnumerator();
    eng::Routine ReloadCheck_IEnumerator();

protected:
    void CloseSceneController() override;

private:
    void ShowControls(bool show);
    struct CameraState {
        eng::Vector3 position;
        eng::Quaternion rotation;
        float fieldOfView = 60.f;
        bool kept = false;
    } cameraBefore;   // the game camera's set-up when the scene opened
    std::unique_ptr<NarrativeHostLoadingState> loadingState;
    std::unique_ptr<NarrativeHostOpeningState> openingState;
    std::unique_ptr<NarrativeHostClosingState> closingState;
    std::unique_ptr<NarrativeHostIdleState> idleState;
    std::unique_ptr<NarrativeHostShowingTutorialState> showingTutorialState;
    std::unique_ptr<NarrativeHostShowingPopupState> showingPopupState;
};

// Builds the hosting scene's objects from "scenes/NarrativeScene".
void BuildNarrativeHostScene();

}  // namespace bm
