#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/common/ActivitySceneController.h"
#include "framework/kit/State.h"
#include "framework/save/PersistentVariable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/items/GardeningPlantSaveData.h"
#include "shell/navigation/SceneController.h"
#include "shell/registry/EconomyServices.h"

namespace eng {
class Animator;
class GameObject;
class PlayableDirector;
class Transform;
struct Template;
}  // namespace eng

namespace bm {

struct BackgroundPattern;
class GardeningActivityDatabaseManager;
class GardeningPlantData;
class GardeningSceneController;
class GardeningUIController;
class NStoreObject;
class PartnerController;
class WaterCan;

// Base of the garden's states.
class GardeningState : public State {
public:
    explicit GardeningState(GardeningSceneController& controller) : sceneController(&controller) {}

protected:
    GardeningSceneController* sceneController;
};

// Switches the background, plays the music and the garden's sounds, and starts the load: the can
// in the partner's hand, the plot record read and the owned plants placed.
class GardeningLoadingState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
};

// The curtain goes; the plot opens empty, growing or ready, as its record says.
class GardeningOpeningState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
};

// Panels out, curtain in, the can destroyed. A growing plant keeps its pose while the curtain comes.
class GardeningClosingState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
    void LogicUpdate() override;

    bool animatePlant = false;
    float plantAnimationNormalizedTime = 0.f;
};

// The empty plot: the panels and the arrow that bobs over the plot.
class GardeningIdleState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
    void Exit() override;
};

// The seed falls, the partner waters it, the record is written, and the sprout comes up.
class GardeningPlantingState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
    void LogicUpdate() override;

    float lerpPlant = 0.f;
    bool animatePlant = false;
};

// The plant grows toward its finish, its pose following the share of the time gone, with the
// remaining time shown; at the finish it plays on to its grown pose and is ready.
class GardeningGrowingState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
    void LogicUpdate() override;
    // Paid for (or watched for): the plant is grown from now.
    void Finish();

    float lerp = 0.f;
    float totalSeconds = 0.f;
    bool isTimeFinished = false;
};

// The grown plant waits for the tap that harvests it.
class GardeningReadyState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
    void Exit() override;
};

// Counts the task, makes the plant owned, empties the plot and plays the harvest cutscene.
class GardeningHarvestTimelineState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;
};

// The plant popup shows what grew.
class GardeningShowingPlantState : public GardeningState {
public:
    using GardeningState::GardeningState;
    void Enter() override;

    bool markAsNew = false;
};

// The scene "GardeningActivity": one plot where a seed of three colours grows for longer with every
// planting, a finish-now paid with the "Gardening" service (or a rewarded video when the player
// cannot pay), a harvest that yields a random plant of the seed's colour, and the plant popup that
// pays its reward. The plot is the record "GardeningPlantData", written after every change.
class GardeningSceneController : public ActivitySceneController {
public:
    static constexpr const char* SceneName = "GardeningActivity";
    static constexpr const char* ServiceName = "Gardening";
    static constexpr const char* SeedsPopupName = "GardeningSeedsPopup";
    static constexpr const char* PlantPopupName = "GardeningPlantPopup";
    static constexpr const char* UnreadableKey = "GardeningPlantData.Unreadable";
    static constexpr int Colours = 3;

    // Growth of a planting by the number of plantings before it.
    static float GrowthSeconds(int plantingsBefore);

    PersistentVariable<std::string> rawPlantData{"e09d580b-b7b9-430d-ab8a-7f00560f82bc", "User", "GardeningPlantData"};
    GardeningPlantSaveData plantSaveData;
    std::shared_ptr<GardeningPlantData> plantData;   // the last harvest

    // Designer-set.
    std::vector<eng::Transform*> plantsSlots;
    eng::Transform* plantSpawnPoint = nullptr;
    eng::Transform* wateringTarget = nullptr;
    eng::GameObject* harvestTapObject = nullptr;
    eng::Transform* arrowInteractionTransform = nullptr;
    eng::Animator* handTapAnimator = nullptr;
    eng::Animator* gacha1Animator = nullptr;
    eng::Animator* gacha2Animator = nullptr;
    eng::Animator* gacha3Animator = nullptr;
    eng::Animator* currentGachaAnimator = nullptr;
    std::array<eng::GameObject*, Colours> gachaCopies{};   // the stand-alone growth objects of the cutscene
    eng::GameObject* gachaCopiesParent = nullptr;
    eng::Animator* seedAnimator = nullptr;
    std::array<eng::GameObject*, Colours> seeds{};
    std::array<eng::GameObject*, Colours> seedPackets{};
    std::shared_ptr<const eng::Template> waterCanPrefab;
    GardeningUIController* uiController = nullptr;

