#pragma once
#include <memory>
#include <string>

#include "activities/common/ActivitySceneController.h"
#include "framework/kit/State.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/navigation/SceneController.h"
#include "shell/registry/EconomyServices.h"

namespace eng {
class GameObject;
class PlayableDirector;
class Transform;
}  // namespace eng

namespace bm {

struct BackgroundPattern;
class CookingActivityDatabaseManager;
class CookingSceneController;
class CookingUIController;
class FoodCreationData;
class FoodIngredientData;
class NStoreObject;
class PartnerController;

// Base of the kitchen's states.
class CookingState : public State {
public:
    explicit CookingState(CookingSceneController& controller) : sceneController(&controller) {}

protected:
    CookingSceneController* sceneController;
};

// Switches the background, plays the music, pins the partner's hands to the table, puts the
// partner in its cooking state and builds the ingredient buttons.
class CookingLoadingState : public CookingState {
public:
    using CookingState::CookingState;
    void Enter() override;

private:
    eng::Routine Load();
};

class CookingOpeningState : public CookingState {
public:
    using CookingState::CookingState;
    void Enter() override;

private:
    eng::Routine Open();
};

// Hides the panels, shows the curtain, gives the partner its hands and tools back and lets
// navigation unload the scene.
class CookingClosingState : public CookingState {
public:
    using CookingState::CookingState;
    void Enter() override;

private:
    eng::Routine Close();
};

// The cutscene plays: the panels are away and the reveal music plays.
class CookingTimelineState : public CookingState {
public:
    using CookingState::CookingState;
    void Enter() override;
};

// The creation popup shows what was cooked.
class CookingShowingCreationState : public CookingState {
public:
    using CookingState::CookingState;
    void Enter() override;

    bool markAsNew = false;
};

// The scene "CookingActivity": two ingredients on the table, paid with the "Cooking" service (or a
// rewarded video when the player cannot pay), a cutscene in which the partner cuts, fries and plates,
// and the creation popup that pays its reward.
class CookingSceneController : public ActivitySceneController {
public:
    static constexpr const char* SceneName = "CookingActivity";
    static constexpr const char* ServiceName = "Cooking";
    static constexpr const char* CreationPopupName = "CookingCreationPopup";
    // The timeline's track that drives the main camera's rig.
    static constexpr const char* CameraBrainTrack = "CameraBrain";

    CookingUIController* uiController = nullptr;
    eng::Transform* ingredient1Point = nullptr;
    eng::Transform* ingredient2Point = nullptr;
    eng::Transform* cuttingBoardIngredient1Point = nullptr;
    eng::Transform* cuttingBoardIngredient2Point = nullptr;
    eng::Transform* creationPoint = nullptr;
    eng::GameObject* leftHandPoint = nullptr;
    eng::GameObject* rightHandPoint = nullptr;
    eng::Ref<eng::GameObject> knife;
    eng::Ref<eng::GameObject> plate;
    eng::Ref<eng::GameObject> pan;

    std::shared_ptr<FoodIngredientData> ingredient1Data;
    std::shared_ptr<FoodIngredientData> ingredient2Data;
    std::shared_ptr<FoodCreationData> creationData;
    int lastIngredientAdded = 0;

    CookingSceneController();
    ~CookingSceneController() override;

    void Init() override;
    void OnCloseRewardsPopup() override;

    State* LoadingState() override;
    State* OpeningState() override;
    State* ClosingState() override;
    State* IdleState() override;
    State* ShowingTutorialState() override;
    State* ShowingPopupState() override;
    State* TimelineState() const;
    CookingShowingCreationState* ShowingCreationState() const;

    // The buttons; the player leaves from idle only, and not while a paid cook waits for its
    // cutscene's first mark.
    bool AcceptsLeaving() const override { return IsIdle() && !CookStarted(); }
    // From the paid cook until its cutscene's first mark (or its end, when a mark is missing).
    bool CookStarted() const;
    // Pays the service for the two ingredients' creation, or offers the currency popup.
    void Cook();
    // Clears the table's creation, then puts the ingredient in a slot.
    void OnIngredientSelected(const std::shared_ptr<FoodIngredientData>& ingredient);
    // The currency popup's answer to a completed video: the cooking starts without payment.
    void OnAdSuccess(int reward, CurrencyTypes currencyType, eng::GameObject* icon);

    // The cutscene's marks.
    void PlayIntro();
    void PlayStep1();
    void PlayStep2();
    void PlayStep3();
    void PlayFinalStep();

    bool IsIdle() const;
    eng::GameObject* IngredientObject(int slot) const;
    eng::GameObject* CreationObject() const { return creationObject.Get(); }

    static CookingActivityDatabaseManager* Catalogue();
    static PartnerController* Partner();
    // What the creation popup pays when it closes.
    static int CreationReward();

    eng::Routine Load_IEnumerator();
    eng::Routine Open_IEnumerator();
    eng::Routine Close_IEnumerator();

private:
    void OpenCurrencyPopup();
    // Reports the snack, makes the creation owned, puts it on the table and plays the cutscene.
    void StartActivity();
    bool TrySlot(int slot, const std::shared_ptr<FoodIngredientData>& ingredient);
    // The tools the cutscene put in the partner's hands go back to this scene, to go with it.
    void TakeToolsBack();

    std::unique_ptr<CookingLoadingState> loadingState;
    std::unique_ptr<CookingOpeningState> openingState;
    std::unique_ptr<CookingClosingState> closingState;
    std::unique_ptr<CookingState> idleState;
    std::unique_ptr<CookingState> showingTutorialState;
    std::unique_ptr<CookingState> showingPopupState;
    std::unique_ptr<CookingTimelineState> timelineState;
    std::unique_ptr<CookingShowingCreationState> showingCreationState;
    eng::Ref<eng::GameObject> ingredient1Object;
    eng::Ref<eng::GameObject> ingredient2Object;
    eng::Ref<eng::GameObject> creationObject;
    bool cookStarted = false;
};

// Builds the kitchen's objects from "scenes/CookingActivity".
void BuildCookingScene();

}  // namespace bm
