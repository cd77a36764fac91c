#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace eng {

// A rewarded placement as the mediation service's configuration names it.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdError {
    std::string description;
    int code = 0;
};

// What the service says about one shown ad, for revenue reports.
struct AdImpression {
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string adUnit;      // "rewarded_video", "interstitial", ...
    std::string auctionId;
    std::string placement;
    std::optional<double> revenue;          // none when the network reports none
    std::optional<double> lifetimeRevenue;
};

// How the next rewarded video the service shows ends.
enum class AdVideoOutcome {
    Rewarded,             // plays to its end, grants the reward, then closes
    RewardedAfterClose,   // plays to its end and closes; the reward arrives RewardLateSeconds later
    ClosedWithoutReward,  // the player closes it early: a close and no reward
    FailsToShow,          // the service reports a show failure on the next frame
    NeverAnswers,         // starts and never reports anything again
};

// The ad units the game initialises the service with.
enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };
const char* ToString(AdUnit unit);

// The ad-mediation service, headless. Placements and their rewards come from its configuration
// (set by the device or a test). A shown rewarded video opens on the next frame and plays for
// `VideoSeconds()` of unscaled engine time, so a stepped engine plays it in frames; answers arrive
// on the main thread. An interstitial opens on the next frame and closes after the same length;
// each opened ad reports its impression. Offerwall credit is what a test or the device puts in.
// Every call the game makes is recorded in order (Calls) and what is shown is written to the log
// as "[ads] ..." lines; the app key is kept for the tests to read but never written anywhere.
// Main thread only.
class AdMediation {
public:
    static constexpr float RewardLateSeconds = 0.5f;

    // Configuration.
    static void ConfigurePlacement(AdPlacementInfo placement, bool capped = false);
    static std::optional<AdPlacementInfo> Placement(const std::string& name);
    static bool IsPlacementCapped(const std::string& name);
    static void SetVideoAvailable(bool available);   // raises the availability callback on a change to true
    static bool IsVideoAvailable();
    static void SetNextVideoOutcome(AdVideoOutcome outcome);   // the outcome of every later video
    static void SetVideoSeconds(float seconds);
    static float VideoSeconds();
    static void SetInterstitialAvailable(bool available);
    static bool IsInterstitialAvailable();
    static void AddOfferwallCredit(int amount);   // earned, waiting for the next credit query
    static void SetOfferwallCreditsFail(bool fail);
    // The impression every opened ad reports; none: the service passes no impression record.
    static void SetImpression(std::optional<AdImpression> impression);
    // Whether initialisation ever reports its completion (it does, on the next frame, by default).
    static void SetInitializationCompletes(bool completes);
    static void ClickInterstitial();   // the player taps the interstitial on screen

    // The game's side: set-up.
    static void SetMetaData(const std::string& key, const std::string& value);
    static void SetConsent(bool consent);
    static void SetUserId(const std::string& userId);
    static void SetSegment(const std::string& name, int level, int age);
    static void SetClientSideCallbacks(bool on);
    static void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
    static void ValidateIntegration();
    static void LaunchTestSuite();
    static void OnApplicationPause(bool paused);

    // The game's side: ads.
    static void ShowRewardedVideo(const std::string& placementName);
    static void LoadRewardedVideo();
    static bool IsVideoPlaying();
    static void LoadInterstitial();
    static void ShowInterstitial(const std::string& placementName);
    static bool IsInterstitialReady();     // one was loaded and not shown since
    static void QueryOfferwallCredits();   // answers on the next frame when there is credit, or a failure
    static bool IsOfferwallAvailable();    // only once the offerwall unit was initialised
    static void ShowOfferwall();
    static void CloseOfferwall();          // the player leaves the service's offerwall

    // What the game told it.
    static std::vector<std::string> Calls();                    // "metadata K=V", "consent true", ...
    static std::optional<std::string> MetaData(const std::string& key);   // the latest value sent
    static std::vector<std::string> MetaDataKeys();             // in the order first sent
    static std::optional<bool> Consent();
    static std::optional<std::string> UserId();
    static std::string SegmentName();
    static int SegmentLevel();
    static std::optional<std::string> AppKey();   // the key of the last Init
    static std::vector<AdUnit> InitializedUnits();
    static int ShownVideos();
    static int TestSuiteLaunches();

    // Answers.
    static Event<>& OnInitializationCompleted();
    static Event<std::string>& OnVideoAvailable();      // the ad's description; raised when one becomes ready
    static Event<>& OnVideoOpened();
    static Event<AdPlacementInfo>& OnVideoRewarded();   // before or after the close of the same video
    static Event<>& OnVideoClosed();
    static Event<AdError>& OnVideoShowFailed();
    static Event<>& OnInterstitialLoaded();
    static Event<AdError>& OnInterstitialLoadFailed();
    static Event<>& OnInterstitialOpened();
    static Event<>& OnInterstitialShowSucceeded();
    static Event<AdError>& OnInterstitialShowFailed();
    static Event<>& OnInterstitialClicked();
    static Event<>& OnInterstitialClosed();
    static Event<bool>& OnOfferwallAvailable();
    static Event<>& OnOfferwallOpened();
    static Event<AdError>& OnOfferwallShowFailed();
    static Event<std::map<std::string, std::string>>& OnOfferwallCredited();   // "credits", "totalCredits"
    static Event<AdError>& OnOfferwallCreditsFailed();
    static Event<>& OnOfferwallClosed();
    static Event<std::optional<AdImpression>>& OnImpressionDataReady();

    static void ResetForTests();
};

}  // namespace eng
