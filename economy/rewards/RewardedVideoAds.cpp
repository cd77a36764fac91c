#include "economy/rewards/RewardedVideoAds.h"

#include <memory>
#include <utility>

namespace bm {
namespace {
RewardedVideoAds*& Slot() {
    static RewardedVideoAds* current = nullptr;
    return current;
}
}  // namespace

RewardedVideoAds* RewardedVideoAds::Current() { return Slot(); }
void RewardedVideoAds::Register(RewardedVideoAds* ads) { Slot() = ads; }

void RewardedVideoAds::Show(RewardedVideoAds* ads, bool tapReward, Callback callback) {
    if (ads == nullptr) {
        callback(PlacementReward{tapReward ? TapRewardPlacement : DoubleRewardPlacement, "", 0}, false);
        return;
    }
    // A service that answers twice would pay twice: only the first answer counts.
    auto once = std::make_shared<Callback>(std::move(callback));
    Callback guarded = [once](const PlacementReward& reward, bool completed) {
        if (Callback pending = std::exchange(*once, nullptr)) pending(reward, completed);
    };
    if (tapReward) ads->ShowTapReward(std::move(guarded));
    else ads->ShowDoubleReward(std::move(guarded));
}

}  // namespace bm
