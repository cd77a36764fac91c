#pragma once
#include "platform/engine/Component.h"
#include "framework/events/GameEvent.h"
#include "platform/engine/ParticleSystem.h"

namespace bm {

class PartnerController;

// Moments of the partner's clips, bound to animation events, turned into calls on the partner.

class CharacterCustomizationAnimationEvents : public eng::Component {
public:
    eng::ParticleSystem* wearParticleSystem = nullptr;
    void PlayWearParticles();
};

class EatingAnimationEvents : public eng::Component {
public:
    PartnerController* partnerController = nullptr;
    eng::ParticleSystem* biteParticleSystem = nullptr;
    GameEvent* startCelebrateGameEvent = nullptr;
    GameEvent* endCelebrateGameEvent = nullptr;

    void GrabFood();
    void FirstBite();
    void Bite();
    void LastBite();
    void StartEatingCelebrate();
    void EndEatingCelebrate();

private:
    void PlayBite();
};

// The two channels the eating relay sends when the celebration starts and ends; activities listen.
class EatingCelebrationChannels : public eng::Component {
public:
    GameEvent start;
    GameEvent end;
};

// Lets the partner's animator states name the eating clip's moments as state behaviours
// ("EatingGrabFood", "EatingFirstBite", "EatingBite", "EatingLastBite", "EatingCelebrateStart",
// "EatingCelebrateEnd"): entering the state calls that moment on the EatingAnimationEvents of the
// animator's object. Call before the animator gets its controller.
void RegisterEatingAnimationBehaviours();

class GardeningAnimationEvents : public eng::Component {
public:
    PartnerController* partnerController = nullptr;
    eng::ParticleSystem* puff = nullptr;

    void SpawnWaterCan();   // nothing until the gardening scene has handed over its can
    void StartRinse();
    void StopRinse();
    void ResetRotation();
};

// The same for the watering clip's moments ("GardeningSpawnWaterCan", "GardeningStartRinse",
// "GardeningStopRinse", "GardeningResetRotation") on the GardeningAnimationEvents of the animator's
// object. Call before the animator gets its controller.
void RegisterGardeningAnimationBehaviours();

}  // namespace bm
