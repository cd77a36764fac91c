#pragma once
// Engine internals shared by the engine's own sources. Not for game code.
#include <atomic>
#include <cmath>
#include <coroutine>
#include <exception>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <deque>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture.h"

namespace eng {
class Engine;

namespace detail {

// Start or destroy work made by the work itself is done again, this many rounds at most.
inline constexpr int kMaxPassRounds = 64;

enum class Phase { Idle, Clock, Start, Fixed, Update, SceneJobs, Routines, LateUpdate, DestroyA, Render, EndOfFrame, DestroyB };

struct Wait {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;          // frame in which the wait began
    bool lateInFrame = false;   // began in or after the end-of-frame phase
    int64_t deadlineUs = 0;
    int64_t fixedStep = 0;      // fixed steps done when the wait began
    std::function<bool()> predicate;
};

struct RoutineState {
    Component* owner = nullptr;   // cleared once the routine ends
    std::vector<std::coroutine_handle<RoutinePromise>> stack;   // [0] the routine, back() the innermost child
    Wait wait;
    RoutineStatus status = RoutineStatus::Running;
    int running = 0;   // resume depth: frames are destroyed only when 0
    ~RoutineState();
};

struct TimeState {
    double unscaledDelta = 0;   // capped
    double scaledDelta = 0;
    double realDelta = 0;       // uncapped
    double unscaledTime = 0;
    double scaledTime = 0;
    double realTime = 0;
    int64_t scaledUs = 0;
    float timeScale = 1.f;
    int64_t frameCount = 0;
    double levelLoadTime = 0;
    int64_t fixedAccumulator = 0;   // microseconds of scaled time not yet stepped
    int64_t fixedSteps = 0;
    bool inFixedStep = false;
    int64_t deviceTicks = 0;    // device clock ticks handed out so far, while the clock is simulated
    bool deviceTicksKept = false;
};

struct InputState {
    struct Pending {
        bool back = false;
        Vector2 tap;
        bool moveOnly = false;   // a pointer move without a press
        int press = 0;           // 1 the primary button goes down there, -1 it comes up there
        char key = 0;            // a keyboard key pressed (a letter, upper case)
    };
    std::vector<Pending> queue;
    struct PendingTouch {
        int finger = 0;
        Vector2 position;
        int kind = 0;   // 1 down, 0 move, -1 up
        bool shown = false;   // a finger that only shows what reached the interface another way
    };
    std::vector<PendingTouch> touchQueue;
    std::deque<Vector2> shownTaps;   // waiting for the shown finger, one tap at a time
    bool shownTapDown = false;       // the shown finger went down for a tap last frame
    std::vector<Touch> touches;
    int primaryFinger = -1;   // the finger that drives the primary pointer, -1 when none
    bool backKeyDown = false;
    std::string keysDown;   // keyboard keys pressed this frame
    std::vector<Vector2> taps;
    Vector2 pointer;
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    bool pointerHeld = false;
    Event<> backKeyPressed;
    Event<float, float> tapped;
};

struct LoadJob {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
    LoadSceneMode mode = LoadSceneMode::Single;
    int stage = 0;   // 0 requested, 1 at 0.45, 2 at 0.9
};

struct UnloadJob {
    std::shared_ptr<AsyncOperation> op;
    Scene* scene = nullptr;
    int64_t destroyedFrame = -1;
};

struct SceneEntry {
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
};

// The screen's pixels in the frames where they are read, and the render texture reads come from.
struct PixelState {
    std::unique_ptr<Texture> screen;
    int64_t paintedFrame = -1;
    int64_t wantedFrame = -1;
    std::shared_ptr<RenderTexture> activeTarget;
    std::vector<std::weak_ptr<RenderTexture>> targets;   // made with pixels; cameras fill only while any lives
};

struct TimedDestroy {
    Ref<Object> target;
    int64_t deadlineUs = 0;
};

// A camera and the image effects on its object, in component order.
struct CameraEntry {
    Camera* camera = nullptr;
    std::vector<std::pair<Component*, IImageEffect*>> effects;
};

// Per pass, the started components on objects active in the hierarchy, in engine order, less
// those whose class leaves the pass's method empty; for the render, the cameras and immediate
// drawers on objects active in the hierarchy, started or not. Kept between frames and rebuilt from
// the tree on the first pass or render after the tree changed; a component's enabled flag is read
// as it is reached.
struct PassLists {
    std::vector<PassCall> lists[kPassCount];
    // Per pass, the components of its list whose class is not known yet to override the method:
    // while there are any, each call is followed by a look at whether the class left it empty.
    size_t unverified[kPassCount] = {};
    // By class id: bit p, the class overrides pass p's method; bit 4 + p, it leaves it empty.
    std::vector<uint8_t> classPasses;
    // By class id: the class's steps, where a component of it was added with its type known.
    std::vector<const PassSteps*> classSteps;
    std::vector<CameraEntry> cameras;
    std::vector<std::pair<Component*, IImmediateDraw*>> drawers;
    bool stale = true;
};

// Every component of the loaded scenes, active or not, by class, each class's in engine order, so
// finds by type visit only the classes that are of the type. Rebuilt on the first find after the
// tree changed; `order` on each component gives its place among all of them.
struct TypeIndex {
    std::vector<std::vector<Component*>> byClass;   // by class id
    std::vector<uint32_t> present;                  // the class ids that have components
    uint64_t build = 0;                             // unique to this build, across engines
    bool stale = true;
};

struct EngineState {
    Engine* engine = nullptr;
    // Moves with every change to the tree or to who takes part in the frame (GameObject::TreeRevision).
    uint64_t treeRevision = 1;
    std::unique_ptr<Clock> clock;
    TimeState time;
    InputState input;

