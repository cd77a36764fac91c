#pragma once
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "services/ads/PlacementReward.h"
#include "shell/ads/ProjectAdsManager.h"

namespace bm {


// The rewarded videos that the rewards ask for. The game's ads placements answer through it; each
// request is answered exactly once, with whether the video was watched to the end.
class RewardedVideoAds {
public:
    using Callback = std::function<void(const PlacementReward&, bool completed)>;
    static constexpr const char* DoubleRewardPlacement = "DoubleReward";
    static constexpr const char* TapRewardPlacement = "BubbleTapReward";

    virtual ~RewardedVideoAds() = default;
    virtual bool IsAdAvailable() = 0;
    virtual void ShowDoubleReward(Callback callback) = 0;
    virtual void ShowTapReward(Callback callback) = 0;
    // The amount the ad network configures for a placement; -1 when it knows no such placement.
    virtual int GetRewardVideoAd(const std::string& placementName) = 0;

    // The one the game answers with; nothing until one registers.
    static RewardedVideoAds* Current();
    static void Register(RewardedVideoAds* ads);

    // Asks `ads` (or, without one, answers at once as not watched): the callback runs exactly once.
    static void Show(RewardedVideoAds* ads, bool tapReward, Callback callback);
};

// The game's own: the placements of the registry's ads manager and the amounts of the ads facade.
class ProjectRewardedVideoAds : public RewardedVideoAds {
public:
    explicit ProjectRewardedVideoAds(ProjectAdsManager* placements) : placements(placements) {}
    bool IsAdAvailable() override;
    void ShowDoubleReward(Callback callback) override;
    void ShowTapReward(Callback callback) override;
    int GetRewardVideoAd(const std::string& placementName) override;

private:
    eng::Ref<ProjectAdsManager> placements;   // nothing once its scene is gone
};

}  // namespace bm
