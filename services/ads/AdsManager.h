#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Screen.h"
#include "platform/services/AdMediation.h"

namespace bm {

// The service's placement record of a finished video.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// The service's error record.
struct AdErrorInfo {
    std::string description;
    int code = 0;
};

// The ad-mediation wrapper: rewarded videos, interstitials and the service's own offerwall, the
// child-directed and consent settings the service and its networks receive, the user segment, and
// every impression's report to analytics and attribution. The ads facade is its only caller.
// A rewarded video is reported once: 0.25 s after both its reward and its close, whichever came
// later; a video closed without a reward is reported as not completed once no reward followed
// within RewardAfterCloseSeconds; a show failure at once. Main thread only.
class AdsManager : public eng::Component {
public:
    static constexpr const char* NotReadyName = "AdNotReady";
    static constexpr const char* RevenueEvent = "AdRevenue";
    static constexpr const char* ImpressionEvent = "ad_impression";
    static constexpr const char* TestSuiteVar = "is_test_suite";
    static constexpr const char* AdIdKey = "ADID";
    static constexpr const char* AdditionalConsentKey = "IABTCF_AddtlConsent";
    static constexpr const char* CheatUsesKey = "CEMS";
    static constexpr float EndReportDelay = 0.25f;
    static constexpr float RewardAfterCloseSeconds = 2.f;   // how long a closed video may still grant its reward
    static constexpr float AvailabilityPollSeconds = 5.f;

    // What the wrapper needs of the layers above it; each registers itself at start-up.
    // Whether this device is a subscribed QA device, with the cheat use counts; none: it is not.
    using SubscriptionCheck = std::function<bool(std::map<std::string, int32_t>& cheats)>;
    static void SetSubscriptionCheck(SubscriptionCheck check);
    // Counts one shown ad; none: nothing counts them.
    static void SetImpressionCounter(std::function<void()> counter);

    // The service's availability queries.
    bool adReady() const;
    bool interstitialReady() const;
    bool offerwallReady() const;

    eng::Event<bool> onAdAvaible;
    eng::Event<AdPlacement, bool, std::string, std::optional<AdErrorInfo>> onVideoAdHasEnded;
    eng::Event<bool, std::optional<AdErrorInfo>> onInterstitialClosed;
    eng::Event<> onInterstitialLoaded;
    eng::Event<> onInterstitialOpened;
    eng::Event<> onInterstitialClicEvent;
    eng::Event<int, bool, std::optional<AdErrorInfo>> onOfferwallCreditAvaible;

    void ShowVideo(const std::string& placementName);
    void LoadInterstitial();
    void ShowInsterstitial(const std::string& placement);
    void LoadRewardedVideo();
    void GetOfferWallCredits();
    void ShowOfferwall();
    virtual void CreateSegment(int level);
    void GiveGemsReward();
    bool IsPlaying() const { return adPlaying; }
    int TotalCreditRewarded() const { return totalCreditRewarded; }

    // For testers: the service's test suite, only on a subscribed QA device.
    static void OpenTestSuite();
    // Every impression of every ad unit.
    static void ImpressionSuccessEventIronSourceAnalytics(const std::optional<eng::AdImpression>& impressionData);
    // The service reported that its initialisation completed.
    static bool Initialized() { return initialized; }
    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    // No age stored yet counts as a child here, whatever other readers take it for.
    static bool TreatAsChild();
    eng::Routine SetUpAgainOnceTheAgeIsKnown();
    void SendChildDirectedSettings(bool minor);
    void SendConsentDecision();
    void SetUserIdentity();
    eng::Routine GetOfferwallCoroutine();
    eng::Routine CheckForAD();
    void CheckAvailability();
    eng::Routine RewardUser(AdPlacement placement, uint64_t show);
    eng::Routine AwaitRewardAfterClose(uint64_t show);
    eng::Routine WaitForFinishOfferwall();
    void Subscribe();

    // Service callbacks.
    void AdAvailable(const std::string& adInfo);
    void AdFinished(const eng::AdPlacementInfo& placement);
    void IronSourceVideoClosed();
    void IronSourceVideoFailedEnd(const eng::AdError& error);
    void RewardedVideoAdOpenedEvent();
    void RestoreScreen();
    void RestoreAudio();

    std::string platformAppKey;
    std::string placementName;
    eng::ScreenOrientation originalScreenOrientation = eng::ScreenOrientation::Portrait;
    float audioVolume = 1.f;
    bool adPlaying = false;
    bool videoclosed = false;
    bool adLastCheckedReady = false;
    int totalCreditRewarded = 0;
    static inline bool initialized = false;

    uint64_t showCount = 0;         // every shown video gets its number, so a stale routine knows it is stale
    bool rewardArrived = false;     // the current video's reward came
    bool reported = false;          // the current video's end was reported
    double videoRevenue = 0.0;      // what the current video's impression earned
    eng::Subscription initAnswer;
    std::vector<eng::Subscription> serviceAnswers;
};

}  // namespace bm
