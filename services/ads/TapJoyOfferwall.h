#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/services/OfferwallService.h"

namespace bm {

// The offerwall the game shows, over the second offerwall service: it connects a few seconds after
// start, opens the "offerwall_unit" placement on request, refreshes the currency balance whenever
// the game comes back to the foreground, and raises every earned amount. Minors never see it.
// Main thread only.
class TapJoyOfferwall : public eng::Component {
public:
    static constexpr const char* PlacementName = "offerwall_unit";
    static constexpr const char* BalanceKey = "currentEarnedCurrencyBalance";
    static constexpr const char* SettingsPath = "Ads/OfferwallSettings";
    static constexpr float ConnectDelaySeconds = 3.f;

    std::optional<eng::OfferwallPlacement> offerwallPlacement;
    bool videoCompleted = false;
    int oldLevel = 0;   // the last loaded scene's index; nothing reads it
    eng::Event<int> onOfferwallCreditAvaible;
    eng::Event<> onOfferwallLoadedS;

    void ShowOfferwall();
    void ShowOfferwallPopUp() {}

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    eng::Routine WaitToInitializeTapjoy();
    void Subscribe();
    void RequestSucceeded(const eng::OfferwallPlacement& placement, bool contentAvailable);

    std::string sdkKey;
    std::vector<eng::Subscription> serviceAnswers;
};

}  // namespace bm
