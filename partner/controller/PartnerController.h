#pragma once

#include "platform/engine/Component.h"
#include "shell/registry/GameServices.h"

namespace bm {

// The partner's behaviour; started once the game data has loaded.
class PartnerController : public eng::Component, public PartnerService {
public:
    enum class Pose { Idle, OnboardingFetal, OnboardingHatch };
    bool initialized = false;
    Pose pose = Pose::Idle;
    void Init() override;
    void OnboardingFetalPosition() override;
    void OnboardingHatch() override;
};

}  // namespace bm
