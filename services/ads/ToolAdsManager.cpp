/*
 * Stands between game code that wants an ad and the mediation and offerwall components that show
 * it. A request stores its callback in a member and passes the work on; the component's event
 * later reaches a handler here, which takes the callback out and runs it. Init has to run first,
 * because it makes those connections. For rewarded videos, Update is a second route to an answer
 * when no event comes. Offerwall credits travel the other way: they arrive unasked and are handed
 * to a listener, which picks the currency item to pay into.
 */
#include "services/ads/ToolAdsManager.h"

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/save/SaveManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/core/SaturatingInt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/AdMediation.h"

namespace bm {

void ToolAdsManager::Init() {
    // While itsSubscribed is set, another Init adds no second set of handlers; with two sets, one
    // finished video would go to analytics twice.
    if (AdsManager* ads = _adsManager.Get(); ads != nullptr && !itsSubscribed) {
        adsManagerHandlers.push_back(ads->onAdAvaible.Subscribe([this](bool status) { OnAdStatusChanged(status); }));
        adsManagerHandlers.push_back(ads->onVideoAdHasEnded.Subscribe(
            [this](AdPlacement placement, bool completed, std::string name, std::optional<AdErrorInfo> error) {
                OnVideoHasFinished(placement, completed, name, error);
            }));
        adsManagerHandlers.push_back(ads->onInterstitialClicEvent.Subscribe([this] { OnInterstitialClicked(); }));
        adsManagerHandlers.push_back(ads->onInterstitialLoaded.Subscribe([this] { OnInterstitialLoaded(); }));
        adsManagerHandlers.push_back(ads->onInterstitialOpened.Subscribe([this] { OnInterstitialShowed(); }));
        adsManagerHandlers.push_back(ads->onInterstitialClosed.Subscribe(
            [this](bool closed, std::optional<AdErrorInfo>) { OnInterstitialClosed(closed); }));
        if (TapJoyOfferwall* offerwall = _offerwallManager.Get())
            offerwallCreditHandler = offerwall->onOfferwallCreditAvaible.Subscribe([this](int amount) {
                OnOfferwallCreditReceived(amount);
            });
    }
    itsSubscribed = true;
}

void ToolAdsManager::OnDisable() {
    if (itsSubscribed && _adsManager) {
        // Dropping the handles ends the subscriptions, and clearing the flag with them lets a
        // later Init subscribe afresh.
        adsManagerHandlers.clear();
        itsSubscribed = false;
    }
    if (_offerwallManager) offerwallCreditHandler = {};
}

void ToolAdsManager::ShowVideoAd(VideoEndCallback callback, const std::string& placementName) {
    // One video at a time: the one on screen keeps its answer, and the new request hears at once
    // that it was not watched.
    if (_videoEndCallback) {
        eng::Log::Warning("A rewarded video is already showing; the video " + placementName + " is answered as not watched");
        if (callback) callback(PlacementReward{}, false);
        return;
    }
    // The callback is stored before ShowVideo is called, so an answer raised inside that call
    // already finds it. A held callback is also what marks a video as pending.
    _videoEndCallback = std::move(callback);
    pendingSeconds = 0.f;
    AdsManager* ads = _adsManager.Get();
    if (ads == nullptr) {
        // Nothing can show it, so nothing would ever answer: the request is answered now.
        eng::Log::Warning("No ad-mediation wrapper; the video " + placementName + " is answered as not watched");
        AnswerPending(PlacementReward{}, false);
        return;
    }
    // The time is noted when the video is requested, whether or not it goes on to play.
    SaveManager::SetGlobalVar<eng::DateTime>(LastVideoAdShownVar, NTimeManager::CurrentTime());
    ShowLoader(true);
    ads->ShowVideo(placementName);
}

void ToolAdsManager::Update() {
    if (!_videoEndCallback || !_adsManager) return;
    // Unscaled time keeps the count going while the game's time scale is zero. It starts at the
    // request, so the length of the video counts too: with a limit of 120, a total of 119.9 still
    // waits and 120 is answered.
    pendingSeconds += eng::Time::UnscaledDeltaTime();
    if (pendingSeconds < answerTimeoutSeconds) return;
    eng::Log::Warning("The rewarded video got no answer in " + std::to_string(static_cast<int>(answerTimeoutSeconds)) +
                      " s; its request is answered as not watched");
    // The loader is hidden before the answer, because the callback may request another video and
    // show the loader again.
    ShowLoader(false);
    AnswerPending(PlacementReward{}, false);
}

void ToolAdsManager::AnswerPending(PlacementReward reward, bool completed) {
    // The member is emptied before the callback runs. Otherwise a callback that asks for the next
    // video would find its own request still pending and be refused. It also means a second answer
    // to the same request finds nothing to call.
    VideoEndCallback callback = std::exchange(_videoEndCallback, nullptr);
    pendingSeconds = 0.f;
    if (callback) callback(std::move(reward), completed);
}

void ToolAdsManager::ShowLoader(bool shown) {
    if (eng::GameObject* loader = loaderObject.Get()) loader->SetActive(shown);
}

int ToolAdsManager::GetRewardVideoAd(const std::string& placementName) const {
    const auto placement = eng::AdMediation::Placement(placementName);
    // -1 marks a placement the service does not know, which keeps it apart from one whose reward
    // is 0.
    return placement ? placement->rewardAmount : -1;
}

bool ToolAdsManager::IsAdAvaible() const { return _adsManager ? _adsManager->adReady() : false; }

bool ToolAdsManager::IsAdCappedAvailable(const std::string& placementName) const {
    // This tells only that the cap is not reached; whether an ad is ready is the question for
    // IsAdAvaible.
    return !eng::AdMediation::IsPlacementCapped(placementName);
}

bool ToolAdsManager::IsInterstitialAvaible() const { return _adsManager ? _adsManager->interstitialReady() : false; }

void ToolAdsManager::LoadInterstitial(std::function<void()> OnLoaded, std::function<void()> OnShow,
                                      std::function<void(bool)> OnClose) {
    // For a minor or without an ads manager nothing is stored, none of the three callbacks runs,
    // and those from an earlier call stay in place.
    if (PrivacyFlags::IsMinor() || !_adsManager) return;
    _onInterstitialLoadedCallback = std::move(OnLoaded);
    _onInterstitialShowedCallback = std::move(OnShow);
    _onInterstitialClosedCallback = std::move(OnClose);
    _adsManager->LoadInterstitial();
}

void ToolAdsManager::ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) {
    if (PrivacyFlags::IsMinor()) {
        if (callback) callback(false);
        return;
    }
    // The same slot holds OnClose from LoadInterstitial, so the callback given here replaces that
    // one, and the close is reported to this caller alone.
    _onInterstitialClosedCallback = std::move(callback);
    if (_adsManager) _adsManager->ShowInsterstitial(placement);
}

