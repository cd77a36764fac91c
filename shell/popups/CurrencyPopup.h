#pragma once
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/PlacementReward.h"
#include "shell/popups/ProjectPopup.h"
#include "shell/registry/EconomyServices.h"

namespace bm {

// Offers soft currency or tickets for a rewarded video. The amount is fixed when the popup is
// filled; a watched video hands it to the caller's callback once and closes the popup. While the
// video plays its buttons are locked and it cannot be closed.
class CurrencyPopup : public ProjectPopup {
public:
    using OnAdSuccess = std::function<void(int reward, CurrencyTypes currencyType, eng::GameObject* icon)>;
    static constexpr const char* PopupName = "CurrencyPopup";
    static constexpr const char* TicketPlacement = "TicketsAds";
    static constexpr const char* SoftPlacement = "CurrencyAds";

    eng::Ref<eng::Text> amountGtx;
    eng::Ref<eng::Image> currencyIcon;
    eng::Ref<eng::Image> currencyIconOutline;
    eng::Ref<eng::Button> adsButton;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::GameObject> currencyIconObject;
    int reward = 100;
    bool isLockedByAds = false;
    CurrencyTypes currencyType = CurrencyTypes::Soft;

    void SetOnAdSuccess(OnAdSuccess onAdSuccess, CurrencyTypes type);
    void OnAdsButton();   // the ads button's handler
    void Close() override;
    void Unpresent() override;
    bool HasAdSuccessCallback() const { return static_cast<bool>(onAdSuccessCallback); }

    // "###,##0": whole thousands grouped with commas.
    static std::string GroupThousands(int value);

protected:
    void Start() override;

private:
    void SetPopup();
    void OnAdCompleted(PlacementReward placementReward, bool completed);
    void SetButtonsInteractable(bool interactable);

    OnAdSuccess onAdSuccessCallback;
};

}  // namespace bm
