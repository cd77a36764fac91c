#pragma once
#include <memory>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "rooms/decoration/DecorationRecords.h"
#include "rooms/furniturestore/FurnitureStands.h"
#include "rooms/furniturestore/FurnitureStoreSave.h"
#include "rooms/stores/BaseSliderStoreController.h"
#include "rooms/stores/SliderStoreUIController.h"

namespace bm {

class FurnitureStoreController;

// The store's panels: the restock button shows only while something is left to restock with.
class FurnitureStoreUIController : public SliderStoreUIController {
public:
    void ShowAllUI() override;
    void HideAllUI() override;
};

class FurnitureStoreState : public State {
public:
    explicit FurnitureStoreState(FurnitureStoreController& owner) : sceneController(&owner) {}

protected:
    FurnitureStoreController* sceneController;
};

class FurnitureStoreLoadingState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
    void Enter() override;
};
class FurnitureStoreOpeningState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
    void Enter() override;
};
class FurnitureStoreIdleState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
    void Enter() override;
};
class FurnitureStoreShowingPopupState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
};
class FurnitureStoreReloadSliderState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
    void Enter() override;
};
class FurnitureStoreShowingTutorialState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
};
class FurnitureStoreClosingState : public FurnitureStoreState {
public:
    using FurnitureStoreState::FurnitureStoreState;
    void Enter() override;
};

// The furniture store scene: one premium stand and five regular stands of decoration the player
// does not own yet, restocked every reloadTimeInHours or at once for a rewarded video. The chosen
// items and the restock time are kept in the saved variable "FurnitureStore" of "Stores".
class FurnitureStoreController : public BaseSliderStoreController {
public:
    static constexpr const char* StoreName = "FurnitureStore";
    static constexpr const char* BuyStoreName = "Furniture";
    static constexpr const char* SliderName = "All";
    static constexpr const char* DressUpStoreScene = "DressUpStore";
    static constexpr const char* UnreadableKey = "FurnitureStore.Unreadable";
    static constexpr int PremiumCategories = 5;

    eng::Ref<FurnitureStoreUIController> uIController;
    eng::Ref<eng::GameObject> virtualCamera;   // the store camera's object
    eng::Ref<FurnitureStandController> premiumSmallStand;
    eng::Ref<FurnitureStandController> premiumLargeStand;
    eng::Ref<FurnitureStandController> premiumWallStand;
    eng::Ref<DecorationRendererStandController> premiumBackgroundStand;
    eng::Ref<DecorationRendererStandController> premiumFloorStand;
    eng::Ref<FurnitureStandController> premiumOutOfStockStand;
    eng::Ref<FurnitureStandController> smallStand;
    eng::Ref<FurnitureStandController> largeStand;
    eng::Ref<FurnitureStandController> wallStand;
    eng::Ref<DecorationRendererStandController> backgroundStand;
    eng::Ref<DecorationRendererStandController> floorStand;
    PersistentVariable<std::string> rawStoreData{"7b45d598-7691-4df3-a4e0-ab3836112052", "Stores", "FurnitureStore"};
    FurnitureStoreSave furnitureStoreSaveData;
    bool holdWrites = false;   // an unreadable record could not be kept aside: never write over it

    FurnitureStoreUIController* UIController() const { return uIController.Get(); }
    eng::GameObject* VirtualCamera() const { return virtualCamera.Get(); }
    const FurnitureStoreSave& SaveData() const { return furnitureStoreSaveData; }

    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingTutorialState() override { return showingTutorialState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }
    State* ReloadSliderState() override { return reloadSliderState.get(); }

    void Init() override;
    void OnStartLevelUp() override {}
    void OnEndLevelUp() override {}
    void OnOpenRewardsPopup() override {}
    // A second later, a currency shop popup still up is freed and taken away.
    void OnCloseRewardsPopup() override;
    // The furniture stands never lock.
    void OpenIAPPopup() override {}

    eng::Routine InitializeStore() override;
    eng::Routine ReloadStore() override;
    eng::Routine LoadFromSaveManager() override;
    eng::Routine SelectRandomDecorationItems();
    eng::Routine SetDecoration();
    eng::Routine TimerEnumerator();
    eng::Routine ReadFurnitureStoreSaveData();
    eng::Routine SendFurnitureStoreSaveDataToSaveManager(std::shared_ptr<DecorationData> premiumItem,
                                                         std::vector<std::shared_ptr<DecorationData>> regularItems,
                                                         eng::DateTime reloadTime);
    void WriteFurnitureStoreSaveData();
    void DeleteFurnitureStoreSaveData();

    // An unowned item of that kind whose premium flag is isPremium, drawn uniformly; none when none is left.
    std::shared_ptr<FurnitureData> GetRandomFurnitureData(FurniturePlacementType placementType, bool isPremium) const;
    std::shared_ptr<FloorData> GetRandomFloorData(bool isPremium) const;
    std::shared_ptr<BackgroundData> GetRandomBackgroundData(bool isPremium) const;

    void HideStore() override;
    void ShowAllUI() override;
    void HideAllUI() override;
    void GoDressUpStore();
    void OpenReloadPopup() override;
    void OpenBuyPopup(BaseStandController* stand) override;

    // The routines the states start.
    eng::Routine LoadingRoutine();
    eng::Routine OpeningRoutine();
    eng::Routine ClosingRoutine();

protected:
    void CloseSceneController() override;

private:
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }
    // The shelf's stand for a regular or premium item of that kind, or none.
    BaseStandController* StandFor(const DecorationData& item, bool premium) const;
    eng::Routine RewardsClosedRoutine();
    // A restock time stored while the device's clock was ahead comes at most reloadTimeInHours from now.
    void HoldReloadTime();

    std::unique_ptr<FurnitureStoreLoadingState> loadingState;
    std::unique_ptr<FurnitureStoreOpeningState> openingState;
    std::unique_ptr<FurnitureStoreClosingState> closingState;
    std::unique_ptr<FurnitureStoreIdleState> idleState;
    std::unique_ptr<FurnitureStoreReloadSliderState> reloadSliderState;
    std::unique_ptr<FurnitureStoreShowingTutorialState> showingTutorialState;
    std::unique_ptr<FurnitureStoreShowingPopupState> showingPopupState;
    eng::RoutineHandle timerRoutine;
};

// Builds the furniture store scene from its designer data ("scenes/FurnitureStore").
void BuildFurnitureStoreScene();

}  // namespace bm