void ToolAdsManager::SetInterstitialClickAction(std::function<void()> onClickCallback) {
    // The action serves one click: OnInterstitialClicked takes it out, so it has to be set again
    // for the next one.
    _onIntertitialClickCallback = std::move(onClickCallback);
}

void ToolAdsManager::ShowOfferwall(std::function<void()> callback) {
    TapJoyOfferwall* offerwall = _offerwallManager.Get();
    if (offerwall == nullptr) return;
    onOfferwallLoadedS = std::move(callback);
    // Assigning the handle replaces the one from the previous call, so repeated calls do not pile
    // up handlers. It is done before the offerwall is asked, so that its answer is heard.
    offerwallOpenHandler = offerwall->onOfferwallLoadedS.Subscribe([this] { OnOfferwallOpen(); });
    if (_adsManager) offerwall->ShowOfferwall();
}

void ToolAdsManager::CheckOfferwallCredits() {
    if (_adsManager) _adsManager->GetOfferWallCredits();
}

void ToolAdsManager::OnAdStatusChanged(bool status) {
    if (!onVideoAdAvaible.Empty()) onVideoAdAvaible.Invoke(status);
}

void ToolAdsManager::OnVideoHasFinished(const AdPlacement& placement, bool completed, const std::string& placementName,
                                        const std::optional<AdErrorInfo>& error) {
    // When the service reports its default placement, the separately passed name is used instead:
    // "DefaultRewardedVideo" with "shop" gives "shop", while "bonus" with "shop" stays "bonus".
    const std::string name = placement.placementName == DefaultPlacementName ? placementName : placement.placementName;
    // The reward is filled in for a cancelled video as well, so a caller must look at the
    // completed flag before paying it out.
    PlacementReward reward(name, placement.rewardName, placement.rewardAmount);
    eng::Log::Info(FinishedLog);
    ShowLoader(false);
    const bool failed = error.has_value();
    // An error outranks the completed flag in the report. Without one, a watched video is sent as
    // "Completed" with "1" and a closed one as "Cancelled" with "0".
    AnalyticsEvents::SendEvent(VideoEvent, {{"PlacementName", reward.PlacementName},
                                            {"Error", failed ? error->description : std::string("0")},
                                            {"Status", failed ? "Error" : completed ? "Completed" : "Cancelled"},
                                            {"StatusID", failed ? "-1" : completed ? "1" : "0"}});
    // The reward is passed as a copy, since its placement name is needed again below; moving it
    // would leave that name unspecified.
    AnswerPending(reward, completed);
    if (_adsManager) _adsManager->CreateSegment(2);
    if (completed) AnalyticsEvents::SendEvent(WatchedEvent, {{"placement", reward.PlacementName}});
}

