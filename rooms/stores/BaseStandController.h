#pragma once
#include <memory>
#include <string>

#include "partner/input/WorldTapTrigger.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class GameObject;
class Sequence;
class Image;
class Text;
}  // namespace eng

namespace bm {

class BaseSliderStoreController;
class NStoreObject;
class PopJuiceEffect;
class SellablePartnerItemData;
class SquashJuiceEffect;
class StandSliderController;

// One display place on a slider store's shelf: it shows one item with its price or an ad marker,
// or a sold, out-of-stock or locked marker, and a tap on a selling stand opens the store's buy
// popup. The world tap input drives it; the stand binds its own onTap, onPointerDown and onPointerUp
// to OnTap, OnPointerDown and OnPointerUp as it wakes, so scenes must not bind them again.
class BaseStandController : public WorldTapTrigger {
public:
    enum class StandState { Selling = 0, Sold = 1, OutOfStock = 2 };

    static constexpr const char* PriceLabelName = "PriceGtx";
    static constexpr const char* PriceImageName = "PriceSymbol";
    static constexpr const char* UnlockLevelLabelName = "UnlockLevelGtx";
    static constexpr const char* LockedImageName = "LockedSymbol";
    static constexpr const char* SoldImageName = "SoldSymbol";

    eng::Ref<eng::GameObject> standGroupObject;   // the visual group; carries the squash effect
    eng::Ref<eng::GameObject> soldMarker;          // each marker is optional
    eng::Ref<eng::GameObject> outOfStockMarker;
    eng::Ref<eng::GameObject> priceMarker;
    eng::Ref<eng::GameObject> adMarker;
    eng::Ref<eng::GameObject> lockedMarker;

    // Found at creation.
    eng::Ref<SquashJuiceEffect> squashEffect;
    eng::Ref<PopJuiceEffect> popJuiceEffect;
    eng::Ref<eng::Text> priceTextMesh;
    eng::Ref<eng::Text> unlockLevelTextMesh;
    eng::Ref<eng::Image> priceItemImage;
    eng::Ref<eng::Image> soldItemImage;
    eng::Ref<eng::Image> lockedItemImage;

    NStoreObject* store = nullptr;
    std::shared_ptr<SellablePartnerItemData> data;
    eng::Ref<BaseSliderStoreController> storeController;
    eng::Ref<StandSliderController> sliderController;
    StandState currentState = StandState::Selling;
    bool isLocked = false;

    NStoreObject* Store() const { return store; }
    const std::shared_ptr<SellablePartnerItemData>& Data() const { return data; }
    StandState CurrentState() const { return currentState; }
    bool IsLocked() const { return isLocked; }

    // Raises the release reactions, then forgets that the press began here.
    void PointerUp() override;

protected:
    // Finds the labels, images and effects.
    void Awake() override;
    void Start() override {}

public:
    // Bound to onTap: a selling stand tapped from a press that began on it, while the store is idle,
    // becomes the selected stand and opens the buy popup (the currency shop when locked).
    virtual void OnTap();
    virtual void OnPointerDown() = 0;
    virtual void OnPointerUp() = 0;
    virtual void Show();
    virtual void Hide();
    virtual void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                          BaseSliderStoreController* storeController, StandSliderController* sliderController,
                          bool isLocked);
    virtual void UnlockStand();
    // Refreshes the stand one frame later, when the purchase has reached the inventory.
    virtual void ItemPurchased();
    virtual eng::Routine ItemPurchasedCorutine();
    virtual void UpdateStand();
    virtual void SetAsOutOfStock();
    virtual void SetBuyMethod() = 0;
    virtual void SetAsSold();
    virtual void SetAsLocked();
    virtual void ClearStand();
    virtual void BounceStand();

    // "###,##0": whole thousands grouped with commas.
    static std::string FormatPrice(int price);

protected:
    // What a concrete stand's SetBuyMethod shows for its item: sold when owned; otherwise selling,
    // with the ad marker for an ad or premium item, else the price marker with the store price.
    void ShowItemBuyMethod();
    // The press reactions of the concrete stands: squash while pressed, stretch and settle on release.
    static constexpr float PressDuration = 0.15f;
    static constexpr float SettleDuration = 0.1f;
    void SquashOnPress(eng::Sequence& sequence);
    void StretchOnRelease(eng::Sequence& sequence);
};

}  // namespace bm
