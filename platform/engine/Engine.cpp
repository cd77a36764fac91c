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
#include "platform/engine/Time.h"

namespace eng {

namespace {

std::atomic<Engine*> currentEngine{nullptr};
std::mutex liveMutex;
std::vector<Engine*> liveEngines;   // in creation order; the last one is current

constexpr int64_t kFixedStepUs = 20'000;
constexpr int kMaxPassRounds = 64;   // Start or destroy work made by the work itself

}  // namespace

namespace detail {

EngineState* CurrentState() {
    Engine* e = currentEngine.load();
    return e != nullptr ? e->state.get() : nullptr;
}

// ---- calls into game code ----

Lifecycle::CallScope::CallScope() : state(CurrentState()) {
    if (state != nullptr) ++state->callDepth;
}

Lifecycle::CallScope::~CallScope() {
    if (state != nullptr) --state->callDepth;
}

std::string Lifecycle::TypeName(const Object& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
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

// ---- component state ----

bool Lifecycle::Alive(const GameObject& go) {
    for (const GameObject* p = &go; p != nullptr; p = p->parentObject)
        if (!p->activeSelf || p->destroying) return false;
    return true;
}

bool Lifecycle::Condemned(const Component& c) {
    if (c.destroyQueued) return true;
    for (const GameObject* p = c.owner; p != nullptr; p = p->parentObject)
        if (p->destroyQueued) return true;
    return false;
}

// Brings one component in line with its flags: Awake once when first active, OnEnable/OnDisable on
// every change of "enabled and active in the hierarchy", Start queued after the first OnEnable.
void Lifecycle::Refresh(Component& c) {
    if (c.awaitingBuild || c.owner == nullptr) return;
    auto active = [&c] { return !c.destroying && Alive(*c.owner); };
    if (!c.awoken && active()) {
        c.awoken = true;
        Call(c, "Awake", [&c] { c.Awake(); });
    }
    const bool enable = c.awoken && c.enabledSelf && active();
    if (enable && !c.enabledState) {
        c.enabledState = true;
        Call(c, "OnEnable", [&c] { c.OnEnable(); });
        EngineState* s = CurrentState();
        if (s != nullptr && c.enabledState && !c.started && !c.startQueued) {
            c.startQueued = true;
            s->startQueue.emplace_back(&c);
        }
    } else if (!enable && c.enabledState) {
        c.enabledState = false;
        StopRoutinesOf(c);
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    } else if (!active()) {
        StopRoutinesOf(c);
    }
}

void Lifecycle::RefreshTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    std::vector<Component*> comps;
    for (GameObject* go : tree)
        for (const auto& c : go->components) comps.push_back(c.get());
    for (Component* c : comps) Refresh(*c);
}

// ---- hierarchy ----

void Lifecycle::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.children) CollectSubtree(*child, out);
}

void Lifecycle::CollectPostOrder(GameObject& root, std::vector<GameObject*>& out) {
    for (const auto& child : root.children) CollectPostOrder(*child, out);
    out.push_back(&root);
}

void Lifecycle::CollectActive(GameObject& go, bool includeInactive, std::vector<GameObject*>& out) {
    if (!includeInactive && !go.activeSelf) return;
    out.push_back(&go);
    for (const auto& child : go.children) CollectActive(*child, includeInactive, out);
}

void Lifecycle::CollectObjects(EngineState& s, bool includeInactive, std::vector<GameObject*>& out) {
    auto walk = [&](Scene& scene) {
        for (const auto& root : scene.roots) CollectActive(*root, includeInactive, out);
    };
    for (Scene* scene : s.loaded) walk(*scene);
    walk(*s.persistent);
}

void Lifecycle::CollectComponentsIn(GameObject& go, bool includeInactive, std::vector<Component*>& out) {
    if (!includeInactive && !go.activeSelf) return;
    for (const auto& c : go.components) out.push_back(c.get());
    for (const auto& child : go.children) CollectComponentsIn(*child, includeInactive, out);
}

void Lifecycle::CollectComponents(EngineState& s, bool includeInactive, std::vector<Component*>& out) {
    out.reserve(s.lastComponentCount);
    for (Scene* scene : s.loaded)
        for (const auto& root : scene->roots) CollectComponentsIn(*root, includeInactive, out);
    for (const auto& root : s.persistent->roots) CollectComponentsIn(*root, includeInactive, out);
    s.lastComponentCount = out.size();
}

