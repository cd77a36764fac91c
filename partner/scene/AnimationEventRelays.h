#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"

namespace bm {

class PartnerController;
class GameEvent;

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

class GardeningAnimationEvents : public eng::Component {
public:
    PartnerController* partnerController = nullptr;
    eng::ParticleSystem* puff = nullptr;

    void SpawnWaterCan();   // nothing until the gardening scene has handed over its can
    void StartRinse();
    void StopRinse();
    void ResetRotation();
};

}  // namespace bm
