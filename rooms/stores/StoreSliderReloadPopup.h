#pragma once
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "services/ads/PlacementReward.h"
#include "shell/popups/ProjectPopup.h"

namespace bm {

class TuftButton;

// Restocks a slider store at once for a rewarded video. The button is locked while the video is
// asked for; a video that was not watched leaves the popup open.
class StoreSliderReloadPopup : public ProjectPopup {
public:
    using OnSuccess = std::function<void()>;

    eng::Ref<TuftButton> adsButton;
    OnSuccess onSuccess;
    bool lockButtons = false;
    std::string storeName;
    std::string sliderName;

    bool LockButtons() const { return lockButtons; }

    void Open() override;
    void Close() override;
    void OnOpenAnimationEnds() override;
    // Refused while the button is locked: the stack must not drop a popup whose close is refused.
    void Unpresent() override;
    virtual void OnAdCompleted(PlacementReward placementReward, bool completed);

    void Setup(OnSuccess onSuccess, const std::string& store, const std::string& slider);
    // Bound to the advertisement button.
    void WatchAd();
    void CallAdAnalytic(bool completed);

protected:
    void OnEnable() override;
    void Start() override;   // binds the advertisement button
};

}  // namespace bm
