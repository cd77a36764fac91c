#pragma once

#include "platform/engine/Component.h"
#include "shell/registry/GameServices.h"

namespace bm {

// The partner's behaviour; started once the game data has loaded.
class PartnerController : public eng::Component, public PartnerService {
public:
    bool initialized = false;
    void Init() override;
};

}  // namespace bm
