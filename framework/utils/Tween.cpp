/*
 * Moves one float from a start to an end value as time is fed in. While time remains, Update adds
 * the elapsed time and recomputes the value through UpdateInterpolation; on reaching the duration
 * it hands over to Stop, which sets the final value and then runs the finish callback. Pause and
 * Resume switch between Running and Paused, so neither revives a stopped tween.
 */
#include "framework/utils/Tween.h"

#include <algorithm>
#include <cmath>

namespace bm {

Tween::Config::Config(const eng::Object& owner, std::string id, float startValue, float endValue, float duration,
                      bool useUnscaledTime)
    : Owner(&owner),
      Id(std::move(id)),
      UniqueId(std::to_string(owner.GetInstanceID()) + Id),
      StartValue(startValue),
      EndValue(endValue),
      Length(std::fabs(endValue - startValue)),
      Duration(duration),
      UseUnscaledTime(useUnscaledTime) {}

// Members are initialised in declaration order, Id before UniqueId, so Id takes its copy before
// the string is moved from.
Tween::Config::Config(std::string uniqueId, float startValue, float endValue, float duration, bool useUnscaledTime)
    : Id(uniqueId),
      UniqueId(std::move(uniqueId)),
      StartValue(startValue),
      EndValue(endValue),
      Length(std::fabs(endValue - startValue)),
      Duration(duration),
      UseUnscaledTime(useUnscaledTime) {}

// A null config is replaced by an empty one with duration 0, so the other methods can use
// CurrentConfig without a check.
Tween::Tween(std::shared_ptr<Config> config, Easing easeFunction, Callback updateCallback,
             Callback finishCallback)
    : CurrentConfig(config ? std::move(config) : std::make_shared<Config>(std::string(), 0.f, 0.f, 0.f)),
      UpdateCallback(std::move(updateCallback)),
      FinishCallback(std::move(finishCallback)),
      EaseFunction(std::move(easeFunction)) {}

void Tween::Update(float elapsedTime) {
    if (CurrentState != State::Running) return;
    // A zero or negative duration holds the time at 0 and completes at once.
    const float duration = std::max(CurrentConfig->Duration, 0.f);
    // With a duration of 2, a time of 1.9 and a step of 0.25, the time becomes 2 and the tween
    // completes.
    Time = std::clamp(Time + elapsedTime, 0.f, duration);
    if (Time >= CurrentConfig->Duration) {
        Stop(StopAction::CompleteInterpolationAndCallFinish);
    } else {
        UpdateInterpolation();
    }
}

void Tween::Stop(StopAction stopAction) {
    if (CurrentState == State::Stopped) return;
    // Set before the callbacks run, so a Stop called from inside one returns at the check above.
    CurrentState = State::Stopped;
    switch (stopAction) {
        case StopAction::CompleteInterpolationAndCallFinish:
            Time = std::max(CurrentConfig->Duration, 0.f);
            UpdateInterpolation();
            [[fallthrough]];
        case StopAction::CallFinish:
            if (FinishCallback) {
                const Callback finish = FinishCallback;   // the callback may replace itself
                finish(*this);
            }
            break;
        case StopAction::DoNothing:
            break;
    }
}

void Tween::UpdateInterpolation() {
    const Config& config = *CurrentConfig;
    const float oldProgress = Progress;
    const float oldValue = Value;
    // Without a duration the tween is at its end, not at 0 / 0.
    Progress = config.Duration > 0.f ? Time / config.Duration : 1.f;
    DeltaProgress = Progress - oldProgress;
    const float eased = EaseFunction ? EaseFunction(Progress) : Progress;
    // From 10 to 20 with an eased progress of 0.25 the value is 12.5; an easing result above 1
    // overshoots the end value.
    Value = config.StartValue + (config.EndValue - config.StartValue) * eased;
    DeltaValue = Value - oldValue;
    if (UpdateCallback) {
        // The copy keeps the running function alive if the callback assigns a new UpdateCallback.
        const Callback update = UpdateCallback;
        update(*this);
    }
}

void Tween::Pause() {
    if (CurrentState == State::Running) CurrentState = State::Paused;
}

void Tween::Resume() {
    if (CurrentState == State::Paused) CurrentState = State::Running;
}

}  // namespace bm
