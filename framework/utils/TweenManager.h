#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/utils/Easings.h"
#include "framework/utils/Tween.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bm {

// Registry of the running tweens by unique id, advanced once per frame by the component that the
// first Create puts on a persistent object named "TweenManager".
class TweenManager : public eng::Component {
public:
    // Registers a new tween; one already under the same unique id is stopped silently and replaced.
    static std::shared_ptr<Tween> Create(std::shared_ptr<Tween::Config> config, Tween::Easing easeFunction,
                                         Tween::Callback updateCallback, Tween::Callback finishCallback);
    static std::shared_ptr<Tween> Create(std::shared_ptr<Tween::Config> config, Easings::All ease,
                                         Tween::Callback updateCallback, Tween::Callback finishCallback);
    // The curve is evaluated at the progress. It is copied, so later edits to the caller's curve
    // do not reach a running tween.
    static std::shared_ptr<Tween> Create(std::shared_ptr<Tween::Config> config, const eng::AnimationCurve& curve,
                                         Tween::Callback updateCallback, Tween::Callback finishCallback);

    // A timer made of a linear tween from 0 to 1 over `time`.
    static std::shared_ptr<Tween> Delay(const eng::Object& owner, std::string id, float time, bool useUnscaledTime,
                                        Tween::Callback finishCallback);

    // By the configuration's Id (of any owner), or by owner; only tweens registered at the call are visited.
    static void StopTween(std::string_view id, Tween::StopAction stopAction);
    static void StopTween(const eng::Object& owner, Tween::StopAction stopAction);
    static void PauseTween(std::string_view id);
    static void PauseTween(const eng::Object& owner);
    static void ResumeTween(std::string_view id);
    static void ResumeTween(const eng::Object& owner);

protected:
    void Update() override;
    // The registry lives as long as its root object: for the run, or for one engine in tests.
    void OnDestroy() override;

private:
    using Registry = std::map<std::string, std::shared_ptr<Tween>, std::less<>>;

    // The tweens registered now, in key order.
    static std::vector<std::shared_ptr<Tween>> Registered();
    static void Advance();

    static eng::Ref<eng::GameObject> root;
    static std::unique_ptr<Registry> tweens;
    static int64_t lastFrame;
};

}  // namespace bm
