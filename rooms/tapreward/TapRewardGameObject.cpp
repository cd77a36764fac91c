/*
 * Drives one dusty through its timed life. Spawn enters the spawn state, and each state calls back
 * into its Begin method, which starts a routine; when that routine's wait ends it either changes
 * state or hands the object back to the manager. A tap cuts the idle stage short and leads to
 * success or failure. The states are built once and reused for every later spawn.
 */
#include "rooms/tapreward/TapRewardGameObject.h"

#include "economy/dailytasks/DailyTasksManager.h"
#include "platform/engine/GameObject.h"
#include "rooms/tapreward/TapRewardsManager.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {

namespace {
// Each ending takes 2 s before the object is handed back: 0.5 + 1.5 on success, 0.25 + 1.75 on
// failure and 2 when it vanishes.
constexpr float kSpawnSeconds = 1.5f;
constexpr float kPayDelay = 0.5f;
constexpr float kAfterPay = 1.5f;
constexpr float kFailSoundDelay = 0.25f;
constexpr float kAfterFailSound = 1.75f;
constexpr float kDisappearSeconds = 2.f;

void PlayTapDusty() {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayTapDusty();
}
}  // namespace

void TapRewardGameObject::Build() {
    // Spawn may come before Start, so both call this; spawnState marks the work as done, and a
    // second build would replace states the machine still refers to.
    if (spawnState) return;
    initialState = std::make_unique<TapRewardState>(this);
    spawnState = std::make_unique<TapRewardSpawnState>(this);
    idleState = std::make_unique<TapRewardIdleState>(this);
    successState = std::make_unique<TapRewardSuccessState>(this);
    failState = std::make_unique<TapRewardFailState>(this);
    disappearState = std::make_unique<TapRewardDisappearState>(this);
    stateMachine = bm::StateMachine(*initialState);
}

void TapRewardGameObject::Start() {
    if (triggerGameObject) triggerGameObject->SetActive(false);
    Build();
}

void TapRewardGameObject::Update() {
    if (State* current = stateMachine.CurrentState()) current->LogicUpdate();
}

void TapRewardGameObject::Spawn(TapRewardsManager* owner, eng::Transform* at, float life) {
    Build();
    manager = owner;
    point = at;
    lifetime = life;
    if (at) transform().SetPosition(at->position());
    // Comes last, because the states entered from here on use the manager, point and lifetime set
    // above. A null point leaves the position as it was.
    stateMachine.ChangeState(*spawnState);
}

void TapRewardGameObject::OnTap() {
    // Only the idle state takes taps, so a second tap after the outcome is chosen is dropped. The
    // null test covers a tap before Build, when both pointers could be null and compare equal.
    if (stateMachine.CurrentState() != idleState.get() || !idleState) return;
    TapRewardsManager* owner = manager.Get();
    if (!owner) {
        stateMachine.ChangeState(*failState);
        return;
    }
    // The task progress comes first, so the tap that completes the task can already start the pause.
    if (DailyTasksManager* tasks = owner->DailyTasks()) tasks->UpdateTask(Quest::TapNDusties);
    if (owner->TryLuck()) stateMachine.ChangeState(*successState);
    else stateMachine.ChangeState(*failState);
}

void TapRewardGameObject::Enqueue() {
    if (TapRewardsManager* owner = manager.Get()) owner->EnqueueTapRewardGameObject(this, point);
}

// Must run before the next routine is started, as StopAllRoutines would cancel that one too.
// Stopping the lifetime countdown keeps a tapped dusty from switching to the disappear state
// halfway through its outcome. The body's position is left alone, so the reward appears where the
// dusty was tapped.
void TapRewardGameObject::LeavePlay() {
    if (triggerGameObject) triggerGameObject->SetActive(false);
    if (body) body->localScale = eng::Vector3::one();
    StopAllRoutines();
}

void TapRewardGameObject::BeginSpawn() {
    if (triggerGameObject) triggerGameObject->SetActive(false);
    if (body) {
        body->localScale = eng::Vector3::one();
        // A reused dusty still has the offset of its last hop.
        body->localPosition = eng::Vector3{};
    }
    StartRoutine(IdleAfter(kSpawnSeconds));
}

void TapRewardGameObject::BeginIdle() {
    if (triggerGameObject) triggerGameObject->SetActive(true);
    StartRoutine(DisappearAfter(lifetime));
}

void TapRewardGameObject::BeginSuccess() {
    LeavePlay();
    PlayTapDusty();
    StartRoutine(PayThenEnqueue());
}

void TapRewardGameObject::BeginFail() {
    LeavePlay();
    StartRoutine(SoundThenEnqueue());
}

void TapRewardGameObject::BeginDisappear() {
    LeavePlay();
    StartRoutine(EnqueueAfter(kDisappearSeconds));
}

eng::Routine TapRewardGameObject::IdleAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    stateMachine.ChangeState(*idleState);
}

eng::Routine TapRewardGameObject::DisappearAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    stateMachine.ChangeState(*disappearState);
}

eng::Routine TapRewardGameObject::PayThenEnqueue() {
    co_await eng::WaitForSeconds{kPayDelay};
    // The manager is looked up again after the wait, since it may have gone in the meantime.
    if (TapRewardsManager* owner = manager.Get()) owner->GiveReward(body ? body->position() : transform().position());
    co_await eng::WaitForSeconds{kAfterPay};
    Enqueue();
}

eng::Routine TapRewardGameObject::SoundThenEnqueue() {
    co_await eng::WaitForSeconds{kFailSoundDelay};
    PlayTapDusty();
    co_await eng::WaitForSeconds{kAfterFailSound};
    Enqueue();
}

eng::Routine TapRewardGameObject::EnqueueAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    Enqueue();
}

}  // namespace bm
