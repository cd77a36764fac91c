#include "partner/controller/PartnerController.h"

#include "platform/core/Log.h"

namespace bm {

void PartnerController::Init() { initialized = true; }

void PartnerController::OnboardingFetalPosition() {
    pose = Pose::OnboardingFetal;
    eng::Log::Info("The partner curls up inside the egg");
}

void PartnerController::OnboardingHatch() {
    pose = Pose::OnboardingHatch;
    eng::Log::Info("The partner hatches");
}

}  // namespace bm
