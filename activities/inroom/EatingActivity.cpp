/*
 * Runs the in-room feeding as a state machine whose states start the controller's work. Loading
 * fills a pool of objects for each food, opening leads to idle, and choosing a food takes an
 * object from its pool into the room. Consuming it enters eating, which spends the item and stores
 * the coins owed; the partner's celebration events then lead to the reward state and back to idle.
 * The selected and engaged references follow the object on this path, and mealsOwed counts the
 * meals that the reward routine or the closing routine still has to pay.
 */
#include "activities/inroom/EatingActivity.h"

#include <string>

#include "activities/common/ActivityScene.h"
#include "activities/common/OwedActivityRewards.h"
#include "activities/inroom/ConsumablePools.h"
#include "activities/inroom/EatingActivityDatabaseManager.h"
#include "activities/inroom/InRoomScene.h"
#include "activities/inroom/WorldInteractiveFoodConsumable.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/quests/Quest.h"
#include "economy/trading/NStoreObject.h"
#include "framework/events/GameEvent.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "partner/scene/AnimationEventRelays.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/widgets/JuiceEffects.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

using activityscene::Cues;
using inroomscene::Analytics;
using inroomscene::Partner;

constexpr const char* kLogTag = "<color=orange>[FOOD ACTIVITY CONTROLLER]</color> ";

void StopParticles(eng::ParticleSystem* particles) {
    if (particles != nullptr) particles->Stop();
}

void MissingQueueLog(const std::string& name) {
    eng::Log::Error(std::string(kLogTag) + "<color=red>Dictionary no contains a key for: </color>[" + name + "]");
}

}  // namespace

// ---- States ----------------------------------------------------------------------------------

void TempEatingActivityLoadingState::Enter() {
    controller->StartRoutine(controller->LoadingRoutine());
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
}

void TempEatingActivityOpeningState::Enter() { controller->StartRoutine(controller->OpeningRoutine()); }

void TempEatingActivityIdleState::Enter() {
    // Eating hides the panels, so a direct return from it shows them again. After the reward state
    // this is skipped, because the reward routine brings the UI back itself.
    if (controller->StateMachine()->PreviousState() == controller->EatingState()) controller->ShowPanels();
    if (controller->SelectedFood() != nullptr && controller->availableConsumableParticleSystem != nullptr)
        controller->availableConsumableParticleSystem->Play();
}

void TempEatingActivityEatingState::Enter() { controller->StartEatingEngagedFood(); }
// Only the reference is cleared; the object is not put back in its pool here.
void TempEatingActivityEatingState::Exit() { controller->ForgetEngagedFood(); }

void TempEatingActivityShowingRewardState::Enter() { controller->StartRoutine(controller->RewardRoutine()); }

void TempEatingActivityClosingState::Enter() { controller->StartRoutine(controller->ClosingRoutine()); }

// ---- Controller ------------------------------------------------------------------------------

TempEatingActivityController::TempEatingActivityController() = default;
// Defined here, where the pooled food type is complete; the header only declares it.
TempEatingActivityController::~TempEatingActivityController() = default;

// The states must exist before the change at the end, since the loading routine goes on to the
// opening state and the celebration handlers compare against the eating and reward states.
void TempEatingActivityController::Init() {
    stateMachine = bm::StateMachine();
    loadingState = std::make_unique<TempEatingActivityLoadingState>(*this);
    openingState = std::make_unique<TempEatingActivityOpeningState>(*this);
    closingState = std::make_unique<TempEatingActivityClosingState>(*this);
    idleState = std::make_unique<TempEatingActivityIdleState>(*this);
    showingPopupState = std::make_unique<TempEatingActivityState>(*this);
    eatingState = std::make_unique<TempEatingActivityEatingState>(*this);
    showingRewardState = std::make_unique<TempEatingActivityShowingRewardState>(*this);
    ListenToCelebrations();
    stateMachine.ChangeState(*loadingState);
}

