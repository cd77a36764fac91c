#pragma once

namespace bm {

// Counts the ad impressions the mediation reports, in the player preference "AdsWatched".
class SKANValueUpdater {
public:
    static constexpr const char* AdsWatchedKey = "AdsWatched";
    static void AdWatched();
};

}  // namespace bm
