#pragma once
#include <functional>
#include <memory>

#include "platform/core/Event.h"

namespace eng {

namespace detail {
struct EngineState;
struct EngineState* CurrentState();
}  // namespace detail

// Owns the world: scenes and their objects, routines, time, input. Static facades (Time, Input,
// SceneManager, GameObject::Create) use Engine::Current(), the live engine made last.
//
//   eng::Engine engine;                                   // stepped, 1/30 s per frame
//   auto* go = eng::GameObject::Create("Player");
//   auto* mover = go->AddComponent<Mover>(2.5f);          // Awake, OnEnable
//   engine.Step();                                        // Start, Update, ...
//
// A frame: 1 clock and delta (capped at 1/3 s), device clock advance, input, main-thread posts;
// 2 Start pass; 3 fixed steps of 0.02 s scaled; 4 Update; 5 scene jobs; 6 routines; 7 LateUpdate;
// 8 destroy pass; render (cameras, image effects, immediate drawing); 9 end-of-frame routines; 10 destroy pass; frame count + 1.
class Engine {
public:
    struct Options {
        bool stepped = true;              // false: real time, each Step waits out stepSeconds at least
        double stepSeconds = 1.0 / 30;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();   // destroys every object (OnDisable, OnDestroy), then every routine
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    const Options& options() const { return opts; }

    // One frame of `dt` seconds. When the device clock is simulated it moves by dt too.
    void Tick(double dt);
    void Step();   // one frame with the clock's delta (stepSeconds when stepped)
    void StepFor(double seconds);
    // Steps until pred() holds (checked before each frame); false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames);

    // Thread-safe. Runs at the start of the next frame, in posting order; a post made while the
    // posts run waits for the frame after.
    void PostToMainThread(std::function<void()> fn);
    // The same for a thread that holds no engine of its own: posts to the engine running now, and
    // drops the work when none runs. Safe while an engine is being made or destroyed elsewhere.
    static bool PostToCurrentMainThread(std::function<void()> fn);

    // Application moments, delivered to every awake component on an active object.
    // Pause(true): OnApplicationFocus(false), OnApplicationPause(true), Paused(true), prefs saved.
    // Pause(false): OnApplicationPause(false), Paused(false), OnApplicationFocus(true).
    void Pause(bool paused);
    void Focus(bool focused);
    // OnApplicationQuit everywhere, Quitting, prefs saved, then every object destroyed. Inside a frame
    // it happens when the frame ends; a later Tick does nothing. Application::Quit() asks for it too.
    void Quit();
    bool IsPaused() const;
    bool HasFocus() const;
    bool HasQuit() const;

    Event<bool>& Paused();
    Event<bool>& Focused();
    Event<>& Quitting();

private:
    friend detail::EngineState* detail::CurrentState();
    Options opts;
    std::unique_ptr<detail::EngineState> state;
};

}  // namespace eng
