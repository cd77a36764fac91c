#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/kit/StateMachine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"
#include "shell/navigation/SceneController.h"

namespace eng {
class CanvasScaler;
class GameObject;
class RectTransform;
class ThirdPersonFollow;
}  // namespace eng

namespace bm {

struct BackgroundPattern;
class PartnerController;
class PhotoboothPicture;
class PhotoboothActivityDatabaseManager;
class PhotoboothGridController;
class PhotoboothSceneController;
class PhotoboothUIController;
class ChangeStageState;
class PoseTLState;
class ExpressionTLState;
class CameraModeState;

// Base of every scene state and activity state of the photo booth.
class PhotoboothState : public State {
public:
    explicit PhotoboothState(PhotoboothSceneController& controller) : sceneController(&controller) {}

protected:
    PhotoboothSceneController* sceneController;
};

// Switches the world background, starts the activity music, poses the partner, shows the first
// stage, pose and expression of the catalogue and opens the stage tab.
class PhotoboothLoadingState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
    void Enter() override;

private:
    eng::Routine Load();
};

// Hides the curtain, then shows the panels and makes the scene idle.
class PhotoboothOpeningState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
    void Enter() override;

private:
    eng::Routine Open();
};

// Hides the panels, shows the curtain, unloads the stage and lets navigation unload the scene.
class PhotoboothClosingState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
    void Enter() override;

private:
    eng::Routine Close();
};

// These mark what the scene is doing; they have no behaviour of their own.
class PhotoboothIdleState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
};
class PhotoboothShowingTutorialState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
};
class PhotoboothShowingPopupState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
};
class PhotoboothStageLoadingState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;
};

// The shot: the interface hides, the picture area of the screen is read at the end of the frame
// into a picture of what the partner shows, the screen flashes, and the picture goes to the posting
// popup. Closing that popup makes the scene idle again.
class PhotoboothTakingPictureState : public PhotoboothState {
public:
    static constexpr const char* PostingPopupName = "PhotoboothVupoPopup";

    using PhotoboothState::PhotoboothState;
    void Enter() override;
    void Exit() override;

    // The posting popup's open and close callbacks.
    void OnOpenVupo();
    void OnCloseVupo();
    // The picture area as the screen shows it now (call at the end of a frame); nothing when the
    // area has no size on the screen.
    std::optional<eng::Texture> GetRTPixels() const;
    // Sends the took-picture event and shows the picture in the posting popup; false when the popup
    // cannot be had.
    bool OpenPopupWithPicture(std::shared_ptr<PhotoboothPicture> picture);
    // The posting popup holds the picture: it is open, or about to open.
    bool HandedOver() const { return handedOver; }

private:
    eng::Routine TakePicture();
    // When the shot cannot go on, the scene goes back to idle, its panels and camera with it.
    void GiveUp(const std::string& why);

    eng::RoutineHandle routine;
    bool handedOver = false;
};

// The scene "PhotoBoothActivity": a scene state machine (what the scene does) and an activity state
// machine (which of the stage, pose, expression and camera tabs is open). Player requests are taken
// only while the scene is idle.
class PhotoboothSceneController : public SceneController {
public:
    static constexpr const char* SceneName = "PhotoBoothActivity";
    static constexpr const char* MainRoomScene = "MainRoom";
    static constexpr const char* DressUpScene = "DressUp";
    static constexpr const char* AlbumScene = "Album";

    PhotoboothSceneController();
    ~PhotoboothSceneController() override;

    PhotoboothGridController* gridController = nullptr;
    PhotoboothUIController* uiController = nullptr;
    float minVerticalRotation = -10.f;
    float maxVerticalRotation = 30.f;
    float minCameraDistance = 1.f;
    float maxCameraDistance = 6.f;
    float minPanX = -1.f;
    float maxPanX = 1.f;
    float minPanY = 1.f;
    float maxPanY = 1.f;
    eng::Ref<eng::GameObject> moveVirtualCamera;
    eng::Ref<eng::GameObject> moveCameraPivot;
    eng::RectTransform* pictureArea = nullptr;
    eng::CanvasScaler* canvasScaler = nullptr;
    std::shared_ptr<const BackgroundPattern> backgroundData;
    eng::Vector3 cameraShoulderOffsetBase{0.f, 1.f, 0.f};
    eng::Vector3 cameraShoulderSideOffset;

