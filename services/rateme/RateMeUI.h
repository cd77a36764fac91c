#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "services/popups/ModalPopup.h"

namespace bm {

// The rate-the-game popup: remind me later, rate it, don't show again and an optional feedback button.
class RateMeUI : public ModalWithClosePopup {
public:
    eng::Ref<eng::Button> remindMeLaterButton;
    eng::Ref<eng::Button> rateItButton;
    eng::Ref<eng::Button> dontShowAgainButton;
    eng::Ref<eng::Button> leaveFeedback;   // optional

    eng::Button* RemindMeLaterButton() const { return remindMeLaterButton.Get(); }
    eng::Button* RateItButton() const { return rateItButton.Get(); }
    eng::Button* DontShowAgainButton() const { return dontShowAgainButton.Get(); }
    eng::Button* LeaveFeedback() const { return leaveFeedback.Get(); }
};

}  // namespace bm
