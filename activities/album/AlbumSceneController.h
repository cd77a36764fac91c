#pragma once
#include <memory>

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "framework/ui/QuarnNavigation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "shell/navigation/SceneController.h"

namespace eng {
class Camera;
class Text;
class Transform;
}  // namespace eng

namespace bm {

struct BackgroundPattern;
class AlbumCategoryState;
class AlbumCookingState;
class AlbumGardeningState;
class AlbumGridController;
class AlbumMenuController;
class AlbumPhotoboothState;
class AlbumSceneController;
class CookingDetailView;
class GardeningDetailView;
class PhotoboothDetailView;
class QuarnDisplay;
class Rotator;

enum class AlbumCategoryStates : int { Photobooth = 0, Cooking = 1, Gardening = 2 };

// Base of the album's scene and category states.
class AlbumState : public State {
public:
    explicit AlbumState(AlbumSceneController& controller) : sceneController(&controller) {}

protected:
    AlbumSceneController* sceneController;
};

// The background switches and the category of the scene the album came from opens.
class AlbumLoadingState : public AlbumState {
public:
    using AlbumState::AlbumState;
    void Enter() override;
};

// The curtain goes, the open-album sound plays and the panels come in.
class AlbumOpeningState : public AlbumState {
public:
    using AlbumState::AlbumState;
    void Enter() override;
};

class AlbumClosingState : public AlbumState {
public:
    using AlbumState::AlbumState;
    void Enter() override;
};

// The only state that takes category changes, grid taps and back.
class AlbumIdleState : public AlbumState {
public:
    using AlbumState::AlbumState;
};

class AlbumGridLoadingState : public AlbumState {
public:
    using AlbumState::AlbumState;
};

class AlbumShowingTutorialState : public AlbumState {
public:
    using AlbumState::AlbumState;
};

class AlbumShowingPopupState : public AlbumState {
public:
    using AlbumState::AlbumState;
};

// The album's panels and title.
class AlbumUIController : public eng::Component {
public:
    AlbumGridController* gridController = nullptr;
    AlbumMenuController* menuController = nullptr;
    eng::Text* title = nullptr;
    QuarnDisplay* backButtonDisplay = nullptr;
    QuarnDisplay* photobookDetailView = nullptr;
    QuarnDisplay* cookingDetailView = nullptr;
    QuarnDisplay* gardeningDetailView = nullptr;
    QuarnDisplay* menuDisplay = nullptr;

    // The shared display durations for the back, grid, detail and menu panels.
    void SetTransitionDurations();
    // The back button and the grid.
    void ShowAll();
    // The back button, the grid and the three detail panels.
    void HideAll();
    void HideDetailViews();
};

// The menu of the three categories: its buttons' indexes are the categories.
class AlbumMenuController : public eng::Component, public IQuarnNavigationHandler {
public:
    QuarnNavigationBar* navigationBar = nullptr;
    AlbumSceneController* sceneController = nullptr;

    void OnOptionSelected(int index) override;
    // Marks the category's button as the selected one.
    void MarkSelected(int index);
    void CheckNewItems() {}

protected:
    void Start() override;
};

// The scene "Album": the posted pictures, the creations and the plants, one category at a time, as
// a paged grid with a detail view of the selected entry. The photo booth, cooking and gardening
// scenes push it; back pops it.
class AlbumSceneController : public SceneController {
public:
    static constexpr const char* SceneName = "Album";
    static constexpr const char* PhotoboothScene = "PhotoBoothActivity";
    static constexpr const char* CookingScene = "CookingActivity";

    PhotoboothDetailView* photoboothDetailView = nullptr;
    CookingDetailView* cookingDetailView = nullptr;
    GardeningDetailView* gardeningDetailView = nullptr;
    AlbumGridController* gridController = nullptr;
    AlbumUIController* albumUIController = nullptr;
    std::shared_ptr<const BackgroundPattern> backgroundData;
    eng::Transform* renderSpawnPoint = nullptr;
    Rotator* renderRotator = nullptr;
    eng::Camera* rendererCamera = nullptr;

    AlbumSceneController();
    ~AlbumSceneController() override;

    State* LoadingState() override;
    State* OpeningState() override;
    State* ClosingState() override;
    State* IdleState() override;
    State* ShowingTutorialState() override;
    State* ShowingPopupState() override;
    State* GridLoadingState() const;

    void Init() override;
    void BackButton() { TryClose(); }
    void TryClose() override;
    // 0, 1 or 2, only while idle; the category shown is loaded again.
    void ChangeCategory(int categoryState);
    // Builds the current category's grid, then opens the scene (on the first load) or goes idle.
    eng::Routine LoadGrid();

    void OnStartLevelUp() override;
    void OnEndLevelUp() override;
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override {}
    void OnOpenIAPPopup() override {}
    void OnCloseIAPPopup() override {}

    bm::StateMachine* CategoryStateMachine() { return &categoryStateMachine; }
    AlbumCategoryState* CurrentCategory() const;
    AlbumPhotoboothState* PhotoboothState() const { return photoboothState.get(); }
    AlbumCookingState* CookingState() const { return cookingState.get(); }
    AlbumGardeningState* GardeningState() const { return gardeningState.get(); }
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }
    bool IsIdle() const { return InState(idleState.get()); }

    eng::Routine Load_IEnumerator();
    eng::Routine Open_IEnumerator();
    eng::Routine Close_IEnumerator();

protected:
    void CloseSceneController() override;

private:
    std::unique_ptr<AlbumPhotoboothState> photoboothState;
    std::unique_ptr<AlbumCookingState> cookingState;
    std::unique_ptr<AlbumGardeningState> gardeningState;
    std::unique_ptr<AlbumLoadingState> loadingState;
    std::unique_ptr<AlbumOpeningState> openingState;
    std::unique_ptr<AlbumClosingState> closingState;
    std::unique_ptr<AlbumIdleState> idleState;
    std::unique_ptr<AlbumGridLoadingState> gridLoadingState;
    std::unique_ptr<AlbumShowingTutorialState> showingTutorialState;
    std::unique_ptr<AlbumShowingPopupState> showingPopupState;
    bm::StateMachine categoryStateMachine;
    State* beforeLevelUp = nullptr;
};

// Builds the album's objects from "scenes/Album".
void BuildAlbumScene();

}  // namespace bm