void TempEatingActivityController::ListenToCelebrations() {
    // Starting from an empty list keeps a repeated call from piling up subscriptions.
    celebrationSubscriptions.clear();
    PartnerController* partner = Partner();
    auto* relay = partner != nullptr ? partner->gameObject()->GetComponentInChildren<EatingAnimationEvents>(true) : nullptr;
    if (relay == nullptr) {
        eng::Log::Warning("The partner has no eating animation events; the feeding hears no celebration");
        return;
    }
    // The handlers test this reference before using it, so an event raised after the controller is
    // gone does nothing.
    const eng::Ref<TempEatingActivityController> self(this);
    if (relay->startCelebrateGameEvent != nullptr)
        celebrationSubscriptions.push_back(relay->startCelebrateGameEvent->Subscribe([self] {
            if (self) self->OnStartPartnerCelebrate();
        }));
    if (relay->endCelebrateGameEvent != nullptr)
        celebrationSubscriptions.push_back(relay->endCelebrateGameEvent->Subscribe([self] {
            if (self) self->OnStopPartnerCelebrate();
        }));
}

// Acts only while the effective state is eating, so a celebration heard at another time, or heard
// twice, starts no second reward.
void TempEatingActivityController::OnStartPartnerCelebrate() {
    if (eatingState && levelUpPause.Effective(stateMachine) == eatingState.get()) ChangeTo(*showingRewardState);
}

void TempEatingActivityController::OnStopPartnerCelebrate() {
    if (showingRewardState && levelUpPause.Effective(stateMachine) == showingRewardState.get()) ChangeTo(*idleState);
}

void TempEatingActivityController::OnSelectConsumable(const std::shared_ptr<OldConsumableData>& record) {
    if (!record) return;
    // Outside idle the effect waits, because entering idle plays it when a food is selected. A
    // rewarded video that ends in another state can lead here.
    if (InState(idleState.get()) && availableConsumableParticleSystem != nullptr) availableConsumableParticleSystem->Play();
    // The food shown so far returns to its pool before the new one is taken, so choosing the same
    // food again can reuse that object. Nothing needs refunding, as an item is spent only when
    // eating starts. This happens before the checks below, so a record that fails them leaves no
    // food selected.
    if (WorldInteractiveFoodConsumable* selected = selectedFoodGameObject.Get()) {
        EnqueueFoodGameObject(*selected);
        selectedFoodGameObject.Reset();
    }
    const FoodRecord food = std::dynamic_pointer_cast<FoodConsumableData>(record);
    if (!food) {
        eng::Log::Error(std::string(kLogTag) + "[" + record->name + "]<color=red> is not type FoodConsumableData</color>");
        return;
    }
    // Foods whose template was missing or made no usable object have no pool and stop here.
    if (!foodDictionary.contains(food)) {
        MissingQueueLog(food->name);
        return;
    }
    DequeueFoodGameObject(food);
}

// Takes one object out of the food's pool and makes it the selected one. It stays out until
// another choice puts it back or Consume hands it on as the engaged food.
void TempEatingActivityController::DequeueFoodGameObject(const FoodRecord& record) {
    const auto it = foodDictionary.find(record);
    WorldInteractiveFoodConsumable* food = it != foodDictionary.end() ? it->second.Take() : nullptr;
    if (food == nullptr) {
        // Every object of the food is out: nothing to show, and nothing is spent.
        eng::Log::Error(std::string(kLogTag) + "<color=red>No object of </color>[" + (record ? record->name : std::string()) +
                        "]<color=red> is left to choose</color>");
        return;
    }
    selectedFoodGameObject = food;
    if (dequeuePoint != nullptr) food->Attach(*dequeuePoint);
    food->OnSpawn();
    if (spawnParticleSystem != nullptr) spawnParticleSystem->Play();
    if (PartnerController* partner = Partner()) partner->FocusFood(food);
}

