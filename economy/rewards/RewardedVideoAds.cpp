/*
 * Carries a rewarded video request to the game's ads placements and its answer back to the caller.
 * Show wraps the caller's callback in a one-time guard before handing it on, and the project class
 * forwards it to the placements. With no service or no placements the callback runs before the
 * call returns.
 */
#include "economy/rewards/RewardedVideoAds.h"

#include <memory>
#include <utility>

#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"
#include "shell/ads/ProjectAdsManager.h"

namespace bm {
namespace {
RewardedVideoAds*& Slot() {
    static RewardedVideoAds* current = nullptr;
    return current;
}
}  // namespace

RewardedVideoAds* RewardedVideoAds::Current() { return Slot(); }
// The slot holds a bare pointer and owns nothing: the registered object must outlive its
// registration, and null unregisters it.
void RewardedVideoAds::Register(RewardedVideoAds* ads) { Slot() = ads; }

void RewardedVideoAds::Show(RewardedVideoAds* ads, bool tapReward, Callback callback) {
    if (ads == nullptr) {
        callback(PlacementReward{tapReward ? TapRewardPlacement : DoubleRewardPlacement, "", 0}, false);
        return;
    }
    // A service that answers twice would pay twice: only the first answer counts.
    auto once = std::make_shared<Callback>(std::move(callback));
    // Copies of a std::function would each carry their own flag, so the pending callback sits in
    // shared storage.
    Callback guarded = [once](const PlacementReward& reward, bool completed) {
        // The slot is emptied before the call, so an answer arriving from inside the callback
        // already finds nothing.
        if (Callback pending = std::exchange(*once, nullptr)) pending(reward, completed);
    };
    if (tapReward) ads->ShowTapReward(std::move(guarded));
    else ads->ShowDoubleReward(std::move(guarded));
}

bool ProjectRewardedVideoAds::IsAdAvailable() { return placements && placements->IsAdAvailable(); }

// Without placements the request is answered at once as not watched, so nothing waits for it.
void ProjectRewardedVideoAds::ShowDoubleReward(Callback callback) {
    if (!placements) return callback(PlacementReward{DoubleRewardPlacement, "", 0}, false);
    placements->ShowDoubleReward([callback = std::move(callback)](PlacementReward reward, bool completed) {
        callback(reward, completed);
    });
}

void ProjectRewardedVideoAds::ShowTapReward(Callback callback) {
    if (!placements) return callback(PlacementReward{TapRewardPlacement, "", 0}, false);
    placements->ShowTapReward([callback = std::move(callback)](PlacementReward reward, bool completed) {
        callback(reward, completed);
    });
}

int ProjectRewardedVideoAds::GetRewardVideoAd(const std::string& placementName) {
    const ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    return ads != nullptr ? ads->GetRewardVideoAd(placementName) : -1;
}

}  // namespace bm
