#pragma once
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Text;
}

namespace bm {

class QuarnDisplay;
class TuftButton;

// The panels of a slider store's interface: back, restock and store switch, and the labels of the
// restock countdown.
class SliderStoreUIController : public eng::Component {
public:
    eng::Ref<TuftButton> backButton;
    eng::Ref<TuftButton> resetTimerButton;
    std::array<eng::Ref<QuarnDisplay>, 3> storeSwitchDisplay;
    std::vector<eng::Ref<eng::Text>> timerGtx;

    TuftButton* BackButton() const { return backButton.Get(); }
    TuftButton* ResetTimerButton() const { return resetTimerButton.Get(); }
    const std::array<eng::Ref<QuarnDisplay>, 3>& StoreSwitchDisplay() const { return storeSwitchDisplay; }
    const std::vector<eng::Ref<eng::Text>>& TimerGtx() const { return timerGtx; }

    virtual void ShowAllUI();
    virtual void HideAllUI();

protected:
    // The panels take the game's display durations.
    void Start() override;
};

}  // namespace bm