// Serves both to fill the pools during loading and to take back a food that was shown but not
// eaten. The object's own record picks the pool, so the object must have been given its record,
// and the pool its entry, before this call. An object without a matching pool is logged and left
// where it is.
void TempEatingActivityController::EnqueueFoodGameObject(WorldInteractiveFoodConsumable& food) {
    const auto it = foodDictionary.find(food.Data());
    if (it == foodDictionary.end()) {
        MissingQueueLog(food.Data() ? food.Data()->name : food.gameObject()->name);
        return;
    }
    it->second.Put(food);
    if (enqueuePoint != nullptr) food.Attach(*enqueuePoint);
}

bool TempEatingActivityController::Consume() {
    WorldInteractiveFoodConsumable* selected = selectedFoodGameObject.Get();
    if (!InState(idleState.get()) || selected == nullptr) return false;
    if (!foodDictionary.contains(selected->Data())) {
        MissingQueueLog(selected->Data() ? selected->Data()->name : selected->gameObject()->name);
        return false;
    }
    // The reference moves before the state changes, because entering eating reads the engaged
    // food. With the selection cleared, a second tap finds nothing to consume and gets false.
    engagedFoodGameObject = selected;
    selectedFoodGameObject.Reset();
    stateMachine.ChangeState(*eatingState);
    return true;
}

void TempEatingActivityController::StartEatingEngagedFood() {
    StopParticles(availableConsumableParticleSystem);
    WorldInteractiveFoodConsumable* food = engagedFoodGameObject.Get();
    // If the object has gone or carries no record, nothing is spent or owed, but the partner still
    // starts eating and the panels still hide.
    if (food != nullptr && food->Data()) {
        // The meal and the coins it is owed are stored in the same write.
        food->Data()->SpendItemFromInventory(1);
        // The stored debt and the counter rise together, so each later settlement answers one debt
        // made here.
        OwedActivityRewards::Owe(OwedActivityRewards::Feeding, currencyReward);
        ++mealsOwed;
        if (uiController != nullptr) uiController->OnConsumeFood(*food->Data());
    }
    if (PartnerController* partner = Partner()) partner->StartEating();
    HidePanels();
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::Eat1Snack);
}

void TempEatingActivityController::FillPools() {
    if (catalogue == nullptr) return;
    // Without an enqueue point the pooled objects are placed under the controller's own object.
    eng::GameObject& parent = enqueuePoint != nullptr ? *enqueuePoint->gameObject() : *gameObject();
    const auto offered = FillConsumablePools(catalogue->Foods(), foodDictionary, poolSizePerFood, parent, *this,
                                             [this](WorldInteractiveFoodConsumable& food) { EnqueueFoodGameObject(food); }, kLogTag);
    // The foods are appended in catalogue order, which is why loading empties the list first. With
    // the default pool size of 2, five usable foods give five entries and up to ten objects.
    foodAvailableList.insert(foodAvailableList.end(), offered.begin(), offered.end());
}

// The order matters: old pools are dropped before the catalogue loads, the pools are filled only
// once its foods are there, and the buttons are built from the list that filling leaves behind.
// The opening state comes last, when all of this is in place.
eng::Routine TempEatingActivityController::LoadingRoutine() {
    StopParticles(spawnParticleSystem);
    StopParticles(availableConsumableParticleSystem);
    foodAvailableList.clear();
    foodDictionary.clear();
    co_await eng::NextFrame{};
    if (catalogue != nullptr) co_await catalogue->StartRoutine(catalogue->LoadDataEnumerator());
    FillPools();
    SwitchBackground();
    if (PartnerController* partner = Partner()) {
        partner->OnEnterOldEatingActivity();
        if (partner->ArmsController() != nullptr) {
            partner->ArmsController()->PinLeftHand(leftHandPoint);
            partner->ArmsController()->PinRightHand(rightHandPoint);
        }
    }
    ReloadButtons(foodAvailableList);
    stateMachine.ChangeState(*openingState);
}

