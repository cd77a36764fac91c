#pragma once
#include <cstdint>

#include "partner/controller/PartnerControllerState.h"

namespace bm {

// The partner at rest in the room, showing the day's mood. After entering the room a random idle
// plays once; when 90% of it has played the mood animation follows.
class PartnerMoodIdleState : public PartnerControllerState {
public:
    explicit PartnerMoodIdleState(PartnerController& p);
    void Enter() override;
    void Exit() override;
    void LogicUpdate() override;

    // Resets the remembered mood on both animators, then sets the mood the day's tasks give.
    void RefreshMoodAnimation();

    bool firstTimeExecuted = false;
    int32_t RememberedMood() const { return currentMood; }

private:
    const int32_t moodHappy, moodNeutral, moodSad, randomIdle, randomIdleIndex;
    int32_t currentMood;
    float normalizedTime = 0.f;
    int32_t stateHashAtEntry = 0;
};

}  // namespace bm
