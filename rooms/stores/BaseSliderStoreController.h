#pragma once
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/navigation/SceneController.h"

namespace bm {

class BaseStandController;
class NStoreObject;
class SliderStoreBuyPopup;
class StandSliderController;
class StoreSliderReloadPopup;
struct BackgroundPattern;

// Base of the restocking slider stores: a scene of stands on a draggable shelf, a buy popup for
// the tapped stand and a popup that restocks the store for a rewarded video. The concrete store
// builds the states and decides what fills the stands.
class BaseSliderStoreController : public SceneController {
public:
    static constexpr const char* BuyPopupName = "SliderStoreBuyPopup";
    static constexpr const char* ReloadPopupName = "SliderStoreReloadPopup";

    std::shared_ptr<const BackgroundPattern> backgroundData;   // the world background shown here
    eng::Ref<StandSliderController> sliderController;
    NStoreObject* store = nullptr;   // prices and sells the stands' items
    int reloadTimeInHours = 12;

    StandSliderController* SliderController() const { return sliderController.Get(); }
    NStoreObject* Store() const { return store; }
    int ReloadTimeInHours() const { return reloadTimeInHours; }
    // The scene's state machine is in its idle state.
    bool IsIdle() const;

    // The restock state.
    virtual State* ReloadSliderState() = 0;
    // The currency bar, then the store's panels.
    virtual void ShowStore();
    virtual eng::Routine InitializeStore() = 0;
    virtual void HideStore() = 0;
    // Bound to the back button.
    virtual void BackButton();
    virtual eng::Routine ReloadStore() = 0;
    virtual eng::Routine LoadFromSaveManager() = 0;
    // Enter the showing-popup state; the concrete store then opens the popup.
    virtual void OpenBuyPopup(BaseStandController* stand);
    // What a tap on a locked stand opens.
    virtual void OpenIAPPopup() = 0;
    virtual void OpenReloadPopup();
    virtual void OnReloadWithAdSuccess();
    virtual void ChangeToReloadState();
    // The popups' close callback: back to idle.
    virtual void OnPopupAccept();
    virtual void OnItemPurchased();
    virtual void ShowAllUI() = 0;
    virtual void HideAllUI() = 0;

    // Pops the scene, only from the idle state.
    void TryClose() override;

    void SwitchBackgroundPattern();

    // The item's name for analytics, from its record name split at "_": the second and third parts
    // when there are more than two, else the first two; a name without "_" is used whole.
    static std::string AnalyticsItemName(const std::string& recordName);

protected:
    // Gets, sets up and presents the buy popup for the stand's item, closing back to idle. When no
    // popup can be made the store goes back to idle with its interface shown, so it never sits in
    // the popup state with nothing on screen. Returns the presented popup or nullptr.
    SliderStoreBuyPopup* PresentBuyPopup(BaseStandController& stand, const std::string& storeName,
                                         const std::string& sliderName);
    // The same for the restock popup, whose watched video restocks through OnReloadWithAdSuccess.
    StoreSliderReloadPopup* PresentReloadPopup(const std::string& storeName, const std::string& sliderName);
    // Back to idle and the interface shown: the answer to a popup that could not be opened.
    void RecoverFromMissingPopup();
};

}  // namespace bm
