#pragma once
#include <memory>

#include "framework/kit/StateMachine.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "rooms/tapreward/TapRewardStates.h"

namespace bm {

class TapRewardsManager;

// A dusty: pops up at a spawn point, hops about for its lifetime and vanishes, unless tapped while
// hopping. The manager's pool holds it while it is out of play.
class TapRewardGameObject : public eng::Component {
public:
    // Set on the template.
    eng::Animator* animator = nullptr;            // triggers "Spawn", "Idle", "Success", "Fail", "Disappear"
    eng::Transform* body = nullptr;               // the part that hops and squashes
    eng::AnimationCurve stretchCurve;             // over a hop, 0..1
    eng::AnimationCurve squashCurve;              // over a landing, 0..1
    eng::GameObject* triggerGameObject = nullptr;   // takes the tap; on only while hopping

    void Spawn(TapRewardsManager* manager, eng::Transform* point, float lifetime);
    void OnTap();
    void Enqueue();

    eng::Animator* Animator() const { return animator; }
    eng::Transform* Body() const { return body; }
    const eng::AnimationCurve& StretchCurve() const { return stretchCurve; }
    const eng::AnimationCurve& SquashCurve() const { return squashCurve; }
    eng::GameObject* TriggerGameObject() const { return triggerGameObject; }
    bm::StateMachine& StateMachine() { return stateMachine; }
    TapRewardSpawnState* SpawnState() const { return spawnState.get(); }
    TapRewardIdleState* IdleState() const { return idleState.get(); }
    TapRewardSuccessState* SuccessState() const { return successState.get(); }
    TapRewardFailState* FailState() const { return failState.get(); }
    TapRewardDisappearState* DisappearState() const { return disappearState.get(); }
    TapRewardsManager* Manager() const { return manager.Get(); }
    float Lifetime() const { return lifetime; }

    // The states' timed steps.
    void BeginSpawn();
    void BeginIdle();
    void BeginSuccess();
    void BeginFail();
    void BeginDisappear();

protected:
    void Start() override;
    void Update() override;

private:
    void Build();
    void LeavePlay();   // tap object off, body at scale 1, timed steps stopped
    eng::Routine IdleAfter(float seconds);
    eng::Routine DisappearAfter(float seconds);
    eng::Routine PayThenEnqueue();
    eng::Routine SoundThenEnqueue();
    eng::Routine EnqueueAfter(float seconds);

    bm::StateMachine stateMachine;
    std::unique_ptr<TapRewardState> initialState;
    std::unique_ptr<TapRewardSpawnState> spawnState;
    std::unique_ptr<TapRewardIdleState> idleState;
    std::unique_ptr<TapRewardSuccessState> successState;
    std::unique_ptr<TapRewardFailState> failState;
    std::unique_ptr<TapRewardDisappearState> disappearState;
    eng::Ref<TapRewardsManager> manager;
    eng::Transform* point = nullptr;
    float lifetime = 0.f;
};

}  // namespace bm