    // Called by scene navigation once the scene is loaded.
    void Init() override;
    void TryClose() override;
    void OnStartLevelUp() override;
    void OnEndLevelUp() override;
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override;
    void OnOpenIAPPopup() override {}
    void OnCloseIAPPopup() override {}

    State* LoadingState() override;
    State* OpeningState() override;
    State* ClosingState() override;
    State* IdleState() override;
    State* ShowingTutorialState() override;
    State* ShowingPopupState() override;
    PhotoboothTakingPictureState* TakingPictureState() const;
    State* StageLoadingState() const;

    // The buttons.
    void GoMainRoom() { TryClose(); }
    void GoDressUp();
    void OpenAlbum();
    void ChangeToTakingPhoto();
    // 0 stage, 1 pose, 2 expression, 3 camera; anything else does nothing.
    void ChangeActivityState(int code);

    // Rebuilds the grid, then opens the scene (while loading) or makes it idle.
    eng::Routine LoadGrid();

    bool IsIdle() const { return InState(idleState.get()); }
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }
    bm::StateMachine* ActivityStateMachine() { return &activityStateMachine; }
    ChangeStageState* StageState() const { return changeStageState.get(); }
    PoseTLState* PoseState() const { return poseTLState.get(); }
    ExpressionTLState* ExpressionState() const { return expressionTLState.get(); }
    CameraModeState* CameraState() const { return cameraModeState.get(); }
    eng::ThirdPersonFollow* Lensrig3rdPersonFollow() const { return lensrig3rdPersonFollow; }
    PhotoboothUIController* UIController() const { return uiController; }
    PhotoboothGridController* GridController() const { return gridController; }

    // Starts a tab's item loading, stopping one still running so that two rebuilds never overlap.
    void StartItemsLoading(eng::Routine loading);

    static PhotoboothActivityDatabaseManager* Catalogue();
    static PartnerController* Partner();

    // The states' routines.
    eng::Routine Load_IEnumerator();
    eng::Routine Open_IEnumerator();
    eng::Routine Close_IEnumerator();

protected:
    void CloseSceneController() override;

private:
    void Update() override;
    void MoveCameraPivot(float dt);
    eng::Routine OpenAlbumAfterRewards();

    std::unique_ptr<PhotoboothLoadingState> loadingState;
    std::unique_ptr<PhotoboothOpeningState> openingState;
    std::unique_ptr<PhotoboothClosingState> closingState;
    std::unique_ptr<PhotoboothIdleState> idleState;
    std::unique_ptr<PhotoboothShowingTutorialState> showingTutorialState;
    std::unique_ptr<PhotoboothShowingPopupState> showingPopupState;
    std::unique_ptr<PhotoboothTakingPictureState> takingPictureState;
    std::unique_ptr<PhotoboothStageLoadingState> stageLoadingState;
    std::unique_ptr<ChangeStageState> changeStageState;
    std::unique_ptr<PoseTLState> poseTLState;
    std::unique_ptr<ExpressionTLState> expressionTLState;
    std::unique_ptr<CameraModeState> cameraModeState;
    bm::StateMachine activityStateMachine;
    eng::ThirdPersonFollow* lensrig3rdPersonFollow = nullptr;
    eng::RoutineHandle itemsLoading;
};

// Builds the photo booth's objects from "scenes/PhotoBoothActivity".
void BuildPhotoboothScene();
// Registers every stage scene of "scenes/PhotoboothStages" under its stage's asset name.
void RegisterPhotoboothStageScenes();

}  // namespace bm
