#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "activities/inroom/ActivityUIBaseController.h"
#include "activities/inroom/ConsumableBaseButton.h"
#include "activities/inroom/ConsumableRecords.h"
#include "activities/inroom/InRoomActivityController.h"
#include "activities/inroom/WorldPlanting.h"
#include "framework/kit/State.h"
#include "framework/save/PersistentVariable.h"
#include "partner/controller/WaterCan.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class GameObject;
class Transform;
struct Template;
}  // namespace eng

namespace bm {

class TempGardeningActivityController;
class TempGardeningActivityUIController;

// Base of the planting's states.
class TempGardeningActivityState : public InRoomActivityState<TempGardeningActivityController> {
public:
    using InRoomActivityState::InRoomActivityState;
};

class TempGardeningActivityLoadingState : public TempGardeningActivityState {
public:
    using TempGardeningActivityState::TempGardeningActivityState;
    void Enter() override;
};

class TempGardeningActivityOpeningState : public TempGardeningActivityState {
public:
    using TempGardeningActivityState::TempGardeningActivityState;
    void Enter() override;
};

class TempGardeningActivityIdleState : public TempGardeningActivityState {
public:
    using TempGardeningActivityState::TempGardeningActivityState;
    void Enter() override;
};

// Waters the engaged seed until its plant has grown.
class TempGardeningActivityWateringState : public TempGardeningActivityState {
public:
    using TempGardeningActivityState::TempGardeningActivityState;
    void Enter() override;
};

class TempGardeningActivityClosingState : public TempGardeningActivityState {
public:
    using TempGardeningActivityState::TempGardeningActivityState;
    void Enter() override;
};

// The in-room planting: seeds dropped on the room's dirt patches are watered into plants, which
// are reaped for soft currency. The planted list is saved and stands again on the next visit.
class TempGardeningActivityController
    : public InRoomActivityController<TempGardeningActivityController, TempGardeningActivityUIController> {
public:
    static constexpr const char* SceneName = "PlantingActivity";
    static constexpr const char* ArrowTweenId = "GardeningArrowPointerLoop";
    static constexpr const char* UnreadableKey = "DELETEGardeningSaveData.Unreadable";
    using SeedRecord = std::shared_ptr<SeedConsumableData>;

    eng::Transform* enqueuePoint = nullptr;
    eng::Transform* arrowPointerTransform = nullptr;
    eng::ParticleSystem* puffParticleSystem = nullptr;
    std::vector<WorldInteractiveDirtPatch*> dirtPatches;
    std::shared_ptr<const eng::Template> waterCanPrefab;
    PersistentVariable<std::string> rawGardeningSaveData{"27fba3d5-503f-4dfe-a6b8-7f915cc1a2d6", "User", "DELETEGardeningSaveData"};
    GardeningSaveData gardeningSaveData;
    std::map<SeedRecord, eng::ObjectPool<WorldInteractiveSeed>> seedDictionary;
    std::vector<SeedRecord> seedAvailableList;
    int32_t selectedDirtyPatchIndex = -1;
    // Where the offered seeds and the plants they grow come from, and how many objects each
    // seed's pool is given.
    std::vector<SeedRecord> seedCatalogue;
    std::vector<std::shared_ptr<PlantData>> plantCatalogue;
    std::map<std::string, std::vector<std::string>> seedPlants;   // seed name -> the plants it may grow
    int poolSizePerSeed = 2;
    float firstWateringSeconds = 1.f;

    TempGardeningActivityController();
    ~TempGardeningActivityController() override;

    WaterCan* WaterCanInstance() const { return waterCanInstance.Get(); }
    void WaterCanInstance(WaterCan* can) { waterCanInstance = can; }
    WorldInteractiveSeed* EngagedSeedGameObject() const { return engagedSeedGameObject.Get(); }
    void EngagedSeedGameObject(WorldInteractiveSeed* seed) { engagedSeedGameObject = seed; }
    WorldInteractiveDirtPatch* SelectedPatch() const { return selectedPatch.Get(); }

    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }
    State* WateringState() const { return wateringState.get(); }

