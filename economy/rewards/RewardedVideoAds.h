#pragma once
#include <functional>
#include <string>

namespace bm {

// The reward of a rewarded-video placement as the ad network configures it.
struct PlacementReward {
    std::string PlacementName;
    std::string Type;
    double Amount = 0;
};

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

}  // namespace bm
