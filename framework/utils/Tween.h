#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bm {

// One float moved from a start value to an end value over a duration, shaped by an easing
// function, reporting each step and its end through callbacks.
class Tween {
public:
    enum class State { Running = 0, Paused = 1, Stopped = 2 };
    enum class StopAction { CompleteInterpolationAndCallFinish = 0, CallFinish = 1, DoNothing = 2 };

    // The settings of a tween, shared between the caller and the tween.
    class Config {
    public:
        // The registry key is the owner's instance id in decimal followed by `id`: -2468 and "abc" give "-2468abc".
        Config(const eng::Object& owner, std::string id, float startValue, float endValue, float duration,
               bool useUnscaledTime = false);
        // No owner; `uniqueId` is both the id and the key.
        Config(std::string uniqueId, float startValue, float endValue, float duration, bool useUnscaledTime = false);

        eng::Ref<const eng::Object> Owner;   // may be none
        std::string Id;
        std::string UniqueId;
        float StartValue = 0.f;
        float EndValue = 0.f;
        float Length = 0.f;   // |EndValue - StartValue|
        float Duration = 0.f;
        bool UseUnscaledTime = false;
    };

    using Easing = std::function<float(float)>;
    using Callback = std::function<void(Tween&)>;

    // Running, every number 0.
    Tween(std::shared_ptr<Config> config, Easing easeFunction, Callback updateCallback, Callback finishCallback);

    // Advances a running tween; reaching the duration completes it.
    void Update(float elapsedTime);
    // A tween stops once; later calls do nothing.
    void Stop(StopAction stopAction);
    void UpdateInterpolation();
    void Pause();
    void Resume();

    std::shared_ptr<Config> CurrentConfig;
    State CurrentState = State::Running;
    float Time = 0.f;   // seconds, within 0..Duration
    float Progress = 0.f;
    float DeltaProgress = 0.f;
    float Value = 0.f;
    float DeltaValue = 0.f;
    Callback UpdateCallback;
    Callback FinishCallback;
    Easing EaseFunction;
};

}  // namespace bm
