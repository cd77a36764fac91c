#include "partner/scene/AnimationEventRelays.h"

#include "framework/events/GameEvent.h"
#include "partner/controller/GameAudio.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/GameObject.h"

namespace bm {

void CharacterCustomizationAnimationEvents::PlayWearParticles() {
    if (wearParticleSystem != nullptr) wearParticleSystem->Play();
}

void EatingAnimationEvents::PlayBite() {
    if (biteParticleSystem != nullptr) biteParticleSystem->Play();
}

void EatingAnimationEvents::GrabFood() {
    if (ProjectAudioManager* audio = GameAudio()) audio->PlayEatFood();
    if (partnerController != nullptr) partnerController->GrabFood();
}

void EatingAnimationEvents::FirstBite() {
    if (partnerController != nullptr) partnerController->BiteFood();
    PlayBite();
}

void EatingAnimationEvents::Bite() { PlayBite(); }

void EatingAnimationEvents::LastBite() {
    if (partnerController != nullptr) partnerController->DetachFood();
    PlayBite();
}

void EatingAnimationEvents::StartEatingCelebrate() {
    if (partnerController != nullptr) partnerController->CelebrateEating();
    if (startCelebrateGameEvent != nullptr) startCelebrateGameEvent->Send();
}

void EatingAnimationEvents::EndEatingCelebrate() {
    if (endCelebrateGameEvent != nullptr) endCelebrateGameEvent->Send();
    if (partnerController != nullptr) partnerController->ChangeToEatingIdleState();
}

void GardeningAnimationEvents::SpawnWaterCan() {
    WaterCan* can = partnerController != nullptr ? partnerController->WaterCan() : nullptr;
    if (can == nullptr) return;
    can->Show();
    if (puff != nullptr) {
        puff->gameObject()->transform().SetPosition(can->gameObject()->transform().position());
        puff->Play();
    }
}

void GardeningAnimationEvents::StartRinse() {
    if (partnerController != nullptr) partnerController->GardeningWateringState().StartRinse();
}

void GardeningAnimationEvents::StopRinse() {
    if (partnerController != nullptr) partnerController->GardeningWateringState().StopRinse();
}

void GardeningAnimationEvents::ResetRotation() {
    if (partnerController != nullptr) partnerController->GardeningWateringState().ResetRotation();
}

}  // namespace bm