eng::Routine TempEatingActivityController::OpeningRoutine() { co_await OpenToIdle(); }

eng::Routine TempEatingActivityController::RewardRoutine() {
    // Runs to its end whatever the state does meanwhile.
    co_await eng::WaitForSeconds{2.f};
    if (uiController != nullptr) {
        uiController->ShowGlobalUI();
        uiController->ShowUI();
        // Waiting out the show time lets the UI appear before the coins and experience are given.
        co_await eng::WaitForSeconds{uiController->ShowUIDuration()};
    }
    // A closing scene has paid the meal already.
    if (leaving) co_return;
    PayMeal();
    if (experienceBooster != nullptr) experienceBooster->Boost();
}

// Pays one meal per call, with the coins starting from the experience booster if there is one and
// from the controller otherwise. The count check keeps settlements matched to debts, so a meal
// that stored no debt settles none.
void TempEatingActivityController::PayMeal() {
    const eng::Vector3 from = experienceBooster != nullptr ? experienceBooster->transform().position() : transform().position();
    if (CurrencyManager* currencies = CurrencyManager::Registered()) currencies->AddSoftCurrencyFromWorld(from, currencyReward);
    if (mealsOwed > 0) {
        --mealsOwed;
        OwedActivityRewards::Settle(OwedActivityRewards::Feeding);
    }
}

eng::Routine TempEatingActivityController::ClosingRoutine() {
    // Set before the first wait, so a reward routine that is still waiting sees it and ends
    // without paying again. The loop then pays what is left: each call lowers the count by one, so
    // two unpaid meals take two calls.
    leaving = true;
    while (mealsOwed > 0) PayMeal();
    co_await ReleaseHandsAndHidePanels();
    FinishClosing();
}

// ---- Food button -----------------------------------------------------------------------------

void FoodButton::OnButtonOnTap() {
    ProjectAudioManager* cues = ProjectAudioManager::Registered();
    if (activityController == nullptr || !activityController->CanSelectConsumable() || !data) {
        if (cues != nullptr) cues->PlayWrongAction();
        return;
    }
    // An owned food is only chosen here; its unit is spent when the partner starts eating it, so
    // the player can still switch to another food for free.
    if (amount > 0) {
        if (cues != nullptr) cues->PlayPurchaseConsumable();
        activityController->OnSelectConsumable(data);
        return;
    }
    // Nothing is chosen yet for an ad food; OnAdCompleted does that once the video has been
    // watched to the end.
    if (data->UsesAds()) {
        ShowRewardedVideo();
        return;
    }
    // The last way to get the food is the store, and only a successful purchase chooses it and
    // sends the purchase event.
    if (data->TryBuyingItemFromStore(store.get())) {
        if (cues != nullptr) cues->PlayPurchaseConsumable();
        CallPurchasedAnalytic();
        activityController->OnSelectConsumable(data);
        Refresh();
        return;
    }
    FailPurchase();
}

// A video cut short, or a button that has lost its record, counts as a failed purchase. Otherwise
// one unit goes into the inventory before the food is chosen, so eating it has a unit to spend,
// and the refresh comes after both.
void FoodButton::OnAdCompleted(PlacementReward, bool completed) {
    if (!completed || !data) {
        CallAdAnalytic(false);
        onFailToBuy.Invoke();
        return;
    }
    data->AddItemToInventory(1, false);
    if (activityController != nullptr) activityController->OnSelectConsumable(data);
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayPurchaseConsumable();
    CallAdAnalytic(true);
    Refresh();
}

void FoodButton::CallAdAnalytic(bool completed) {
    // The failure path can arrive without a record, and then there is no name to report and
    // nothing is sent.
    if (PartnerAnalyticsManager* analytics = Analytics(); analytics != nullptr && data)
        analytics->Send_Ad_Watched_BuyFood_Analytic(data->name, completed);
}

void FoodButton::CallPurchasedAnalytic() {
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_Food_Item_Purchased_Analytic();
}

}  // namespace bm
