#pragma once
#include "economy/shop/AdButtonDisplayHandler.h"
#include "platform/engine/Ref.h"
#include "shell/popups/ProjectPopup.h"

namespace bm {

// The currency shop: soft currency and tickets for rewarded videos, one offer per button. An
// offer opens the watch-ad currency popup over the shop through the currency bar; while it runs the
// shop is busy: its loading overlay shows and it cannot be closed. Scene navigation waits while the
// shop is open.
class IAPPopup : public ProjectPopup {
public:
    static constexpr const char* PopupName = "IAPPopup";

    eng::Ref<eng::GameObject> loadingOverlay;
    bool isBuying = false;
    eng::Ref<AdButtonDisplayHandler> adButton;   // the offer in progress

    void Open() override;
    void Close() override;
    void Unpresent() override;
    void PlayOpenSFX() override;
    void SetIsBuying(bool value);
    void WatchAdCurrency(AdButtonDisplayHandler* button);
    void OnCurrencyAdSuccess();
    void OnCurrencyAdPopupClosed();

    // After a rewards popup, a scene frees a shop its video left busy and takes it away if it is on top.
    static void ReleaseOpenShop();

protected:
    void Start() override;   // binds every offer's button to WatchAdCurrency

private:
    bool toldNavigation = false;   // so one close answers one open
};

}  // namespace bm