std::vector<std::unique_ptr<GameObject>>& Lifecycle::SiblingList(GameObject& go) {
    static std::vector<std::unique_ptr<GameObject>> none;
    if (go.parentObject != nullptr) return go.parentObject->children;
    if (go.ownerScene != nullptr) return go.ownerScene->roots;
    return none;
}

std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& go) {
    auto& list = SiblingList(go);
    std::unique_ptr<GameObject> owned;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &go) {
            owned = std::move(*it);
            list.erase(it);
            break;
        }
    }
    go.parentObject = nullptr;
    go.ownerScene = nullptr;
    return owned;
}

void Lifecycle::AttachRoot(std::unique_ptr<GameObject> go, Scene& scene, int index) {
    go->parentObject = nullptr;
    go->ownerScene = &scene;
    if (index < 0 || index >= static_cast<int>(scene.roots.size())) scene.roots.push_back(std::move(go));
    else scene.roots.insert(scene.roots.begin() + index, std::move(go));
}

void Lifecycle::AttachChild(std::unique_ptr<GameObject> go, GameObject& parent, int index) {
    go->parentObject = &parent;
    go->ownerScene = nullptr;
    if (index < 0 || index >= static_cast<int>(parent.children.size())) parent.children.push_back(std::move(go));
    else parent.children.insert(parent.children.begin() + index, std::move(go));
}

// ---- destruction ----

void Lifecycle::QueueDestroy(Object* obj, float delaySeconds) {
    if (obj == nullptr) return;
    EngineState* s = CurrentState();
    if (s == nullptr) {
        Log::Error("Destroy needs a running engine", obj->name);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    auto* c = dynamic_cast<Component*>(obj);
    if (go == nullptr && c == nullptr) {
        Log::Error("Destroy: only game objects and components can be destroyed", obj->name);
        return;
    }
    if (delaySeconds > 0.f) {
        s->timedDestroys.push_back({Ref<Object>(obj), s->time.scaledUs + ToMicros(delaySeconds)});
        return;
    }
    bool& queued = go != nullptr ? go->destroyQueued : c->destroyQueued;
    if (queued) return;
    queued = true;
    s->destroyQueue.emplace_back(obj);
}

// OnDisable over the subtree (parents first), OnDestroy children first (only where Awake ran), then free.
void Lifecycle::DestroyObjectNow(GameObject& go) {
    if (go.destroying) return;
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* o : tree) o->destroying = true;
    RefreshTree(go);

    tree.clear();
    CollectPostOrder(go, tree);   // again: OnDisable may have added children
    for (GameObject* o : tree) {
        o->destroying = true;
        std::vector<Component*> comps;
        for (const auto& c : o->components) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroying) continue;
            c->destroying = true;
            Refresh(*c);   // a component added by an OnDisable above
            if (c->awoken) Call(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    std::unique_ptr<GameObject> owned = Detach(go);
    owned.reset();
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.destroying || c.owner == nullptr || c.owner->destroying) return;
    c.destroying = true;
    Refresh(c);
    if (c.awoken) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    auto& list = c.owner->components;
    std::unique_ptr<Component> owned;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            owned = std::move(*it);
            list.erase(it);
            break;
        }
    }
    owned.reset();
}

void Lifecycle::DestroyRootsOf(Scene& scene) {
    for (int round = 0; round < kMaxPassRounds && !scene.roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : scene.roots) roots.emplace_back(r.get());
        for (const auto& r : roots)
            if (GameObject* go = r.Get()) DestroyObjectNow(*go);
    }
}

