#pragma once
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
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

// The ad-mediation wrapper as the ads facade uses it, over the mediation service: it mutes the
// game while a video plays and reports the end of each video once. A reward is reported once the
// video has closed and 0.25 s more have passed; a video closed without a reward is reported as not
// completed at its close, so that whoever asked hears back. Main thread only.
class AdsManager : public eng::Component {
public:
    using OnAdHasEnded = void(AdPlacement, bool completed, std::string placementName, std::optional<AdErrorInfo>);
    static constexpr const char* NotReadyName = "AdNotReady";
    static constexpr const char* RevenueEvent = "AdRevenue";
    static constexpr float EndReportDelay = 0.25f;

    bool adReady = false;
    bool interstitialReady = false;

    eng::Event<AdPlacement, bool, std::string, std::optional<AdErrorInfo>> onVideoAdHasEnded;
    eng::Event<bool> onAdAvaible;
    eng::Event<> onInterstitialLoaded;
    eng::Event<> onInterstitialOpened;
    eng::Event<> onInterstitialClicEvent;
    eng::Event<bool, std::optional<AdErrorInfo>> onInterstitialClosed;

    void ShowVideo(const std::string& placementName);
    void LoadInterstitial();
    void ShowInsterstitial(const std::string& placement);
    void GetOfferWallCredits();
    virtual void CreateSegment(int level);
    bool IsPlaying() const { return playing; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Report(AdPlacement placement, bool completed, std::optional<AdErrorInfo> error);
    void RestoreAfterVideo();

    std::string requestedName;
    bool playing = false;
    bool muted = false;
    float savedVolume = 1.f;
    std::optional<AdPlacement> granted;
    float endCountdown = -1.f;   // from the close of a rewarded video to its report
    float pollCountdown = 1.f;
    std::vector<eng::Subscription> serviceAnswers;
};

// The offerwall component: reports earned credit and the answer to a content request.
class TapJoyOfferwall : public eng::Component {
public:
    static constexpr const char* PlacementName = "offerwall_unit";

    eng::Event<int> onOfferwallCreditAvaible;
    eng::Event<> onOfferwallLoadedS;

    void ShowOfferwall();   // nothing for a minor

protected:
    void Awake() override;

private:
    std::vector<eng::Subscription> serviceAnswers;
};

}  // namespace bm
