#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "activities/inroom/ActivityUIBaseController.h"
#include "activities/inroom/ConsumableBaseButton.h"
#include "activities/inroom/ConsumableRecords.h"
#include "activities/inroom/InRoomActivityController.h"
#include "framework/kit/State.h"
#include "platform/core/Subscription.h"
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

class EatingActivityDatabaseManager;
class TempEatingActivityController;
class TempEatingActivityUIController;
class WorldInteractiveFoodConsumable;

// Base of the feeding's states.
class TempEatingActivityState : public InRoomActivityState<TempEatingActivityController> {
public:
    using InRoomActivityState::InRoomActivityState;
};

class TempEatingActivityLoadingState : public TempEatingActivityState {
public:
    using TempEatingActivityState::TempEatingActivityState;
    void Enter() override;
};

class TempEatingActivityOpeningState : public TempEatingActivityState {
public:
    using TempEatingActivityState::TempEatingActivityState;
    void Enter() override;
};

class TempEatingActivityIdleState : public TempEatingActivityState {
public:
    using TempEatingActivityState::TempEatingActivityState;
    void Enter() override;
};

// Spends the food, hands it to the partner and hides the panels while it is eaten.
class TempEatingActivityEatingState : public TempEatingActivityState {
public:
    using TempEatingActivityState::TempEatingActivityState;
    void Enter() override;
    void Exit() override;
};

// Pays the meal once the partner celebrates.
class TempEatingActivityShowingRewardState : public TempEatingActivityState {
public:
    using TempEatingActivityState::TempEatingActivityState;
    void Enter() override;
};

class TempEatingActivityClosingState : public TempEatingActivityState {
public:
    using TempEatingActivityState::TempEatingActivityState;
    void Enter() override;
};

// The in-room feeding: a row of food buttons; a chosen food waits in the room until tapped, then
// the partner eats it and the meal pays soft currency and experience.
class TempEatingActivityController : public InRoomActivityController<TempEatingActivityController, TempEatingActivityUIController> {
public:
    static constexpr const char* SceneName = "EatingActivity";
    using FoodRecord = std::shared_ptr<FoodConsumableData>;

    eng::ParticleSystem* spawnParticleSystem = nullptr;
    eng::ParticleSystem* availableConsumableParticleSystem = nullptr;
    eng::GameObject* leftHandPoint = nullptr;
    eng::GameObject* rightHandPoint = nullptr;
    eng::Transform* dequeuePoint = nullptr;
    eng::Transform* enqueuePoint = nullptr;
    std::map<FoodRecord, eng::ObjectPool<WorldInteractiveFoodConsumable>> foodDictionary;
    std::vector<FoodRecord> foodAvailableList;
    // Where the offered foods come from, and how many objects each one's pool is given.
    EatingActivityDatabaseManager* catalogue = nullptr;
    int poolSizePerFood = 2;

    TempEatingActivityController();
    ~TempEatingActivityController() override;

    WorldInteractiveFoodConsumable* SelectedFood() const { return selectedFoodGameObject.Get(); }
    WorldInteractiveFoodConsumable* EngagedFood() const { return engagedFoodGameObject.Get(); }

    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }
    State* EatingState() const { return eatingState.get(); }
    State* ShowingRewardState() const { return showingRewardState.get(); }

    void Init() override;

    // The partner's eating celebration begins and ends.
    void OnStartPartnerCelebrate();
    void OnStopPartnerCelebrate();
    bool CanSelectConsumable() const { return InState(idleState.get()); }
    void OnSelectConsumable(const std::shared_ptr<OldConsumableData>& record);
    // The chosen food is tapped: the partner eats it. False outside idle or with no food chosen.
    bool Consume();
    void EnqueueFoodGameObject(WorldInteractiveFoodConsumable& food);
    void DequeueFoodGameObject(const FoodRecord& record);

    // The states' work.
    eng::Routine LoadingRoutine();
    eng::Routine OpeningRoutine();
    eng::Routine RewardRoutine();
    eng::Routine ClosingRoutine();
    void StartEatingEngagedFood();
    void ForgetEngagedFood() { engagedFoodGameObject.Reset(); }

private:
    // Each offered food gets its pool of objects made from its template.
    void FillPools();
    void ListenToCelebrations();

    std::unique_ptr<TempEatingActivityLoadingState> loadingState;
    std::unique_ptr<TempEatingActivityOpeningState> openingState;
    std::unique_ptr<TempEatingActivityClosingState> closingState;
    std::unique_ptr<TempEatingActivityIdleState> idleState;
    std::unique_ptr<TempEatingActivityState> showingPopupState;
    std::unique_ptr<TempEatingActivityEatingState> eatingState;
    std::unique_ptr<TempEatingActivityShowingRewardState> showingRewardState;
    eng::Ref<WorldInteractiveFoodConsumable> selectedFoodGameObject;
    eng::Ref<WorldInteractiveFoodConsumable> engagedFoodGameObject;
    std::vector<eng::Subscription> celebrationSubscriptions;
    // Meals eaten whose coins are not paid yet; the scene pays them when it closes first.
    int mealsOwed = 0;
    bool leaving = false;
    void PayMeal();
};

// A food's shop button.
class FoodButton : public InRoomConsumableButton<TempEatingActivityController, FoodConsumableData> {
public:
    static constexpr const char* TemplateTypeName = "FoodButton";

    FoodButton() : InRoomConsumableButton("BuyFood") {}

    void OnButtonOnTap() override;
    void OnAdCompleted(PlacementReward reward, bool completed) override;
    void CallAdAnalytic(bool completed) override;
    void CallPurchasedAnalytic() override;
};

// The feeding's panels: the back button and the row of food buttons.
class TempEatingActivityUIController
    : public ActivityUIBaseController<TempEatingActivityController, FoodConsumableData, FoodButton> {
public:
    std::shared_ptr<const eng::Template> foodButtonPrefab;

    void Init(TempEatingActivityController& controller) { activityController = &controller; }
    void OnConsumeFood(const FoodConsumableData& food) { OnDataConsumed(food); }
    void OnDataConsumed(const FoodConsumableData& food) override { InvokeOnConsume(food); }

protected:
    std::shared_ptr<const eng::Template> ButtonPrefab() const override { return foodButtonPrefab; }
};

// Lets templates name the food button; the food objects' types come with it.
void RegisterEatingTemplateTypes();

// Builds the feeding's objects from "scenes/EatingActivity".
void BuildEatingScene();

}  // namespace bm
