/*
 * Forwards video requests to the ads facade, which is looked up anew on each call, and answers the
 * caller itself when there is none.
 */
#include "shell/ads/ProjectAdsManager.h"

#include "platform/core/Log.h"
#include "services/Quarn.h"

namespace bm {

void ProjectAdsManager::Show(Callback callback, const std::string& placementName) {
    ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    if (ads == nullptr) {
        // Without the facade nobody would ever answer the caller.
        eng::Log::Warning("No ads facade; the video " + placementName + " is answered as not watched");
        // This answer arrives before Show returns, so callers must be ready for it.
        if (callback) callback(PlacementReward{}, false);
        return;
    }
    ads->ShowVideoAd(std::move(callback), placementName);
}

bool ProjectAdsManager::IsAdAvailable() const {
    const ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    return ads != nullptr && ads->IsAdAvaible();
}

}  // namespace bm
