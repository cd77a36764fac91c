/*
 * Drives an engine through its life: Tick moves the clock, hands queued input and posted work to
 * the game, then runs the passes in a fixed order over the shared EngineState. Step, StepFor and
 * StepUntil feed Tick with deltas from the engine's clock. Live engines sit in a process-wide list
 * guarded by liveMutex, and CurrentState finds the current one through an atomic without taking
 * the lock. Pause, Focus and Quit deliver application moments outside the passes; a quit asked for
 * while a frame or game code runs is put off to the end of a frame.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cxxabi.h>
#include <mutex>
#include <typeinfo>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/engine/Time.h"

namespace eng {

namespace {

// Mirrors the back of liveEngines. Written only with liveMutex held; a plain lookup loads it
// without the lock.
std::atomic<Engine*> currentEngine{nullptr};
std::mutex liveMutex;
std::vector<Engine*> liveEngines;   // in creation order; the last one is current

// Whole microseconds, so the accumulator in Tick loses nothing to rounding: 20,000 us is 0.02 s,
// or 50 steps per scaled second.
constexpr int64_t kFixedStepUs = 20'000;

// The phases below are skipped whole when they have nothing to do: a frame of a scene at rest
// costs its behaviours' calls and little else.
bool DestroysWaiting(const detail::EngineState& s) { return !s.timedDestroys.empty() || !s.destroyQueue.empty(); }

}  // namespace

namespace detail {

EngineState* CurrentState() {
    Engine* e = currentEngine.load();
    return e != nullptr ? e->state.get() : nullptr;
}

// ---- calls into game code ----

Lifecycle::CallScope::CallScope() : state(CurrentState()) {
    // A depth above zero tells Quit that game code is on the stack even when no frame is running.
    if (state != nullptr) ++state->callDepth;
}

// Lowers the counter of the state captured at construction, so the pair stays balanced even if
// another engine became current during the call.
Lifecycle::CallScope::~CallScope() {
    if (state != nullptr) --state->callDepth;
}

// typeid on the reference finds the most derived class; its name is cut to what follows the last
// "::", so game::Mover is logged as Mover.
std::string Lifecycle::TypeName(const Object& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence the free below. On failure it returns null:
    // the mangled name is used and free does nothing.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
    // Template names stay whole, because the last "::" may lie inside the arguments:
    // Box<game::Item> would be cut to "Item>".
    if (name.find('<') == std::string::npos) {
        const size_t colon = name.rfind("::");
        if (colon != std::string::npos) name = name.substr(colon + 2);
    }
    return name;
}

void Lifecycle::LogFailure(const Component& c, const char* what, const char* message) {
    const std::string context = c.owner != nullptr ? c.owner->name : c.name;
    Log::Exception(TypeName(c) + "." + what + " threw: " + message, context);
}

void Lifecycle::LogFailure(const char* what, std::string_view context, const char* message) {
    Log::Exception(std::string(what) + " threw: " + message, context);
}

}  // namespace detail

using detail::Lifecycle;

// ---- Engine ----

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : opts(options), state(std::make_unique<detail::EngineState>()) {
    // The negated comparison also catches NaN, which a plain "<= 0" would let through to the
    // clock.
    if (!(opts.stepSeconds > 0)) opts.stepSeconds = 1.0 / 30;
    state->engine = this;
    if (opts.stepped) state->clock = std::make_unique<SteppedClock>(opts.stepSeconds);
    else state->clock = std::make_unique<RealClock>(opts.stepSeconds);

    // Runs before the engine is listed, so CurrentState still gives the previous engine or null
    // here; the state has to be passed in.
    Lifecycle::InitScenes(*state);

    {
        std::lock_guard lock(liveMutex);
        liveEngines.push_back(this);
        currentEngine = this;
    }
    // Tick ends by asking IsQuitting, so a quit left from an earlier engine would end this one
    // after its first frame.
    Application::ClearQuit();
    Application::SetPlaying(true);
}

Engine::~Engine() {
    detail::EngineState& s = *state;
    s.tearingDown = true;
    // Objects go while this engine is still in the live list, and before the routines are stopped
    // and dropped.
    Lifecycle::DestroyEverything(s);
    Lifecycle::ForgetAllObjects(s);   // anything made by an OnDestroy above
    for (const auto& r : s.routines) Lifecycle::StopState(*r);
    s.routines.clear();
    s.loads.clear();
    s.unloads.clear();
    s.failedOps.clear();
    // Waits out a PostToCurrentMainThread in progress. The state is freed only after this body,
    // when that function can no longer find the engine.
    std::lock_guard lock(liveMutex);
    std::erase(liveEngines, this);
    // Engines may go in any order. With A, B and C alive, destroying B leaves C current, and
    // destroying C then brings back A.
    currentEngine = liveEngines.empty() ? nullptr : liveEngines.back();
    Application::SetPlaying(!liveEngines.empty());
}

Engine* Engine::Current() { return currentEngine.load(); }

void Engine::Tick(double dt) {
    detail::EngineState& s = *state;
    if (s.quitDone) return;
    // Game code can reach Tick from inside a pass; a nested frame would restart the phases and
    // move time in the middle of the outer one.
    if (s.inFrame) {
        Log::Error("Engine::Tick called inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    detail::TimeState& t = s.time;

    // 1. Clock, device clock, input, main-thread posts.
    s.phase = detail::Phase::Clock;
    // NaN, infinite and negative deltas become zero: the frame still runs, but no time passes.
    const double raw = std::isfinite(dt) && dt > 0 ? dt : 0.0;
    // Only game time is capped. After a 2 s stall realTime gains the full 2 s, while unscaledTime
    // gains MaximumDeltaTime.
    const double capped = std::min(raw, static_cast<double>(Time::MaximumDeltaTime));
    const int64_t scaledBefore = t.scaledUs;
    t.realDelta = raw;
    t.unscaledDelta = capped;
    t.scaledDelta = capped * t.timeScale;
    const double realBefore = t.realTime;
    t.realTime += raw;
    t.unscaledTime += capped;
    t.scaledTime += t.scaledDelta;
    // Converted from the running total rather than summed from rounded deltas, so rounding errors
    // do not pile up.
    t.scaledUs = detail::ToMicros(t.scaledTime);
    // The device clock's ticks are worked out only while it is simulated; the first simulated frame
    // counts from where the frame before ended, as if they had been kept all along.
    if (DeviceClock::IsSimulated()) {
        const auto ticksAt = [](double seconds) {
            return detail::RoundToInt64(seconds * static_cast<double>(TimeSpan::TicksPerSecond));
        };
        if (!t.deviceTicksKept) t.deviceTicks = ticksAt(realBefore);
        t.deviceTicksKept = true;
        const int64_t deviceTarget = ticksAt(t.realTime);
        // The difference of two rounded totals, so the ticks handed to the device clock add up to
        // the rounded total however many frames they took.
        const int64_t deviceStep = deviceTarget - t.deviceTicks;
        t.deviceTicks = deviceTarget;
        if (deviceStep > 0) DeviceClock::Advance(TimeSpan::FromTicks(deviceStep));
    } else {
        t.deviceTicksKept = false;
    }

    detail::InputState& in = s.input;
    // Only the per-frame marks are cleared; pointer and pointerHeld carry over until an event
    // changes them.
    in.backKeyDown = false;
    in.keysDown.clear();
    in.taps.clear();
    in.pointerWentDown = false;
    in.pointerWentUp = false;
    std::vector<detail::InputState::Pending> events;
    // Swapped out first, so input queued by a handler below waits for the next frame instead of
    // changing the list being walked.
    if (!in.queue.empty()) events.swap(in.queue);
    for (const auto& e : events) {
        if (e.key != 0) {
            in.keysDown.push_back(e.key);
        } else if (e.back) {
            in.backKeyDown = true;
            Lifecycle::Guard("BackKeyPressed handler", {}, [&in] { in.backKeyPressed.Invoke(); });
        } else if (e.moveOnly) {
            in.pointer = e.tap;
            // The third value is the finger's change: 1 for down, -1 for up, 0 for a move.
            in.touchQueue.push_back({Input::ShownFingerId, e.tap, 0, true});
        } else if (e.press != 0) {
            in.pointer = e.tap;
            (e.press > 0 ? in.pointerWentDown : in.pointerWentUp) = true;
            in.pointerHeld = e.press > 0;
            in.touchQueue.push_back({Input::ShownFingerId, e.tap, e.press > 0 ? 1 : -1, true});
        } else {
            // An event with none of the marks above is a whole tap: down and up in the same frame,
            // with pointerHeld left as it was.
            in.pointer = e.tap;
            in.pointerWentDown = true;
            in.pointerWentUp = true;
            in.taps.push_back(e.tap);
            in.shownTaps.push_back(e.tap);
            Lifecycle::Guard("Tapped handler", {}, [&in, &e] { in.tapped.Invoke(e.tap.x, e.tap.y); });
        }
    }

    if (!in.touches.empty() || !in.touchQueue.empty() || !in.shownTaps.empty()) detail::ApplyTouches(in);

    // A plain read first: the exchange is a locked instruction, and most frames have no posts.
    if (s.anyPosts.load(std::memory_order_relaxed) && s.anyPosts.exchange(false, std::memory_order_acquire)) {
        // The flag was cleared before this swap. A post that slips in between raises it again,
        // which costs an empty pass next frame but loses no work.
        std::vector<std::function<void()>> posts;
        {
            // The lock covers only the swap, so a post can itself call PostToMainThread without
            // deadlock.
            std::lock_guard lock(s.postMutex);
            posts.swap(s.posts);
        }
        for (auto& fn : posts) Lifecycle::Guard("Main-thread post", {}, fn);
    }

    // 2. Start pass, until no component waits to start.
    s.phase = detail::Phase::Start;
    if (!s.startQueue.empty()) Lifecycle::RunStartPass(s);

    // 3. Fixed steps on scaled time.
    s.phase = detail::Phase::Fixed;
    // At 1/30 s and scale 1 the first frame brings 33,333 us: one step runs and 13,333 stay. The
    // next frame starts from about 46,667, runs two steps and keeps about 6,667.
    t.fixedAccumulator += t.scaledUs - scaledBefore;
    while (t.fixedAccumulator >= kFixedStepUs) {
        t.fixedAccumulator -= kFixedStepUs;
        ++t.fixedSteps;
        t.inFixedStep = true;
        if (Lifecycle::PassWaits(s, detail::Pass::Fixed)) Lifecycle::RunBehaviourPass(s, detail::Pass::Fixed);
        if (!s.routines.empty())
            Lifecycle::ResumeWhere(s, [](detail::EngineState& st, const detail::RoutineState& r) {
                // Strictly later: a wait recorded at step 5 is ready from step 6 on, not within
                // step 5.
                return r.wait.kind == detail::WaitKind::FixedStep && st.time.fixedSteps > r.wait.fixedStep;
            });
        t.inFixedStep = false;
    }

    // 4. Update.
    s.phase = detail::Phase::Update;
    if (Lifecycle::PassWaits(s, detail::Pass::Update)) Lifecycle::RunBehaviourPass(s, detail::Pass::Update);

    // 5. Scene jobs.
    s.phase = detail::Phase::SceneJobs;
    if (!s.failedOps.empty() || !s.unloads.empty() || !s.loads.empty()) Lifecycle::RunSceneJobs(s);

    // 6. Routines.
    s.phase = detail::Phase::Routines;
    if (!s.routines.empty())
        Lifecycle::ResumeWhere(s, [](detail::EngineState& st, const detail::RoutineState& r) {
            return Lifecycle::WaitReady(st, r.wait);
        });

    // 7. LateUpdate.
    s.phase = detail::Phase::LateUpdate;
    if (Lifecycle::PassWaits(s, detail::Pass::Late)) Lifecycle::RunBehaviourPass(s, detail::Pass::Late);

    // 8. Destroy pass.
    s.phase = detail::Phase::DestroyA;
    if (DestroysWaiting(s)) Lifecycle::RunDestroyPass(s);

    // Render: cameras and their image effects, then immediate-mode drawing.
    s.phase = detail::Phase::Render;
    if (s.passes.stale || !s.passes.cameras.empty() || !s.passes.drawers.empty() || !s.blits.empty())
        Lifecycle::RunRender(s);
    if (!s.pixels.targets.empty() || s.pixels.wantedFrame == t.frameCount) detail::DrawPixels(s);

    // 9. End-of-frame routines.
    s.phase = detail::Phase::EndOfFrame;
    if (!s.routines.empty())
        Lifecycle::ResumeWhere(s, [](detail::EngineState& st, const detail::RoutineState& r) {
            // A wait marked lateInFrame and recorded in frame 7 is passed over while frameCount is
            // 7 and resumed in frame 8; without the mark it is ready in frame 7 already.
            return r.wait.kind == detail::WaitKind::EndOfFrame && (r.wait.frame < st.time.frameCount || !r.wait.lateInFrame);
        });
    // The screen is read only at the end of its frame, so its painted image goes now.
    if (s.pixels.screen) detail::ReleaseScreen(s);

    // 10. Destroy pass.
    s.phase = detail::Phase::DestroyB;
    if (DestroysWaiting(s)) Lifecycle::RunDestroyPass(s);

    // Ended routines leave the list here, after the frame's last resume pass has walked it.
    if (!s.routines.empty()) std::erase_if(s.routines, [](const auto& r) { return r->status != RoutineStatus::Running; });
    ++t.frameCount;
    s.phase = detail::Phase::Idle;
    s.inFrame = false;
    // Checked last because quitting destroys every object, and the passes above may still be using
    // them.
    if (s.quitRequested || Application::IsQuitting()) Lifecycle::DoQuit(s);
}

void Engine::Step() { Tick(state->clock->NextDelta()); }

void Engine::StepFor(double seconds) {
    double elapsed = 0;
    // The slack absorbs rounding: thirty deltas of 1/30 may sum to just under 1, and StepFor(1)
    // would then run a 31st frame.
    while (elapsed + 1e-9 < seconds && !state->quitDone) {
        const double dt = state->clock->NextDelta();
        Tick(dt);
        elapsed += dt;
    }
}

bool Engine::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (state->quitDone) return false;
        Step();
    }
    // A last look after the final frame: with maxFrames 3, success brought about by the third
    // frame still counts.
    return pred();
}

void Engine::PostToMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(state->postMutex);
    state->posts.push_back(std::move(fn));
    // Raised after the push and under the lock; the release pairs with the acquire exchange in
    // Tick.
    state->anyPosts.store(true, std::memory_order_release);
}

bool Engine::PostToCurrentMainThread(std::function<void()> fn) {
    if (!fn) return false;
    std::lock_guard lock(liveMutex);   // the engine cannot leave the live list while posting
    Engine* engine = currentEngine.load();
    if (engine == nullptr) return false;
    // Takes postMutex while liveMutex is held, so nothing may ask for liveMutex while holding
    // postMutex.
    engine->PostToMainThread(std::move(fn));
    return true;
}

void Engine::Pause(bool paused) {
    detail::EngineState& s = *state;
    if (s.quitDone || paused == s.paused) return;
    if (paused) {
        // Runs before paused is set, so focus handlers still see IsPaused() as false.
        if (s.focused) Focus(false);
        s.paused = true;
        Lifecycle::DeliverPause(s, true);
        Lifecycle::Guard("Paused handler", {}, [&s] { s.pausedEvent.Invoke(true); });
        // Saved after the handlers, so that preferences they write are included.
        PlayerPrefs::Save();
    } else {
        s.paused = false;
        Lifecycle::DeliverPause(s, false);
        Lifecycle::Guard("Paused handler", {}, [&s] { s.pausedEvent.Invoke(false); });
        if (!s.focused) Focus(true);
    }
}

void Engine::Focus(bool focused) {
    detail::EngineState& s = *state;
    if (s.quitDone || focused == s.focused) return;
    // Set before delivery: handlers read the new value from HasFocus, and a nested call with the
    // same value returns at once.
    s.focused = focused;
    Lifecycle::DeliverFocus(s, focused);
    Lifecycle::Guard("Focused handler", {}, [&s, focused] { s.focusedEvent.Invoke(focused); });
}

void Engine::Quit() {
    detail::EngineState& s = *state;
    if (s.quitDone) return;
    if (s.inFrame || s.callDepth > 0) {
        // If game code asks outside a frame, the request waits until the next Tick ends.
        s.quitRequested = true;   // objects may be on the call stack: at the end of the frame
        return;
    }
    Lifecycle::DoQuit(s);
}

bool Engine::IsPaused() const { return state->paused; }
bool Engine::HasFocus() const { return state->focused; }
bool Engine::HasQuit() const { return state->quitDone; }

// These events live in the engine's state, so references to them must not outlive the engine.
Event<bool>& Engine::Paused() { return state->pausedEvent; }
Event<bool>& Engine::Focused() { return state->focusedEvent; }
Event<>& Engine::Quitting() { return state->quittingEvent; }

}  // namespace eng
