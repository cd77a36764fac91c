/*
 * Forwards moments of animation clips to the partner, particle systems, audio and game events. A
 * moment can be called directly on a relay component, or reached through an animator state: the
 * two register functions tie names to behaviours that find the relay on the animator's object and
 * call one of its methods. The relays keep no progress of their own, so the order of moments comes
 * from the clips. Each target is checked for null separately, so a missing one skips its own step
 * and the rest still run.
 */
#include "partner/scene/AnimationEventRelays.h"

#include "framework/events/GameEvent.h"
#include "partner/controller/GameAudio.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

#include <mutex>

namespace bm {

void CharacterCustomizationAnimationEvents::PlayWearParticles() {
    if (wearParticleSystem != nullptr) wearParticleSystem->Play();
}

void EatingAnimationEvents::PlayBite() {
    if (biteParticleSystem != nullptr) biteParticleSystem->Play();
}

void EatingAnimationEvents::GrabFood() {
    // The sound does not depend on the partner: it plays even when no partner is bound.
    if (ProjectAudioManager* audio = GameAudio()) audio->PlayEatFood();
    if (partnerController != nullptr) partnerController->GrabFood();
}

// The first and last bites differ from those between them: the first also tells the partner to
// bite the food and the last to detach it, while Bite only plays the particles.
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
    // The partner is told to celebrate before the event goes out, so listeners are notified after
    // that call.
    if (partnerController != nullptr) partnerController->CelebrateEating();
    if (startCelebrateGameEvent != nullptr) startCelebrateGameEvent->Send();
}

void EatingAnimationEvents::EndEatingCelebrate() {
    // Here the event goes first, before the partner is asked to return to its eating idle state;
    // swapping the two would notify listeners only after that change.
    if (endCelebrateGameEvent != nullptr) endCelebrateGameEvent->Send();
    if (partnerController != nullptr) partnerController->ChangeToEatingIdleState();
}

namespace {

// Entering its state calls one moment of the relay beside the animator.
template <class Relay, void (Relay::*Moment)()>
class ClipMoment : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) override {
        // The relay is looked up at each entry, so it may be added after the animator is set up.
        // Without one on the same object the moment is skipped.
        if (auto* relay = animator.gameObject()->GetComponent<Relay>()) (relay->*Moment)();
    }
};

// The method is a template argument, so each moment is a type of its own and can be registered
// under its own name without any data.
template <void (EatingAnimationEvents::*Moment)()>
using EatingMoment = ClipMoment<EatingAnimationEvents, Moment>;
template <void (GardeningAnimationEvents::*Moment)()>
using GardeningMoment = ClipMoment<GardeningAnimationEvents, Moment>;

}  // namespace

void RegisterEatingAnimationBehaviours() {
    static std::once_flag once;
    // Repeated calls register the types just once, and a concurrent caller waits until the first
    // has finished.
    std::call_once(once, [] {
        // These strings are the keys animator states use, so a renamed one no longer matches
        // states that carry the old name.
        eng::StateBehaviourTypes::Register<EatingMoment<&EatingAnimationEvents::GrabFood>>("EatingGrabFood");
        eng::StateBehaviourTypes::Register<EatingMoment<&EatingAnimationEvents::FirstBite>>("EatingFirstBite");
        eng::StateBehaviourTypes::Register<EatingMoment<&EatingAnimationEvents::Bite>>("EatingBite");
        eng::StateBehaviourTypes::Register<EatingMoment<&EatingAnimationEvents::LastBite>>("EatingLastBite");
        eng::StateBehaviourTypes::Register<EatingMoment<&EatingAnimationEvents::StartEatingCelebrate>>("EatingCelebrateStart");
        eng::StateBehaviourTypes::Register<EatingMoment<&EatingAnimationEvents::EndEatingCelebrate>>("EatingCelebrateEnd");
    });
}

void RegisterGardeningAnimationBehaviours() {
    // This flag is separate from the eating one, so either set can be registered without the
    // other.
    static std::once_flag once;
    std::call_once(once, [] {
        eng::StateBehaviourTypes::Register<GardeningMoment<&GardeningAnimationEvents::SpawnWaterCan>>("GardeningSpawnWaterCan");
        eng::StateBehaviourTypes::Register<GardeningMoment<&GardeningAnimationEvents::StartRinse>>("GardeningStartRinse");
        eng::StateBehaviourTypes::Register<GardeningMoment<&GardeningAnimationEvents::StopRinse>>("GardeningStopRinse");
        eng::StateBehaviourTypes::Register<GardeningMoment<&GardeningAnimationEvents::ResetRotation>>("GardeningResetRotation");
    });
}

void GardeningAnimationEvents::SpawnWaterCan() {
    WaterCan* can = partnerController != nullptr ? partnerController->WaterCan() : nullptr;
    // Without a can there is no position for the puff, so neither is shown.
    if (can == nullptr) return;
    can->Show();
    if (puff != nullptr) {
        // The puff is moved before it plays, so that it starts at the can and not where it was
        // last used.
        puff->gameObject()->transform().SetPosition(can->gameObject()->transform().position());
        puff->Play();
    }
}

void GardeningAnimationEvents::StartRinse() {
    // The rinse belongs to the partner's watering state; this relay only passes the clip's timing
    // on.
    if (partnerController != nullptr) partnerController->GardeningWateringState().StartRinse();
}

void GardeningAnimationEvents::StopRinse() {
    if (partnerController != nullptr) partnerController->GardeningWateringState().StopRinse();
}

void GardeningAnimationEvents::ResetRotation() {
    if (partnerController != nullptr) partnerController->GardeningWateringState().ResetRotation();
}

}  // namespace bm
