#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "partner/body/BodyHierarchy.h"
#include "partner/wearables/WearableRecords.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "rooms/stores/BaseStandController.h"

namespace eng {
class Animator;
}

namespace bm {

class BaseAccessoriesController;
class BaseClothingController;
class BaseHairController;

// A dress-up store stand: a small mannequin that wears the item it sells, poses for its slot,
// squashes when pressed and shows the item's price, sold, locked or out-of-stock look. Wearing on a
// mannequin never touches the player's saved look.
class BaseMannequinStand : public BaseStandController {
public:
    static constexpr const char* BustState = "Bust";
    static constexpr const char* TorsoState = "Torso";
    static constexpr const char* LegsState = "Legs";
    static constexpr const char* HandsState = "Hands";
    static constexpr const char* FeetState = "Feet";
    static constexpr const char* UnlockLevelPrefix = "Lv ";

    // Designer-set.
    MannequinType mannequinType = MannequinType::Torso;
    BodyHierarchy fixedOcclusion;   // parts always hidden on this mannequin
    bool doesItOccludeHead = false;
    bool doesItOccludeEars = false;

    // Found among the children at creation.
    eng::Ref<eng::Animator> animator;
    eng::Ref<BaseClothingController> clothingController;
    eng::Ref<BaseAccessoriesController> accessoriesController;
    eng::Ref<BaseHairController> hairController;

    int32_t bustAnimationStateHash = 0;
    int32_t torsoAnimationStateHash = 0;
    int32_t legsAnimationStateHash = 0;
    int32_t handsAnimationStateHash = 0;
    int32_t feetAnimationStateHash = 0;
    eng::Sequence sequence;   // the running squash

    void OnTap() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    // No item: out of stock. A locked item shows the level that unlocks its subcategory.
    void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                  BaseSliderStoreController* storeController, StandSliderController* sliderController,
                  bool isLocked) override;
    void UpdateStand() override;
    void SetAsOutOfStock() override;
    void SetBuyMethod() override;
    void SetAsSold() override;
    void SetAsLocked() override;
    void ClearStand() override;

    void WearClothing(const std::shared_ptr<ClothingData>& data);
    void WearAccessory(const std::shared_ptr<AccessoryData>& data);
    void WearHair(const std::shared_ptr<HairData>& data);

protected:
    void Awake() override;
    // Puts the slot icon on each of the price, sold and locked symbol images that exist.
    void SetSlotIcon(const std::string& icon);
};

}  // namespace bm
