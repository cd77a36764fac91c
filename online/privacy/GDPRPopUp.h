#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/splash/IPrivacyNotice.h"

namespace bm {

// The privacy notice, laid out twice: for a tall and for a wide screen. Accepted once per install.
class GDPRPopUp : public eng::Component, public IPrivacyNotice {
public:
    static constexpr const char* HasShownKey = "HasShownGDPR";

    eng::Ref<eng::GameObject> GDPRChildPortrait;
    eng::Ref<eng::GameObject> GDPRChildLandscape;

    // Shows or hides the layout that fits the screen's shape.
    void SetGDPRStatus(bool value) override;
    bool IsGDPROn() const override;
    // The accept button: remembers the acceptance and hides both layouts.
    void AcceptAndKill();
};

}  // namespace bm
