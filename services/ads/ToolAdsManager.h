#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"
#include "services/QuarnToolManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/TapJoyOfferwall.h"
#include "services/ads/PlacementReward.h"

namespace eng {
class GameObject;
}

namespace bm {

class InventoryItemData;

// The one place the game asks for advertisements, reached through Quarn::Ads. Every rewarded-video
// request is answered exactly once: with the reward and true when the video was watched, with
// false when it was not ready, failed, was closed early, had no mediation wrapper to show it or got
// no answer within `answerTimeoutSeconds`. A request made while another one waits for its video is
// answered false at once, and the waiting one keeps its answer. A finished video is reported to
// analytics. Main thread.
class ToolAdsManager : public QuarnToolManager {
public:
    using VideoEndCallback = std::function<void(PlacementReward, bool completed)>;
    using OnRewardAvaible = std::function<void(bool avaible)>;
    // The listener pays the credit by calling the payment with the currency item to credit.
    using OfferwallPayment = std::function<void(InventoryItemData* currency, int amount)>;
    using OnOfferwallAddCredit = std::function<void(OfferwallPayment callback, int ammount)>;

    static constexpr const char* DefaultPlacementName = "DefaultRewardedVideo";
    static constexpr const char* LastVideoAdShownVar = "LastVideoAdShown";
    static constexpr const char* VideoEvent = "AdPlacement_Video";
    static constexpr const char* WatchedEvent = "AdWatched";
    static constexpr const char* OfferwallEvent = "Ad_Offerwall";
    static constexpr const char* FinishedLog = "Quarn OnVideoHasFinished";

    eng::Ref<AdsManager> _adsManager;
    eng::Ref<TapJoyOfferwall> _offerwallManager;
    eng::Ref<eng::GameObject> loaderObject;
    float answerTimeoutSeconds = 120.f;   // unscaled; longer than any video the service plays
    bool itsSubscribed = false;
    eng::Event<bool> onVideoAdAvaible;
    eng::Event<OfferwallPayment, int> onOfferwallCreditAvaible;
    std::function<void()> onOfferwallLoadedS;

    AdsManager* GetAdsManager() const { return _adsManager.Get(); }

    void Init() override;
    void ShowVideoAd(VideoEndCallback callback, const std::string& placementName);
    int GetRewardVideoAd(const std::string& placementName) const;
    bool IsAdAvaible() const;
    bool IsAdCappedAvailable(const std::string& placementName) const;
    bool IsInterstitialAvaible() const;
    void LoadInterstitial(std::function<void()> OnLoaded, std::function<void()> OnShow, std::function<void(bool)> OnClose);
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement);
    void SetInterstitialClickAction(std::function<void()> onClickCallback);
    void ShowOfferwall(std::function<void()> callback);
    void CheckOfferwallCredits();
    bool HasPendingVideo() const { return static_cast<bool>(_videoEndCallback); }

    // Handlers on the ads manager and the offerwall component.
    void OnAdStatusChanged(bool status);
    void OnVideoHasFinished(const AdPlacement& placement, bool completed, const std::string& placementName,
                            const std::optional<AdErrorInfo>& error);
    void OnInterstitialLoaded();
    void OnInterstitialShowed();
    void OnInterstitialClosed(bool closed);
    void OnInterstitialClicked();
    void OnOfferwallCreditReceived(int ammount);
    void Paid(InventoryItemData* currency, int amount);
    void OnOfferwallOpen();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void AnswerPending(PlacementReward reward, bool completed);
    void ShowLoader(bool shown);

    VideoEndCallback _videoEndCallback;
    float pendingSeconds = 0.f;
    std::function<void()> _onIntertitialClickCallback;
    std::function<void()> _onInterstitialLoadedCallback;
    std::function<void()> _onInterstitialShowedCallback;
    std::function<void(bool)> _onInterstitialClosedCallback;
    std::vector<eng::Subscription> adsManagerHandlers;
    eng::Subscription offerwallCreditHandler;
    eng::Subscription offerwallOpenHandler;
};

}  // namespace bm