    // Scenes: every scene ever made stays here (Scene& stays valid); `loaded` in load order.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Scene*> loaded;
    Scene* persistent = nullptr;
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextSceneHandle = 1;
    std::vector<SceneEntry> registry;
    std::vector<LoadJob> loads;
    std::vector<UnloadJob> unloads;
    std::vector<std::shared_ptr<AsyncOperation>> failedOps;   // completed raised next scene-job phase
    Event<Scene&, LoadSceneMode> sceneLoaded;
    bool ranAfterFirstScene = false;   // the start-up methods of RuntimeInitialize

    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<std::shared_ptr<RoutineState>> routines;
    size_t lastComponentCount = 0;   // capacity hint for the per-phase snapshots
    PassLists passes;
    TypeIndex index;

    std::mutex postMutex;
    std::vector<std::function<void()>> posts;
    std::atomic<bool> anyPosts{false};   // set with each post, so a frame without any takes no lock

    std::vector<BlitRecord> blits;
    PixelState pixels;
    bool inDrawPass = false;

    Phase phase = Phase::Idle;
    bool inFrame = false;
    int callDepth = 0;   // engine-to-game calls in progress
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool quitDone = false;
    bool tearingDown = false;
    Event<bool> pausedEvent;
    Event<bool> focusedEvent;
    Event<> quittingEvent;
};

// The engine's hands on objects, components, scenes and routines.
struct Lifecycle {
    // Calls fn, logging an exception with the component's type, `what` and its object's name.
    template <class F>
    static void Call(Component& c, const char* what, F&& fn) {
        CallScope scope;
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(c, what, e.what());
        } catch (...) {
            LogFailure(c, what, "unknown exception");
        }
    }
    // The same for engine-to-game calls that are not a component's (events, posts, builders).
    template <class F>
    static void Guard(const char* what, std::string_view context, F&& fn) {
        CallScope scope;
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(what, context, e.what());
        } catch (...) {
            LogFailure(what, context, "unknown exception");
        }
    }
    struct CallScope {
        CallScope();
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        EngineState* state;
    };
    static void LogFailure(const Component& c, const char* what, const char* message);
    static void LogFailure(const char* what, std::string_view context, const char* message);
    static std::string TypeName(const Object& obj);