    void Init() override;

    void PlayPuff(eng::Vector3 position);
    void RefreshPointingArrow();
    void SelectNextAvailableDirtyPatch();
    void OnSelectedPatch(WorldInteractiveDirtPatch& patch);
    bool OnSelectConsumable(const std::shared_ptr<OldConsumableData>& record);
    void DequeueConsumableGameObject(const SeedRecord& seed);
    // The dropped seed is tapped: it is watered. False outside idle.
    bool Consume(WorldInteractiveSeed& seed);
    void OnReapPlant(WorldInteractivePlant& plant);
    bool IsThereAnyDirtPatchAvailable() const;
    bool CanSelectConsumable() const { return InState(idleState.get()) && IsThereAnyDirtPatchAvailable(); }
    int32_t GetPatchIndex(const WorldInteractiveDirtPatch* patch) const;
    void EnqueueSeedGameObject(WorldInteractiveSeed& seed);
    WorldInteractivePlant* CreatePlant(const std::shared_ptr<PlantData>& record, WorldInteractiveDirtPatch& patch);
    void SaveData();

    // The states' work.
    eng::Routine LoadingRoutine();
    eng::Routine OpeningRoutine();
    eng::Routine WateringRoutine();
    eng::Routine ClosingRoutine();

private:
    eng::Routine SpawnRoutine(WorldInteractiveSeed* seed);
    void ReadSaveData();
    // The saved plants stand again on their patches; entries that cannot be put back are dropped.
    void RestorePlants();
    void FillPools();
    std::shared_ptr<PlantData> PlantFor(const SeedConsumableData& seed) const;
    std::shared_ptr<PlantData> PlantById(const std::string& uniqueId) const;

    std::unique_ptr<TempGardeningActivityLoadingState> loadingState;
    std::unique_ptr<TempGardeningActivityOpeningState> openingState;
    std::unique_ptr<TempGardeningActivityClosingState> closingState;
    std::unique_ptr<TempGardeningActivityIdleState> idleState;
    std::unique_ptr<TempGardeningActivityState> showingPopupState;
    std::unique_ptr<TempGardeningActivityWateringState> wateringState;
    eng::Ref<WorldInteractiveDirtPatch> selectedPatch;
    eng::Ref<WaterCan> waterCanInstance;
    eng::Ref<WorldInteractiveSeed> engagedSeedGameObject;
    eng::Ref<WorldInteractivePlant> growingPlant;
};

// A seed's shop button.
class SeedButton : public InRoomConsumableButton<TempGardeningActivityController, SeedConsumableData> {
public:
    static constexpr const char* TemplateTypeName = "SeedButton";

    SeedButton() : InRoomConsumableButton("BuySeed") {}

    void OnButtonOnTap() override;
    void OnAdCompleted(PlacementReward reward, bool completed) override;
    void CallAdAnalytic(bool completed) override;
    void CallPurchasedAnalytic() override;
    // Drops the seed on the selected patch, or shakes when the planting refuses it.
    void SetSeedInScene();
    void RefreshMidPlanting();
};

// The planting's panels: the back button and the row of seed buttons.
class TempGardeningActivityUIController
    : public ActivityUIBaseController<TempGardeningActivityController, SeedConsumableData, SeedButton> {
public:
    std::shared_ptr<const eng::Template> seedButtonPrefab;

    void Init(TempGardeningActivityController& controller) { activityController = &controller; }
    void OnConsumeSeed(const SeedConsumableData& seed) { OnDataConsumed(seed); }
    void OnDataConsumed(const SeedConsumableData& seed) override { InvokeOnConsume(seed); }

protected:
    std::shared_ptr<const eng::Template> ButtonPrefab() const override { return seedButtonPrefab; }
};

// Lets templates name the seed button and the planting's world objects.
void RegisterGardeningInRoomTemplateTypes();

// Builds the planting's objects from "scenes/PlantingActivity".
void BuildPlantingScene();

}  // namespace bm
