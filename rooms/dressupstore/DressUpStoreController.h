#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "rooms/dressupstore/DressUpStoreSlider.h"
#include "rooms/dressupstore/DressUpStoreStates.h"
#include "rooms/stores/BaseSliderStoreController.h"

namespace eng {
class GameObject;
}

namespace bm {

class DressUpStoreSaveDataManager;
class DressUpStoreSlidersHandler;
class DressUpStoreUIController;

// The scene "DressUpStore": four sliders of mannequins selling clothing, accessories, hair styles
// and bundles. It keeps the countdown to the next restock of the slider in focus, restocks that
// slider when the countdown ends or after a rewarded video, and opens the buy, restock and
// currency popups.
class DressUpStoreController : public BaseSliderStoreController {
public:
    static constexpr const char* SceneName = "DressUpStore";
    static constexpr const char* FurnitureStoreScene = "FurnitureStore";
    static constexpr const char* ReloadPopupStoreName = "DressUpStore";
    static constexpr const char* BuyPopupStoreName = "DressUp";
    static constexpr const char* SaleEndsKey = "Sale_Ends";
    static constexpr float OpeningWait = 1.f;
    static constexpr float RewardsClosedWait = 1.f;
    static constexpr float TimerTick = 1.f;

    eng::Ref<DressUpStoreUIController> uIController;
    eng::Ref<eng::GameObject> virtualCamera;
    std::vector<DressUpStoreSlider> sliders;
    std::vector<MainBodyStandStruct> mainBodyStandTypesToAdd;
    std::vector<LimbStandStruct> limbStandTypesToAdd;
    std::vector<HeadStandStruct> headStandTypeToAdd;
    std::vector<BundleStandStruct> bundlesStandTypeToAdd;
    eng::Ref<DressUpStoreSlidersHandler> slidersHandler;

    DressUpStoreUIController* UIController() const { return uIController.Get(); }
    eng::GameObject* VirtualCamera() const { return virtualCamera.Get(); }
    DressUpStoreSlidersHandler* SlidersHandler() const { return slidersHandler.Get(); }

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
    void OnCloseRewardsPopup() override;

    eng::Routine InitializeStore() override;
    void HideStore() override;
    eng::Routine ReloadStore() override;
    // This store loads through its sliders handler.
    eng::Routine LoadFromSaveManager() override;
    void OpenBuyPopup(BaseStandController* stand) override;
    void OpenIAPPopup() override;
    void OpenReloadPopup() override;
    void OnReloadWithAdSuccess() override;
    void OnItemPurchased() override;
    void ShowAllUI() override;
    void HideAllUI() override;

    // Bound to the interface.
    void FocusSlider(DressUpSliderType type);
    void GoFurnitureStore();
    void ReloadSlider();

    // Restarts the countdown of the focused slider and shows or hides the restock button for it.
    void UpdateReloadTimer();
    void OnIAPPopupClosed();

    // The item's name for the buy popup: its asset name's first two parts split at "_", joined again
    // with "_"; a name without "_" is used whole.
    static std::string BuyPopupItemName(const std::string& assetName);

    // The states' routines and the countdown, started on this controller.
    eng::Routine LoadingRoutine();
    eng::Routine OpeningRoutine();
    eng::Routine ClosingRoutine();
    eng::Routine ReloadStoreCoroutine();
    eng::Routine TimerEnumerator(DressUpSliderType type);   // counts down to that slider's restock
    eng::Routine OnRewardCloseCorutine();
    // Stops the countdown and any restock, so nothing shows the store again while it closes.
    void StopStoreRoutines();

    const eng::RoutineHandle& TimerCoroutine() const { return timerCoroutine; }
    const eng::RoutineHandle& ReloadStoreCoroutineHandle() const { return reloadStoreCoroutine; }

    static DressUpStoreSaveDataManager* SaveKeeper();

protected:
    void CloseSceneController() override;

private:
    std::unique_ptr<DressUpStoreLoadingState> loadingState;
    std::unique_ptr<DressUpStoreOpeningState> openingState;
    std::unique_ptr<DressUpStoreClosingState> closingState;
    std::unique_ptr<DressUpStoreIdleState> idleState;
    std::unique_ptr<DressUpStoreReloadSliderState> reloadSliderState;
    std::unique_ptr<DressUpStoreShowingTutorialState> showingTutorialState;
    std::unique_ptr<DressUpStoreShowingPopupState> showingPopupState;
    eng::RoutineHandle timerCoroutine;
    eng::RoutineHandle reloadStoreCoroutine;
};

// Builds the dress-up store scene's objects from "scenes/DressUpStore".
void BuildDressUpStoreScene();

}  // namespace bm
