#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "rooms/dressupstore/DressUpStoreSlider.h"

namespace eng {
struct Template;
}

namespace bm {

class BaseStandController;
class DressUpStoreController;
class SellablePartnerItemData;

// Fills the dress-up store's four sliders: when the store opens it reads the store record,
// restocks every slider whose time has passed, places one mannequin per offered item and brings
// the default slider into focus; later it restocks one slider on demand and moves the focus.
class DressUpStoreSlidersHandler : public eng::Component {
public:
    static constexpr float FocusOutWait = 0.1f;
    static constexpr float FocusGapWait = 0.15f;
    static constexpr float FocusInWait = 0.25f;

    std::shared_ptr<const eng::Template> bustMannequin;
    std::shared_ptr<const eng::Template> feetMannequin;
    std::shared_ptr<const eng::Template> handsMannequin;
    std::shared_ptr<const eng::Template> legsMannequin;
    std::shared_ptr<const eng::Template> torsoMannequin;
    std::shared_ptr<const eng::Template> bundleOutfitMannequin;

    std::vector<DressUpStoreSlider> sliders;
    DressUpSliderType defaultSlider = DressUpSliderType::MainBody;
    std::vector<MainBodyStandStruct> mainBodyStandTypesToAdd;
    std::vector<LimbStandStruct> limbStandTypesToAdd;
    std::vector<HeadStandStruct> headStandTypeToAdd;
    std::vector<BundleStandStruct> bundleStandTypeToAdd;
    eng::Ref<DressUpStoreController> storeController;
    DressUpStoreSlider* selectedSlider = nullptr;   // one of `sliders`
    bool isBusy = false;
    eng::RoutineHandle focusSliderCoroutine;

    DressUpStoreSlider* SelectedSlider() const { return selectedSlider; }
    bool IsBusy() const { return isBusy; }

    eng::Routine Init(std::vector<DressUpStoreSlider> sliders, DressUpSliderType defaultSlider,
                      std::vector<MainBodyStandStruct> mainBodyStandTypesToAdd,
                      std::vector<LimbStandStruct> limbStandTypesToAdd, std::vector<HeadStandStruct> headStandTypeToAdd,
                      std::vector<BundleStandStruct> bundleStandTypeToAdd, DressUpStoreController* storeController);
    eng::Routine LoadFromSaveManager();
    eng::Routine CheckandSetSliders();
    // The first slider of that type; nullptr when the list has none.
    DressUpStoreSlider* GetSlider(DressUpSliderType type);
    // The slider's next restock. One stored while the device's clock was ahead is held to at most
    // the slider's interval from now, and stored so.
    eng::DateTime HeldReloadTime(DressUpSliderType type);

    // Ignored while a focus change runs.
    void FocusSlider(DressUpSliderType type);
    eng::Routine FocusSliderEnumerator(DressUpSliderType type);
    eng::Routine FocusSliderOut(DressUpStoreSlider* slider);
    eng::Routine FocusSliderIn(DressUpStoreSlider* slider);

    // New picks for the slider, stored with its next restock time.
    eng::Routine ReloadSlider(DressUpSliderType type);
    eng::Routine ReloadMainBodySlider();
    eng::Routine ReloadLimbsSlider();
    eng::Routine ReloadHeadSlider();
    eng::Routine ReloadBundleSlider();
    // The slider's stands rebuilt from the record.
    eng::Routine SetSlider(DressUpSliderType type);
    eng::Routine SetMainBodySlider();
    eng::Routine SetLimbsSlider();
    eng::Routine SetHeadSlider();
    eng::Routine SetBundleSlider();
    void UnlockStands();

private:
    using Item = std::shared_ptr<SellablePartnerItemData>;
    // One stand of `slider` made from `mannequin` (nothing when none), set with the item; the frame
    // ends in between, as every stand is made in a frame of its own.
    eng::Routine AddStand(DressUpStoreSlider* slider, std::shared_ptr<const eng::Template> mannequin, Item item,
                          bool locked, std::vector<eng::Ref<BaseStandController>>* stands);
    // The slider's next restock from now, stored with its picks.
    eng::Routine StorePicks(DressUpSliderType type, std::vector<Item> picks);
    // An out-of-stock stand when the slider has none, then the stands handed to the shelf.
    eng::Routine FinishSlider(DressUpStoreSlider* slider, std::shared_ptr<const eng::Template> outOfStock,
                              std::vector<eng::Ref<BaseStandController>>* stands);
};

}  // namespace bm
