#pragma once
#include <optional>
#include <string>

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

// How the next rewarded video the service shows ends.
enum class AdVideoOutcome {
    Rewarded,             // plays to its end, grants the reward, then closes
    ClosedWithoutReward,  // the player closes it early: a close and no reward
    FailsToShow,          // the service reports a show failure on the next frame
    NeverAnswers,         // starts and never reports anything again
};

// The ad-mediation service, headless. Placements and their rewards come from its configuration
// (set by the device or a test). A shown rewarded video plays for `VideoSeconds()` of unscaled
// engine time, so a stepped engine plays it in frames; answers arrive on the main thread. An
// interstitial opens on the next frame and closes after the same length. Offerwall credit is what
// a test or the device puts in. What is shown is written to the log as "[ads] ..." lines.
// Main thread only.
class AdMediation {
public:
    // Configuration.
    static void ConfigurePlacement(AdPlacementInfo placement, bool capped = false);
    static std::optional<AdPlacementInfo> Placement(const std::string& name);
    static bool IsPlacementCapped(const std::string& name);
    static void SetVideoAvailable(bool available);   // raises the availability event on a change to true
    static bool IsVideoAvailable();
    static void SetNextVideoOutcome(AdVideoOutcome outcome);   // the outcome of every later video
    static void SetVideoSeconds(float seconds);
    static float VideoSeconds();
    static void SetInterstitialAvailable(bool available);
    static bool IsInterstitialAvailable();
    static void AddOfferwallCredit(int amount);   // earned, waiting for the next credit query
    static void SetOfferwallContent(bool hasContent);

    // The game's side.
    static void ShowRewardedVideo(const std::string& placementName);
    static bool IsVideoPlaying();
    static void LoadInterstitial();
    static void ShowInterstitial(const std::string& placementName);
    static void QueryOfferwallCredits();   // answers through OnOfferwallCredit on the next frame, when any
    static void ShowOfferwall(const std::string& placementName);
    static void SetSegment(const std::string& name, int level, int age, bool paying);
    static std::string SegmentName();
    static int ShownVideos();

    // Answers.
    static Event<bool>& OnVideoAvailabilityChanged();
    static Event<AdPlacementInfo>& OnVideoRewarded();   // raised before the close of the same video
    static Event<>& OnVideoClosed();
    static Event<AdError>& OnVideoShowFailed();
    static Event<>& OnInterstitialLoaded();
    static Event<>& OnInterstitialOpened();
    static Event<>& OnInterstitialClicked();
    static Event<>& OnInterstitialClosed();
    static Event<AdError>& OnInterstitialFailed();
    static Event<int>& OnOfferwallCredit();
    static Event<bool>& OnOfferwallContent();   // true: content shown; false: the request failed

    static void ResetForTests();
};

}  // namespace eng
