/*
 * Null-tolerant helpers through which the store popups reach audio, analytics and ads. The service
 * getters read the registry afresh on each call, so no service pointer is kept here between calls.
 * The music, sound and button helpers do nothing when their service or button is null, while a
 * video request without ad placements still produces an answer.
 */
#include "rooms/stores/StorePopupSupport.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm::storepopups {

ProjectAudioManager* Cues() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

PartnerAnalyticsManager* Analytics() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Analytics() : nullptr;
}

ProjectAdsManager* Placements() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Ads() : nullptr;
}

void LowMusic(bool low) {
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(low);
}

void Shake(TuftButton* button) {
    if (button != nullptr) button->HoritzontalShakeEffect();
}

void SetShown(TuftButton* button, bool shown) {
    if (button != nullptr) button->gameObject()->SetActive(shown);
}

// The answer may run before this returns, as it does without ad placements, so a caller must put
// its own state in order first.
void ShowVideo(Video video, const std::string& name, VideoAnswer answer) {
    ProjectAdsManager* placements = Placements();
    if (placements == nullptr) {
        eng::Log::Warning("No ad placements in the registry; the store video " + name + " is answered as not watched");
        answer(PlacementReward{}, false);
        return;
    }
    if (video == Video::StoreBuy)
        placements->ShowStoreBuy(std::move(answer), name);
    else
        placements->ShowSliderReload(std::move(answer), name);
}

void Refuse(TuftButton* button) {
    if (ProjectAudioManager* cues = Cues()) cues->PlayWrongAction();
    Shake(button);
}

}  // namespace bm::storepopups
