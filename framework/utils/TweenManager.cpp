/*
 * Keeps tweens in one static registry keyed by unique id and feeds them the frame time. The Create
 * overloads turn an ease or a curve into a plain function and end in the first one, which makes
 * the manager object and the registry on demand. From then on the component's Update runs Advance,
 * which first drops the tweens that have stopped and then updates the others. Callbacks may create
 * or stop tweens at any of these points, so loops that can run callbacks work on copied lists.
 */
#include "framework/utils/TweenManager.h"

#include <vector>

#include "platform/engine/Time.h"

namespace bm {

eng::Ref<eng::GameObject> TweenManager::root;
std::unique_ptr<TweenManager::Registry> TweenManager::tweens;
// A frame count starts at 0 or above, so -1 lets the first frame through.
int64_t TweenManager::lastFrame = -1;

std::shared_ptr<Tween> TweenManager::Create(std::shared_ptr<Tween::Config> config, Tween::Easing easeFunction,
                                            Tween::Callback updateCallback, Tween::Callback finishCallback) {
    // Runs on the first call and again after OnDestroy has cleared the root.
    if (!root) {
        eng::GameObject* made = eng::GameObject::Create("TweenManager");
        made->AddComponent<TweenManager>();
        eng::DontDestroyOnLoad(made);
        root = made;
    }
    if (!tweens) tweens = std::make_unique<Registry>();

    auto tween = std::make_shared<Tween>(std::move(config), std::move(easeFunction), std::move(updateCallback),
                                         std::move(finishCallback));
    // The reference points into the new tween's config, which that tween keeps alive, so erasing
    // the old entry doesn't invalidate it even if both tweens share one config.
    const std::string& key = tween->CurrentConfig->UniqueId;
    const auto existing = tweens->find(key);
    if (existing != tweens->end()) {
        // Replaced without any of its callbacks.
        existing->second->CurrentState = Tween::State::Stopped;
        tweens->erase(existing);
    }
    // A map's emplace leaves an existing entry in place, so the old one has to be erased first.
    tweens->emplace(key, tween);
    return tween;
}

std::shared_ptr<Tween> TweenManager::Create(std::shared_ptr<Tween::Config> config, Easings::All ease,
                                            Tween::Callback updateCallback, Tween::Callback finishCallback) {
    const auto found = Easings::Functions.find(ease);
    Tween::Easing function;
    // An ease without an entry leaves the function empty, and the tween then uses its progress
    // unchanged, which is linear.
    if (found != Easings::Functions.end()) function = found->second;
    return Create(std::move(config), std::move(function), std::move(updateCallback), std::move(finishCallback));
}

std::shared_ptr<Tween> TweenManager::Create(std::shared_ptr<Tween::Config> config, const eng::AnimationCurve& curve,
                                            Tween::Callback updateCallback, Tween::Callback finishCallback) {
    Tween::Easing function = [curve](float progress) { return curve.Evaluate(progress); };
    return Create(std::move(config), std::move(function), std::move(updateCallback), std::move(finishCallback));
}

std::shared_ptr<Tween> TweenManager::Delay(const eng::Object& owner, std::string id, float time, bool useUnscaledTime,
                                           Tween::Callback finishCallback) {
    // With a time of 3 the value is 0.5 after 1.5 seconds. A second delay with the same owner and
    // id replaces the first, whose finish callback then doesn't run.
    auto config = std::make_shared<Tween::Config>(owner, std::move(id), 0.f, 1.f, time, useUnscaledTime);
    return Create(std::move(config), Easings::All::Linear, nullptr, std::move(finishCallback));
}

// Stop can run callbacks that add or replace registry entries. The copied pointers keep the loop
// valid and the visited tweens alive meanwhile.
std::vector<std::shared_ptr<Tween>> TweenManager::Registered() {
    std::vector<std::shared_ptr<Tween>> out;
    if (!tweens) return out;
    out.reserve(tweens->size());
    for (const auto& [key, tween] : *tweens) out.push_back(tween);
    return out;
}

namespace {

bool HasId(const Tween& tween, std::string_view id) { return tween.CurrentConfig->Id == id; }

// Compares identity: a tween registered for a game object isn't found through one of its
// components.
bool HasOwner(const Tween& tween, const eng::Object& owner) { return tween.CurrentConfig->Owner.Get() == &owner; }

}  // namespace

void TweenManager::StopTween(std::string_view id, Tween::StopAction stopAction) {
    for (const auto& tween : Registered())
        if (HasId(*tween, id)) tween->Stop(stopAction);
}

void TweenManager::StopTween(const eng::Object& owner, Tween::StopAction stopAction) {
    for (const auto& tween : Registered())
        if (HasOwner(*tween, owner)) tween->Stop(stopAction);
}

void TweenManager::PauseTween(std::string_view id) {
    for (const auto& tween : Registered())
        if (HasId(*tween, id)) tween->Pause();
}

void TweenManager::PauseTween(const eng::Object& owner) {
    for (const auto& tween : Registered())
        if (HasOwner(*tween, owner)) tween->Pause();
}

void TweenManager::ResumeTween(std::string_view id) {
    for (const auto& tween : Registered())
        if (HasId(*tween, id)) tween->Resume();
}

void TweenManager::ResumeTween(const eng::Object& owner) {
    for (const auto& tween : Registered())
        if (HasOwner(*tween, owner)) tween->Resume();
}

void TweenManager::Update() { Advance(); }

void TweenManager::Advance() {
    // However many manager components exist, the tweens advance once per frame.
    const int64_t frame = eng::Time::FrameCount();
    if (lastFrame == frame) return;
    lastFrame = frame;
    if (!tweens) return;

    // A stopped tween stays registered until this step of the next advance. Keys are collected
    // first so that no entry is erased under a running map iterator.
    std::vector<std::string> keys;
    for (const auto& [key, tween] : *tweens) keys.push_back(key);
    for (const std::string& key : keys) {
        const auto found = tweens->find(key);
        if (found != tweens->end() && found->second->CurrentState == Tween::State::Stopped) tweens->erase(found);
    }

    // The callbacks run below may change the map, so the pass goes by key. A tween created under a
    // new key during the pass isn't in the list and gets its first step in the next frame.
    keys.clear();
    for (const auto& [key, tween] : *tweens) keys.push_back(key);
    for (const std::string& key : keys) {
        // A tween that replaced another under this key during the pass is the one advanced.
        const auto found = tweens->find(key);
        if (found == tweens->end()) continue;
        const std::shared_ptr<Tween> tween = found->second;   // alive through its own callbacks
        // Each tween picks its clock: unscaled time goes on while the game's time scale is 0. A
        // paused tween ignores the step.
        tween->Update(tween->CurrentConfig->UseUnscaledTime ? eng::Time::UnscaledDeltaTime() : eng::Time::DeltaTime());
    }
}

void TweenManager::OnDestroy() {
    // The registry is shared, so the end of a manager component on some other object must not
    // clear it while the root stands.
    if (root && root.Get() != gameObject()) return;
    root.Reset();
    tweens.reset();
    lastFrame = -1;
}

}  // namespace bm
