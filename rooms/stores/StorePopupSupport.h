#pragma once
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "services/ads/PlacementReward.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

class PartnerAnalyticsManager;
class ProjectAdsManager;
class ProjectAudioManager;

// What the store popups reach through the registry.
namespace storepopups {

// The registry's services; nullptr without a registry or when it holds none.
ProjectAudioManager* Cues();
PartnerAnalyticsManager* Analytics();
ProjectAdsManager* Placements();

// The music lowered while a store popup is up (true) or back to normal.
void LowMusic(bool low);
void Shake(TuftButton* button);
void SetShown(TuftButton* button, bool shown);

enum class Video { StoreBuy, SliderReload };
using VideoAnswer = std::function<void(PlacementReward, bool completed)>;

// Asks for the placement's rewarded video; without ad placements the answer is at once: not watched.
void ShowVideo(Video video, const std::string& name, VideoAnswer answer);
// The popup's OnAdCompleted, while the popup lives.
template <class Popup>
VideoAnswer AnswerTo(Popup* popup) {
    const eng::Ref<Popup> ref(popup);
    return [ref](PlacementReward reward, bool completed) {
        if (ref) ref->OnAdCompleted(std::move(reward), completed);
    };
}
// A video that was not watched: the wrong-action cue and the button shakes.
void Refuse(TuftButton* button);

// Runs the handler on every tap of the button while the owner lives.
template <class Owner, void (Owner::*Handler)()>
void BindTap(TuftButton* button, Owner* owner) {
    if (button == nullptr) return;
    const eng::Ref<Owner> ref(owner);
    button->onTap.Add([ref] {
        if (ref) (ref.Get()->*Handler)();
    });
}

}  // namespace storepopups
}  // namespace bm
