#pragma once
#include "platform/engine/Component.h"

namespace bm {

// Handlers for the interface buttons that switch tracking on and off under either privacy regime.
class SetPrivacyPreferences : public eng::Component {
public:
    void EnableGDPRTracking();
    void DisableGDPRTracking();
    void EnableCCPATracking();
    void DisableCCPATracking();
};

}  // namespace bm
