/*
 * Trades one rewarded video for a slider restock. Setup stores the callback and the names, a tap
 * reaches WatchAd, and the answer comes back through OnAdCompleted. The lock lasts from request to
 * answer and blocks a second request, closing and unpresenting alike.
 */
#include "rooms/stores/StoreSliderReloadPopup.h"

#include "platform/core/Log.h"
#include "rooms/stores/StorePopupSupport.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {
namespace {

constexpr const char* LogTag = " from StoreReloadPopup ";

}  // namespace

void StoreSliderReloadPopup::OnEnable() {
    ProjectPopup::OnEnable();
    lockButtons = false;
}

void StoreSliderReloadPopup::Start() {
    ProjectPopup::Start();
    // BindTap adds a handler on each call, so binding on every enable would stack up handlers for
    // one tap.
    storepopups::BindTap<StoreSliderReloadPopup, &StoreSliderReloadPopup::WatchAd>(adsButton.Get(), this);
}

void StoreSliderReloadPopup::Open() {
    ProjectPopup::Open();
    if (ProjectAudioManager* cues = storepopups::Cues()) cues->PlayOpenPopup();
    storepopups::LowMusic(true);
}

void StoreSliderReloadPopup::Close() {
    // Returning here also keeps the music low, as the popup is still up.
    if (lockButtons) return;
    ProjectPopup::Close();
    storepopups::LowMusic(false);
}

void StoreSliderReloadPopup::Unpresent() {
    if (lockButtons) return;
    ProjectPopup::Unpresent();
}

void StoreSliderReloadPopup::OnOpenAnimationEnds() { ProjectPopup::OnOpenAnimationEnds(); }

void StoreSliderReloadPopup::Setup(OnSuccess onSuccess_, const std::string& store, const std::string& slider) {
    onSuccess = std::move(onSuccess_);
    storeName = store;
    sliderName = slider;
}

void StoreSliderReloadPopup::WatchAd() {
    if (lockButtons) return;
    // Locked before the request, because without ad placements the answer arrives inside
    // ShowVideo; locking afterwards would leave the popup locked with no answer to come.
    lockButtons = true;
    eng::Log::Info(std::string("<color=orange>SHOW VIDEO AD: </color>") + LogTag);
    // Store "Attic" and slider "Lamps" ask under the name "Attic_Lamps".
    storepopups::ShowVideo(storepopups::Video::SliderReload, storeName + "_" + sliderName, storepopups::AnswerTo(this));
}

void StoreSliderReloadPopup::OnAdCompleted(PlacementReward, bool completed) {
    // Unlocked first, since Unpresent below does nothing while locked and a refused video must
    // leave the button usable.
    lockButtons = false;
    if (!completed) {
        eng::Log::Info(std::string("<color=orange>ON AD COMPLETED (completed=false): </color>") + LogTag);
        storepopups::Refuse(adsButton.Get());
        CallAdAnalytic(false);
        return;
    }
    eng::Log::Info(std::string("<color=orange>ON AD COMPLETED (completed=true): </color>") + LogTag);
    CallAdAnalytic(true);
    if (onSuccess) {
        if (ProjectAudioManager* cues = storepopups::Cues()) cues->PlayReloadStore();
        // A copy: the restock may set the popup up again.
        const OnSuccess callback = onSuccess;
        callback();
    }
    // Off the popup stack as well, so that the next popup opens on an empty stack.
    Unpresent();
}

void StoreSliderReloadPopup::CallAdAnalytic(bool completed) {
    if (PartnerAnalyticsManager* analytics = storepopups::Analytics())
        analytics->Send_AdWatched_Store_Slider_Reloaded(storeName, sliderName, completed);
}

}  // namespace bm