    static void DeliverPause(EngineState& s, bool paused);
    static void DeliverFocus(EngineState& s, bool focused);
    static void DoQuit(EngineState& s);
    static void DestroyEverything(EngineState& s);
    static void RunStartPass(EngineState& s);
    static void RunBehaviourPass(EngineState& s, Pass pass);
    // The tree or the components on it changed: the type index and the pass lists are rebuilt.
    static void TreeChanged();
    static void TreeChanged(EngineState& s) {
        s.passes.stale = true;
        s.index.stale = true;
        ++s.treeRevision;
    }
    // An object's active flag, or the components that take part in passes, changed.
    static void ActivityChanged();
    static void ActivityChanged(EngineState& s) {
        s.passes.stale = true;
        ++s.treeRevision;
    }
    static void RebuildPasses(EngineState& s);
    // Whether the pass has anything to call (or its list must be rebuilt first).
    static bool PassWaits(const EngineState& s, Pass pass) {
        return s.passes.stale || !s.passes.lists[static_cast<int>(pass)].empty();
    }
    static void NoteSteps(EngineState& s, uint16_t classId, const PassSteps& steps);
    static TypeIndex& FreshIndex(EngineState& s);
    static void IndexSubtree(GameObject& go, TypeIndex& index, uint32_t& order);
    // The class ids of the index whose components are of the query's type, found once per build.
    static const std::vector<uint32_t>& ClassesOf(const TypeIndex& index, TypeQuery& query);
    template <Pass P>
    static void RunPass(EngineState& s);
    // A pass over a list whose classes all override the method.
    static void CallEnabled(const PassCall* it, const PassCall* end);
    static void ResumeWhere(EngineState& s, bool (*ready)(EngineState&, const RoutineState&));

    static void Refresh(Component& c);
    static void RefreshTree(GameObject& root);
    static bool Alive(const GameObject& go);   // active in hierarchy and not being destroyed
    // Queued for destruction, itself or through an object above it.
    static bool Condemned(const Component& c);

    // Engine order: scenes in load order, the persistent scene last, depth-first pre-order, then
    // component order. Inactive subtrees are skipped unless asked.
    static void CollectObjects(EngineState& s, bool includeInactive, std::vector<GameObject*>& out);
    static void CollectComponents(EngineState& s, bool includeInactive, std::vector<Component*>& out);
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    static void CollectActive(GameObject& go, bool includeInactive, std::vector<GameObject*>& out);
    static void CollectComponentsIn(GameObject& go, bool includeInactive, std::vector<Component*>& out);

    static std::unique_ptr<GameObject> Detach(GameObject& go);
    static void AttachRoot(std::unique_ptr<GameObject> go, Scene& scene, int index = -1);
    static void AttachChild(std::unique_ptr<GameObject> go, GameObject& parent, int index = -1);
    static std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject& go);

    static void QueueDestroy(Object* obj, float delaySeconds);
    static void DestroyObjectNow(GameObject& go);
    static void CollectPostOrder(GameObject& root, std::vector<GameObject*>& out);
    static void DestroyComponentNow(Component& c);
    static void DestroyRootsOf(Scene& scene);
    static void RunDestroyPass(EngineState& s);
    static void RunRender(EngineState& s);

    static void StopRoutinesOf(Component& c);
    static void StopState(RoutineState& r);
    static void ReleaseFrames(RoutineState& r);
    static void Resume(EngineState& s, const std::shared_ptr<RoutineState>& r);
    static bool WaitReady(EngineState& s, const Wait& w);

    static Scene& MakeScene(EngineState& s, std::string name, int buildIndex);
    static void InitScenes(EngineState& s);
    static void ForgetAllObjects(EngineState& s);
    static void RunSceneJobs(EngineState& s);
    static void ActivateScene(EngineState& s, LoadJob& job);
    static void RemoveLoaded(EngineState& s, Scene& scene);
    static void SetActive(EngineState& s, Scene* scene);
    static void FailOperation(AsyncOperation& op);
};

EngineState* CurrentState();

// Applies the queued finger events at the start of a frame (after the other input).
void ApplyTouches(InputState& in);

// The number of a component class, the same in every engine: 1 for the first class attached, and so on.
uint16_t ClassId(const std::type_info& type);

// Rounds half away from zero, as std::llround does, without its library call on every frame.
inline int64_t RoundToInt64(double x) {
    if (!(x > -4.0e18 && x < 4.0e18)) return std::llround(x);
    const auto whole = static_cast<int64_t>(x);          // toward zero
    const double rest = x - static_cast<double>(whole);  // exact: both are within one of each other
    return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

// Current wait bookkeeping: the frame a new wait counts from, and time stamps in microseconds.
int64_t WaitFrame(const EngineState& s);
inline int64_t ToMicros(double seconds) { return RoundToInt64(seconds * 1e6); }
// The real time at the frame's start in microseconds, worked out when a wait asks for it.
inline int64_t RealMicros(const EngineState& s) { return ToMicros(s.time.realTime); }

}  // namespace detail
}  // namespace eng
