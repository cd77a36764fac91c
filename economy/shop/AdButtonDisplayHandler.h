#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/registry/SaveDataManager.h"

namespace eng {
class Text;
}

namespace bm {

// One offer of the currency shop: a reward for a rewarded video, a few videos per refresh period.
// Shows the reward, the videos left out of the most, and while the allowance is not full, the time
// until it refills; the allowance lives in the saved ads record.
class AdButtonDisplayHandler : public eng::Component {
public:
    static constexpr float TickSeconds = 0.5f;
    static constexpr double RefillDelaySeconds = 0.1;

    bm::AdType adType = bm::AdType::None;
    std::string rewardVideoAdKey;   // the placement whose configured reward is shown
    int maxWatchNumber = 0;         // videos per period
    int refreshRateInHours = 0;     // the period
    std::vector<eng::Ref<eng::Text>> productQuantityText;
    eng::Ref<eng::Text> reloadTimeText;   // its parent is the countdown's frame
    eng::Ref<eng::Text> countText;
    ADSave Save;

    bm::AdType AdType() const { return adType; }

    void SetButton();
    void OnTimerTick();
    void OnTimeUp();
    void SaveButtonData();

protected:
    void OnEnable() override;

private:
    eng::GameObject* CountdownFrame() const;
    void ShowCount();
};

}  // namespace bm
