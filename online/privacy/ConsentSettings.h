#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

// Shows the button that reopens the ad-consent choices only to a player who has given an answer.
class ConsentSettings : public eng::Component {
public:
    eng::Ref<eng::GameObject> button;   // set in the scene

    void OpenConsentSettings();   // bound to the button

protected:
    void Awake() override;
};

}  // namespace bm