void ToolAdsManager::OnInterstitialLoaded() {
    // The callback is taken out before it runs, so it fires once and may itself start a new load
    // without having its new callbacks wiped. The three handlers below work the same way.
    if (auto callback = std::exchange(_onInterstitialLoadedCallback, nullptr)) callback();
}

void ToolAdsManager::OnInterstitialShowed() {
    if (auto callback = std::exchange(_onInterstitialShowedCallback, nullptr)) callback();
}

void ToolAdsManager::OnInterstitialClosed(bool closed) {
    if (auto callback = std::exchange(_onInterstitialClosedCallback, nullptr)) callback(closed);
}

void ToolAdsManager::OnInterstitialClicked() {
    if (auto callback = std::exchange(_onIntertitialClickCallback, nullptr)) callback();
}

void ToolAdsManager::OnOfferwallCreditReceived(int ammount) {
    if (ammount <= 0 || onOfferwallCreditAvaible.Empty()) return;
    // The listener gets a payment function along with the amount. For a credit of 50 it calls that
    // function with its chosen item and 50, which lands in Paid. Each call pays again, so it
    // should be called once per credit.
    onOfferwallCreditAvaible.Invoke([this](InventoryItemData* currency, int amount) { Paid(currency, amount); }, ammount);
}

void ToolAdsManager::Paid(InventoryItemData* currency, int amount) {
    // The event is sent even when no item is given; only the crediting below depends on one.
    AnalyticsEvents::SendEvent(OfferwallEvent, {{"RewardAmount", amount}});
    // Through the item, so its amount-changed event reaches the counters on screen.
    if (currency != nullptr) currency->SetAmount(eng::SaturatingAdd(currency->GetAmount(), amount));
}

void ToolAdsManager::OnOfferwallOpen() {
    // The callback stays stored, so it runs on every loaded event until ShowOfferwall replaces it.
    // As that event also follows a failed request, it does not prove that the wall is open.
    if (onOfferwallLoadedS) onOfferwallLoadedS();
}

}  // namespace bm
