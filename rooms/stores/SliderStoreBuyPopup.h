#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/ads/PlacementReward.h"
#include "shell/popups/ProjectPopup.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace bm {

class ExperienceBooster;
class NStoreObject;
class SellablePartnerItemData;
class TuftButton;

// Buys the item of a stand with soft currency, or gets it for a rewarded video when it is premium.
// A press locks the buttons until the purchase or the video answers, so a second press cannot buy
// twice; a purchase keeps them locked until the popup has closed.
class SliderStoreBuyPopup : public ProjectPopup {
public:
    using OnPurchased = std::function<void()>;

    static constexpr const char* BuyTrigger = "Buy";
    static constexpr const char* NoMoneyLog = "No moneys";
    static constexpr float PurchasedMessageSeconds = 1.f;

    eng::Ref<eng::Animator> animator;
    eng::Ref<ExperienceBooster> experienceBooster;   // optional
    eng::Ref<eng::Image> thumbnail;
    eng::Ref<eng::Text> purchaseMessageGtx;
    eng::Ref<eng::Text> buttonPriceText;
    eng::Ref<TuftButton> adsButton;
    eng::Ref<TuftButton> buyButton;
    OnPurchased onPurchased;
    NStoreObject* store = nullptr;
    std::shared_ptr<SellablePartnerItemData> sellableData;
    bool lockButtons = false;
    bool wasPurchased = false;
    std::string storeName;
    std::string sliderName;
    std::string itemName;

    bool LockButtons() const { return lockButtons; }
    bool WasPurchased() const { return wasPurchased; }

    void Close() override;
    void OnOpenAnimationEnds() override;
    void Present() override;
    // Refused while the buttons are locked: the stack must not drop a popup whose close is refused.
    void Unpresent() override;
    virtual void OnAdCompleted(PlacementReward placementReward, bool completed);

    void Setup(const std::string& storeName, const std::string& slider, const std::string& itemName,
               std::shared_ptr<SellablePartnerItemData> sellableData, NStoreObject* store, OnPurchased onPurchased);
    // Bound to the buy, advertisement and close buttons.
    void Buy();
    void WatchAd();
    void ClosePopup();

    void CallPurchasedAnalytic();
    void CallAdAnalytic(bool completed);
    eng::Routine ClosingRoutine();

protected:
    void OnEnable() override;
    void Start() override;   // binds the buy and advertisement buttons
};

}  // namespace bm