void Lifecycle::RunDestroyPass(EngineState& s) {
    const int64_t now = s.time.scaledUs;
    std::vector<Ref<Object>> due;
    std::erase_if(s.timedDestroys, [&](const TimedDestroy& t) {
        if (!t.target) return true;
        if (now < t.deadlineUs) return false;
        due.push_back(t.target);
        return true;
    });
    for (const auto& d : due)
        if (Object* o = d.Get()) QueueDestroy(o, 0.f);

    for (int round = 0; round < kMaxPassRounds && !s.destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(s.destroyQueue);
        for (const auto& ref : batch) {
            Object* o = ref.Get();
            if (o == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
    }
}

void Lifecycle::DestroyEverything(EngineState& s) {
    std::vector<Scene*> scenes = s.loaded;
    scenes.push_back(s.persistent);
    for (Scene* scene : scenes) DestroyRootsOf(*scene);
    s.destroyQueue.clear();
    s.timedDestroys.clear();
    s.startQueue.clear();
}

// ---- routines ----

void Lifecycle::ReleaseFrames(RoutineState& r) {
    auto frames = std::move(r.stack);
    r.stack.clear();
    r.owner = nullptr;
    r.wait = {};
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
}

void Lifecycle::StopState(RoutineState& r) {
    if (r.status == RoutineStatus::Running) r.status = RoutineStatus::Stopped;
    r.owner = nullptr;
    if (r.running == 0 && !r.stack.empty()) ReleaseFrames(r);
}

void Lifecycle::StopRoutinesOf(Component& c) {
    if (c.routines.empty()) return;
    auto list = std::move(c.routines);
    c.routines.clear();
    for (const auto& r : list) StopState(*r);
}

void Lifecycle::Resume(EngineState& s, const std::shared_ptr<RoutineState>& r) {
    if (r->status != RoutineStatus::Running || r->stack.empty() || r->running > 0) return;
    std::shared_ptr<RoutineState> keep = r;   // the owner may drop it while it runs
    keep->wait = {};
    ++keep->running;
    {
        CallScope scope;
        keep->stack.back().resume();
    }
    --keep->running;
    (void)s;
    if (keep->status != RoutineStatus::Running && keep->running == 0) ReleaseFrames(*keep);
}

bool Lifecycle::WaitReady(EngineState& s, const Wait& w) {
    const int64_t frame = s.time.frameCount;
    switch (w.kind) {
        case WaitKind::NextFrame: return frame > w.frame;
        case WaitKind::ScaledTime: return frame > w.frame && s.time.scaledUs >= w.deadlineUs;
        case WaitKind::RealTime: return frame > w.frame && s.time.realUs >= w.deadlineUs;
        case WaitKind::Until: return frame > w.frame && (!w.predicate || w.predicate());
        case WaitKind::Poll: return !w.predicate || w.predicate();
        default: return false;
    }
}

void Lifecycle::ResumeWhere(EngineState& s, bool (*ready)(EngineState&, const RoutineState&)) {
    const auto snapshot = s.routines;
    for (const auto& r : snapshot) {
        if (r->status != RoutineStatus::Running || r->running > 0 || r->stack.empty()) continue;
        bool go = false;
        // A wait condition is game code: it may stop its own routine (by disabling its object, say).
        // Counting it as running keeps the frames, and the condition itself, alive until it returns.
        ++r->running;
        try {
            go = ready(s, *r);
        } catch (const std::exception& e) {
            LogFailure("Routine wait condition", r->owner && r->owner->owner ? r->owner->owner->name : "", e.what());
            if (r->status == RoutineStatus::Running) r->status = RoutineStatus::Failed;
        } catch (...) {
            LogFailure("Routine wait condition", "", "unknown exception");
            if (r->status == RoutineStatus::Running) r->status = RoutineStatus::Failed;
        }
        --r->running;
        if (r->status != RoutineStatus::Running) {
            if (r->running == 0 && !r->stack.empty()) ReleaseFrames(*r);
            continue;
        }
        if (go) Resume(s, r);
    }
}

// ---- behaviour passes ----

void Lifecycle::RunBehaviourPass(EngineState& s, void (*call)(Component&), const char* what) {
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps) {
        if (!c->enabledState || !c->started) continue;
        Call(*c, what, [c, call] { call(*c); });
    }
}

void Lifecycle::DeliverPause(EngineState& s, bool paused) {
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps)
        if (c->awoken && !c->destroying) Call(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Lifecycle::DeliverFocus(EngineState& s, bool focused) {
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps)
        if (c->awoken && !c->destroying) Call(*c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

void Lifecycle::DoQuit(EngineState& s) {
    if (s.quitDone) return;
    s.quitDone = true;
    s.quitRequested = false;
    Application::Quit();
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps)
        if (c->awoken && !c->destroying) Call(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    Guard("Quitting handler", {}, [&s] { s.quittingEvent.Invoke(); });
    PlayerPrefs::Save();
    DestroyEverything(s);
    for (const auto& r : s.routines) StopState(*r);
    s.routines.clear();
}

}  // namespace detail

using detail::Lifecycle;

// ---- Engine ----

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : opts(options), state(std::make_unique<detail::EngineState>()) {
    if (!(opts.stepSeconds > 0)) opts.stepSeconds = 1.0 / 30;
    state->engine = this;
    if (opts.stepped) state->clock = std::make_unique<SteppedClock>(opts.stepSeconds);
    else state->clock = std::make_unique<RealClock>(opts.stepSeconds);

    Lifecycle::InitScenes(*state);

    {
        std::lock_guard lock(liveMutex);
        liveEngines.push_back(this);
        currentEngine = this;
    }
    Application::ClearQuit();
    Application::SetPlaying(true);
}

Engine::~Engine() {
    detail::EngineState& s = *state;
    s.tearingDown = true;
    Lifecycle::DestroyEverything(s);
    Lifecycle::ForgetAllObjects(s);   // anything made by an OnDestroy above
    for (const auto& r : s.routines) Lifecycle::StopState(*r);
    s.routines.clear();
    s.loads.clear();
    s.unloads.clear();
    s.failedOps.clear();
    std::lock_guard lock(liveMutex);
    std::erase(liveEngines, this);
    currentEngine = liveEngines.empty() ? nullptr : liveEngines.back();
    Application::SetPlaying(!liveEngines.empty());
}

Engine* Engine::Current() { return currentEngine.load(); }

void Engine::Tick(double dt) {
    detail::EngineState& s = *state;
    if (s.quitDone) return;
    if (s.inFrame) {
        Log::Error("Engine::Tick called inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    detail::TimeState& t = s.time;

    // 1. Clock, device clock, input, main-thread posts.
    s.phase = detail::Phase::Clock;
    const double raw = std::isfinite(dt) && dt > 0 ? dt : 0.0;
    const double capped = std::min(raw, static_cast<double>(Time::MaximumDeltaTime));
    const int64_t scaledBefore = t.scaledUs;
    t.realDelta = raw;
    t.unscaledDelta = capped;
    t.scaledDelta = capped * t.timeScale;
    t.realTime += raw;
    t.unscaledTime += capped;
    t.scaledTime += t.scaledDelta;
    t.scaledUs = detail::ToMicros(t.scaledTime);
    t.realUs = detail::ToMicros(t.realTime);
    const int64_t deviceTarget = std::llround(t.realTime * static_cast<double>(TimeSpan::TicksPerSecond));
    const int64_t deviceStep = deviceTarget - t.deviceTicks;
    t.deviceTicks = deviceTarget;
    if (deviceStep > 0 && DeviceClock::IsSimulated()) DeviceClock::Advance(TimeSpan::FromTicks(deviceStep));

    detail::InputState& in = s.input;
    in.backKeyDown = false;
    in.taps.clear();
    auto events = std::move(in.queue);
    in.queue.clear();
    for (const auto& e : events) {
        if (e.back) {
            in.backKeyDown = true;
            Lifecycle::Guard("BackKeyPressed handler", {}, [&in] { in.backKeyPressed.Invoke(); });
        } else {
            in.taps.push_back(e.tap);
            Lifecycle::Guard("Tapped handler", {}, [&in, &e] { in.tapped.Invoke(e.tap.x, e.tap.y); });
        }
    }

    std::vector<std::function<void()>> posts;
    {
        std::lock_guard lock(s.postMutex);
        posts.swap(s.posts);
    }
    for (auto& fn : posts) Lifecycle::Guard("Main-thread post", {}, fn);

    // 2. Start pass, until no component waits to start.
    s.phase = detail::Phase::Start;
    for (int round = 0; round < kMaxPassRounds && !s.startQueue.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(s.startQueue);
        for (const auto& ref : batch) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            c->startQueued = false;
            // A component sent away before its first frame (a second copy of a single-instance
            // manager, say) never has one: no Start, and so no updates before the destroy pass.
            if (!c->enabledState || c->started || c->destroying || Lifecycle::Condemned(*c)) continue;
            c->started = true;
            Lifecycle::Call(*c, "Start", [c] { c->Start(); });
        }
    }

    // 3. Fixed steps on scaled time.
    s.phase = detail::Phase::Fixed;
    t.fixedAccumulator += static_cast<double>(t.scaledUs - scaledBefore);
    while (t.fixedAccumulator >= static_cast<double>(kFixedStepUs)) {
        t.fixedAccumulator -= static_cast<double>(kFixedStepUs);
        ++t.fixedSteps;
        t.inFixedStep = true;
        Lifecycle::RunBehaviourPass(s, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
        Lifecycle::ResumeWhere(s, [](detail::EngineState& st, const detail::RoutineState& r) {
            return r.wait.kind == detail::WaitKind::FixedStep && st.time.fixedSteps > r.wait.fixedStep;
        });
        t.inFixedStep = false;
    }

    // 4. Update.
    s.phase = detail::Phase::Update;
    Lifecycle::RunBehaviourPass(s, [](Component& c) { c.Update(); }, "Update");

    // 5. Scene jobs.
    s.phase = detail::Phase::SceneJobs;
    Lifecycle::RunSceneJobs(s);

    // 6. Routines.
    s.phase = detail::Phase::Routines;
    Lifecycle::ResumeWhere(s, [](detail::EngineState& st, const detail::RoutineState& r) {
        return Lifecycle::WaitReady(st, r.wait);
    });

    // 7. LateUpdate.
    s.phase = detail::Phase::LateUpdate;
    Lifecycle::RunBehaviourPass(s, [](Component& c) { c.LateUpdate(); }, "LateUpdate");

    // 8. Destroy pass.
    s.phase = detail::Phase::DestroyA;
    Lifecycle::RunDestroyPass(s);

    // 9. End-of-frame routines.
    s.phase = detail::Phase::EndOfFrame;
    Lifecycle::ResumeWhere(s, [](detail::EngineState& st, const detail::RoutineState& r) {
        return r.wait.kind == detail::WaitKind::EndOfFrame && (r.wait.frame < st.time.frameCount || !r.wait.lateInFrame);
    });

    // 10. Destroy pass.
    s.phase = detail::Phase::DestroyB;
    Lifecycle::RunDestroyPass(s);

    std::erase_if(s.routines, [](const auto& r) { return r->status != RoutineStatus::Running; });
    ++t.frameCount;
    s.phase = detail::Phase::Idle;
    s.inFrame = false;
    if (s.quitRequested || Application::IsQuitting()) Lifecycle::DoQuit(s);
}

void Engine::Step() { Tick(state->clock->NextDelta()); }

void Engine::StepFor(double seconds) {
    double elapsed = 0;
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
    return pred();
}

void Engine::PostToMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(state->postMutex);
    state->posts.push_back(std::move(fn));
}

void Engine::Pause(bool paused) {
    detail::EngineState& s = *state;
    if (s.quitDone || paused == s.paused) return;
    if (paused) {
        if (s.focused) Focus(false);
        s.paused = true;
        Lifecycle::DeliverPause(s, true);
        Lifecycle::Guard("Paused handler", {}, [&s] { s.pausedEvent.Invoke(true); });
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
    s.focused = focused;
    Lifecycle::DeliverFocus(s, focused);
    Lifecycle::Guard("Focused handler", {}, [&s, focused] { s.focusedEvent.Invoke(focused); });
}

void Engine::Quit() {
    detail::EngineState& s = *state;
    if (s.quitDone) return;
    if (s.inFrame || s.callDepth > 0) {
        s.quitRequested = true;   // objects may be on the call stack: at the end of the frame
        return;
    }
    Lifecycle::DoQuit(s);
}

bool Engine::IsPaused() const { return state->paused; }
bool Engine::HasFocus() const { return state->focused; }
bool Engine::HasQuit() const { return state->quitDone; }

Event<bool>& Engine::Paused() { return state->pausedEvent; }
Event<bool>& Engine::Focused() { return state->focusedEvent; }
Event<>& Engine::Quitting() { return state->quittingEvent; }

}  // namespace eng
