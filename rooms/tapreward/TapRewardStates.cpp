/*
 * The states of a dusty: entering one fires its animator trigger, then starts the matching timed
 * steps on the game object. Those steps decide when a state ends; nothing here changes state. The
 * idle state also animates the body every frame, alternating a hop with a short landing.
 */
#include "rooms/tapreward/TapRewardStates.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "rooms/tapreward/TapRewardGameObject.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {

namespace {
constexpr float kFallSpeedUp = 0.45f;   // a falling hop runs 1 / 0.45 times faster
constexpr float kLandingSeconds = 0.2f;
constexpr float kDrift = 0.1f;

void PlayBounce() {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayDustyBounce();
}
}  // namespace

// The hash is taken from the member because the parameter of the same name is moved into it, which
// needs trigger to be declared before animationParameterId. An empty trigger makes Enter and Exit
// leave the animator alone.
TapRewardState::TapRewardState(TapRewardGameObject* tapReward, std::string trigger)
    : tapReward(tapReward), trigger(std::move(trigger)),
      animationParameterId(this->trigger.empty() ? 0 : eng::Animator::StringToHash(this->trigger)) {}

void TapRewardState::Enter() {
    if (!trigger.empty() && tapReward->Animator()) tapReward->Animator()->SetTrigger(trigger);
}

void TapRewardState::Exit() {
    if (!trigger.empty() && tapReward->Animator()) tapReward->Animator()->ResetTrigger(trigger);
}

void TapRewardSpawnState::Enter() {
    TapRewardState::Enter();
    tapReward->BeginSpawn();
}

void TapRewardIdleState::Enter() {
    TapRewardState::Enter();
    // The state object serves every spawn, so the values of the previous life are cleared. The
    // first hop starts at the centre and drifts to a random offset within 0.1 either way.
    isWaiting = false;
    jumpLerp = 0.f;
    sineValue = 0.f;
    previousSineValue = 0.f;
    currentDisplacement = 0.f;
    displacement = eng::Random::Range(-kDrift, kDrift);
    bouncesCount = 0;
    PlayBounce();
    tapReward->BeginIdle();
}

void TapRewardIdleState::LogicUpdate() {
    eng::Transform* body = tapReward->Body();
    // Without a body there is no hopping, but the lifetime countdown runs elsewhere and still ends
    // the state.
    if (!body) return;
    const float dt = eng::Time::DeltaTime();
    if (!isWaiting) {
        // A fall is recognised by the last two heights. The rise covers half of jumpLerp in about
        // 0.5 s and the fall the other half in about 0.5 * 0.45 = 0.225 s.
        const float step = sineValue < previousSineValue ? dt / kFallSpeedUp : dt;
        jumpLerp = std::clamp(jumpLerp + step, 0.f, 1.f);
        previousSineValue = sineValue;
        sineValue = std::sin(jumpLerp * std::numbers::pi_v<float>);
        // Height follows the sine while the sideways offset moves linearly: from 0.04 to -0.06,
        // the peak at jumpLerp 0.5 lies at -0.01.
        body->localPosition = eng::Vector3::up() * (sineValue * height) +
                              eng::Vector3::right() * (currentDisplacement + (displacement - currentDisplacement) * jumpLerp);
        if (jumpLerp >= 1.f) {
            isWaiting = true;
            waitLerp = 0.f;
        }
        const float stretch = std::clamp(tapReward->StretchCurve().Evaluate(jumpLerp), 0.f, 1.f);
        body->localScale = eng::Vector3::Lerp(eng::Vector3::one(), {0.6f, 1.3f, 0.6f}, stretch);
    } else {
        // Not clamped, so the curve may be read slightly past 1 on the last landing frame.
        waitLerp += dt / kLandingSeconds;
        const float squash = std::clamp(tapReward->SquashCurve().Evaluate(waitLerp), 0.f, 1.f);
        body->localScale = eng::Vector3::Lerp(eng::Vector3::one(), {1.2f, 0.7f, 1.2f}, squash);
        if (waitLerp >= 1.f) {
            // The next hop starts where this one landed, otherwise the body would jump sideways.
            currentDisplacement = displacement;
            isWaiting = false;
            jumpLerp = 0.f;
            displacement = eng::Random::Range(-kDrift, kDrift);
            ++bouncesCount;
            // With the sound played on Enter this makes three bounces heard per life; later hops
            // are silent.
            if (bouncesCount <= 2) PlayBounce();
        }
    }
}

void TapRewardSuccessState::Enter() {
    TapRewardState::Enter();
    tapReward->BeginSuccess();
}

void TapRewardFailState::Enter() {
    TapRewardState::Enter();
    tapReward->BeginFail();
}

// Reached when the lifetime runs out without a tap.
void TapRewardDisappearState::Enter() {
    TapRewardState::Enter();
    tapReward->BeginDisappear();
}

}  // namespace bm