    GardeningSceneController();
    ~GardeningSceneController() override;

    void Init() override;
    void OnCloseRewardsPopup() override;

    State* LoadingState() override;
    State* OpeningState() override;
    State* ClosingState() override;
    State* IdleState() override;
    State* ShowingTutorialState() override;
    State* ShowingPopupState() override;
    GardeningPlantingState* PlantingState() const { return plantingState.get(); }
    GardeningGrowingState* GrowingState() const { return growingState.get(); }
    GardeningReadyState* ReadyState() const { return readyState.get(); }
    GardeningHarvestTimelineState* HarvestTimelineState() const { return harvestTimelineState.get(); }
    GardeningShowingPlantState* ShowingPlantState() const { return showingPlantState.get(); }

    // The buttons and taps.
    void OpenSeedsPopup();
    // Only in the empty plot: the colour's seed and growth object, then the planting.
    void Plant(int seed);
    // Only while growing: pays the service, or offers the currency popup.
    void Finish();
    // Only when ready.
    void Harvest();
    // The currency popup's answer to a completed video: the plant grows at once, unpaid.
    void OnAdSuccess(int reward, CurrencyTypes currencyType, eng::GameObject* icon);

    // The harvest cutscene's marks.
    void PlayGachaHarvestAnimation();
    void SwitchGacha();
    void ShowPlant();

    // Makes the colour's growth object current, with its stand-alone copy; other values only hide
    // the copies.
    void SetGacha(int seed);
    // The record as JSON text into the save.
    void WritePlantData();

    bool IsIdle() const { return InState(idleState.get()); }
    // Idle, growing or ready: where the player may leave.
    bool AcceptsLeaving() const override;
    // The owned plants placed in the slots, by slot.
    const std::vector<eng::Ref<eng::GameObject>>& ShownPlants() const { return shownPlants; }
    eng::GameObject* HarvestedPlantObject() const { return harvestedPlant.Get(); }
    WaterCan* Can() const;

    static GardeningActivityDatabaseManager* Catalogue();
    static PartnerController* Partner();

    eng::Routine Load_IEnumerator();
    eng::Routine Open_IEnumerator();
    eng::Routine Close_IEnumerator();
    eng::Routine Planting_IEnumerator();
    eng::Routine Growing_IEnumerator();
    eng::Routine ShowPlant_IEnumerator();

protected:
    void Update() override;

private:
    friend class GardeningHarvestTimelineState;
    friend class GardeningShowingPlantState;

    void OpenCurrencyPopup();
    eng::Routine ReadPlantData();
    eng::Routine DecorateScene();
    void HideGrowthObjects();

    std::unique_ptr<GardeningLoadingState> loadingState;
    std::unique_ptr<GardeningOpeningState> openingState;
    std::unique_ptr<GardeningClosingState> closingState;
    std::unique_ptr<GardeningIdleState> idleState;
    std::unique_ptr<GardeningState> showingTutorialState;
    std::unique_ptr<GardeningState> showingPopupState;
    std::unique_ptr<GardeningPlantingState> plantingState;
    std::unique_ptr<GardeningGrowingState> growingState;
    std::unique_ptr<GardeningReadyState> readyState;
    std::unique_ptr<GardeningHarvestTimelineState> harvestTimelineState;
    std::unique_ptr<GardeningShowingPlantState> showingPlantState;
    std::shared_ptr<GardeningPlantData> pendingHarvest;
    bool plotWritable = true;   // false while an unreadable record could not be kept aside
    eng::Ref<WaterCan> waterCan;
    eng::Ref<eng::GameObject> harvestedPlant;
    std::vector<eng::Ref<eng::GameObject>> shownPlants;
};

// Builds the garden's objects from "scenes/GardeningActivity".
void BuildGardeningScene();

}  // namespace bm
