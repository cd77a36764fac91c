/*
 * Carries out scene loads, unloads and switches for the current engine. A load or unload request
 * is checked at once, queued in the EngineState and answered with an AsyncOperation; RunSceneJobs
 * later works through failed operations, unloads and loads, in that order, and hands each load
 * that is ready to ActivateScene. Registering, merging and choosing the active scene take effect
 * immediately. s.scenes owns the scenes, while s.loaded and s.active only point to them, so
 * removing a scene from s.loaded does not free it.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeInitialize.h"

namespace eng {

using detail::EngineState;
using detail::Lifecycle;

Scene::Scene(std::string n, int buildIdx, int handleValue) : sceneName(std::move(n)), index(buildIdx), handleId(handleValue) {}

Scene::~Scene() = default;

// The list is a snapshot of plain pointers; the scene keeps ownership of the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

namespace detail {

Scene& Lifecycle::MakeScene(EngineState& s, std::string name, int buildIndex) {
    // Scene's constructor is private, so make_unique could not call it; Lifecycle can, as a
    // friend. Holding scenes by pointer keeps the returned reference good when the vector grows.
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex, s.nextSceneHandle++)));
    return *s.scenes.back();
}

void Lifecycle::InitScenes(EngineState& s) {
    Scene& untitled = MakeScene(s, "Untitled", -1);
    untitled.loaded = true;
    s.loaded.push_back(&untitled);
    s.active = &untitled;
    // This scene is loaded but never enters s.loaded, which keeps it out of the scene count, the
    // lookups and the clean-up of a single-mode load.
    Scene& keep = MakeScene(s, "DontDestroyOnLoad", -1);
    keep.loaded = true;
    keep.persistent = true;
    s.persistent = &keep;
}

// Empties every scene, the persistent one included, but keeps the Scene objects themselves.
void Lifecycle::ForgetAllObjects(EngineState& s) {
    TreeChanged(s);
    for (const auto& scene : s.scenes) scene->roots.clear();
}

// A failed operation is finished: waiting on it, or on its progress, never hangs.
void Lifecycle::FailOperation(AsyncOperation& op) {
    op.currentProgress = 1.f;
    op.done = true;
    op.hasFailed = true;
}

void Lifecycle::SetActive(EngineState& s, Scene* scene) {
    // Choosing the scene that is already active must not reset levelLoadTime.
    if (s.active == scene) return;
    s.active = scene;
    s.time.levelLoadTime = s.time.scaledTime;
}

void Lifecycle::RemoveLoaded(EngineState& s, Scene& scene) {
    scene.loaded = false;
    scene.unloading = false;
    std::erase(s.loaded, &scene);
    TreeChanged(s);
    // If the active scene goes, the longest-loaded remaining one takes over. A caller that wants
    // another scene active must set it itself, as ActivateScene and MergeScenes do.
    if (s.active == &scene && !s.loaded.empty()) SetActive(s, s.loaded.front());
}

void Lifecycle::ActivateScene(EngineState& s, LoadJob& job) {
    // Each load makes a new Scene with its own handle, even when a scene of the same name is
    // loaded already.
    Scene& scene = MakeScene(s, job.name, job.buildIndex);
    scene.loaded = true;
    s.loaded.push_back(&scene);
    TreeChanged(s);
    if (job.mode == LoadSceneMode::Single) {
        // The new scene is active first, so objects made while the old ones go join it.
        SetActive(s, &scene);
        // Collected first because RemoveLoaded erases from s.loaded, which would break a loop
        // running over it.
        std::vector<Scene*> old;
        for (Scene* sc : s.loaded)
            if (sc != &scene) old.push_back(sc);
        for (Scene* sc : old) DestroyRootsOf(*sc);
        // This clears the loaded flag, so an unload still queued for one of these scenes skips the
        // destruction and merely completes.
        for (Scene* sc : old) RemoveLoaded(s, *sc);
        s.time.levelLoadTime = s.time.scaledTime;
    }

    // Set only while the builder runs, so that parentless objects made later do not join this
    // scene by way of it. A scene without a builder simply starts empty.
    s.building = &scene;
    if (job.builder) Guard("Scene builder", scene.name(), [&] { job.builder(scene); });
    s.building = nullptr;

    // Awake and OnEnable of everything the builder made, in hierarchy order.
    std::vector<GameObject*> objects;
    CollectObjects(s, true, objects);
    for (GameObject* go : objects) {
        // The waiting components are listed before the first Refresh, since an Awake that adds a
        // component would change go->components during the loop. Clearing awaitingBuild before
        // Refresh marks the component as no longer held back.
        std::vector<Component*> comps;
        for (const auto& c : go->components)
            if (c->awaitingBuild) comps.push_back(c.get());
        for (Component* c : comps) {
            c->awaitingBuild = false;
            Refresh(*c);
        }
    }

    // The flag is set before the call, so the start-up methods run once per EngineState. They run
    // after Awake and OnEnable but before the operation is done and sceneLoaded is raised.
    if (!s.ranAfterFirstScene) {
        s.ranAfterFirstScene = true;
        RuntimeInitialize::RunAfterFirstSceneLoad();
    }

    // The operation is completed before either event, so handlers already see isDone() and
    // scene().
    std::shared_ptr<AsyncOperation> op = job.op;
    op->currentProgress = 1.f;
    op->done = true;
    op->target = &scene;
    const LoadSceneMode mode = job.mode;
    Guard("sceneLoaded handler", scene.name(), [&] { s.sceneLoaded.Invoke(scene, mode); });
    Guard("Scene load completed handler", scene.name(), [&] { op->completed.Invoke(); });
}

// One scene-job phase. Handlers called from here may request more scene work, so the loops use
// indexes and a count taken beforehand: the vectors may grow and move, and new requests wait for
// the next phase.
void Lifecycle::RunSceneJobs(EngineState& s) {
    if (s.failedOps.empty() && s.unloads.empty() && s.loads.empty()) return;
    const int64_t frame = s.time.frameCount;

    // Taking the list out first leaves an operation that fails inside a handler queued for the
    // next phase.
    auto failed = std::move(s.failedOps);
    s.failedOps.clear();
    for (const auto& op : failed) Guard("Scene operation completed handler", {}, [&op] { op->completed.Invoke(); });

    // Unloads: roots destroyed in the first scene-job phase after the request, done one frame later.
    const size_t unloadCount = s.unloads.size();
    for (size_t i = 0; i < unloadCount; ++i) {
        // A negative destroyedFrame means the roots are still to be destroyed. Roots destroyed in
        // frame 10 make the operation done in frame 11 at the earliest, even if this ran twice in
        // frame 10.
        if (s.unloads[i].destroyedFrame < 0) {
            s.unloads[i].destroyedFrame = frame;
            Scene* scene = s.unloads[i].scene;
            if (scene->loaded) {
                DestroyRootsOf(*scene);
                RemoveLoaded(s, *scene);
            }
        } else if (frame > s.unloads[i].destroyedFrame) {
            // The local copy keeps the operation alive and reachable if a handler's new request
            // makes s.unloads reallocate.
            std::shared_ptr<AsyncOperation> op = s.unloads[i].op;
            op->currentProgress = 1.f;
            op->done = true;
            Guard("Scene unload completed handler", op->target ? op->target->name() : std::string(),
                  [&op] { op->completed.Invoke(); });
        }
    }
    std::erase_if(s.unloads, [](const UnloadJob& j) { return j.op->done; });

    // Loads: progress rises; activations in request order, a held one holds back the rest.
    bool blocked = false;
    const size_t loadCount = s.loads.size();
    for (size_t i = 0; i < loadCount; ++i) {
        LoadJob& job = s.loads[i];
        // A load needs three phases: the first gives 0.45, the second 0.9 and the third may
        // activate it. Loads behind a held one still climb to 0.9, but blocked keeps them from
        // activating out of order.
        if (job.stage < 2) {
            ++job.stage;
            job.op->currentProgress = job.stage == 1 ? 0.45f : 0.9f;
            blocked = true;
            continue;
        }
        if (blocked || !job.op->allowSceneActivation) {
            blocked = true;
            continue;
        }
        // The job is moved out because activation runs builders and handlers that may queue loads
        // and so invalidate the job reference. The emptied op marks the slot for removal below.
        LoadJob taken = std::move(s.loads[i]);
        s.loads[i].op.reset();
        ActivateScene(s, taken);
    }
    std::erase_if(s.loads, [](const LoadJob& j) { return !j.op; });
}

}  // namespace detail

namespace {

// Gives callers a finished operation instead of a null pointer. With an engine, it is also queued
// so that completed is raised in a later phase, after the caller has had time to subscribe.
std::shared_ptr<AsyncOperation> Failed(EngineState* s, const std::string& message) {
    Log::Error(message);
    auto op = std::make_shared<AsyncOperation>();
    detail::Lifecycle::FailOperation(*op);
    if (s != nullptr) s->failedOps.push_back(op);
    return op;
}

const detail::SceneEntry* FindEntry(const EngineState& s, std::string_view name) {
    for (const auto& e : s.registry)
        if (e.name == name) return &e;
    return nullptr;
}

const detail::SceneEntry* FindEntry(const EngineState& s, int buildIndex) {
    // -1 marks entries without a build index, so it must not match one of them.
    if (buildIndex < 0) return nullptr;
    for (const auto& e : s.registry)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

// Copies what it needs from the entry, so registering the name again does not alter a load already
// queued, and the entry pointer is not kept.
std::shared_ptr<AsyncOperation> QueueLoad(EngineState& s, const detail::SceneEntry& entry, LoadSceneMode mode) {
    detail::LoadJob job;
    job.op = std::make_shared<AsyncOperation>();
    job.name = entry.name;
    job.buildIndex = entry.buildIndex;
    job.builder = entry.builder;
    job.mode = mode;
    auto op = job.op;
    s.loads.push_back(std::move(job));
    return op;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    EngineState* s = detail::CurrentState();
    if (s == nullptr) {
        Log::Error("SceneManager::RegisterScene needs a running engine", name);
        return;
    }
    // A build index belongs to one scene at most. If "Menu" holds 1 and "Shop" registers with 1,
    // "Menu" drops to -1 and can be loaded by name only.
    if (buildIndex >= 0) {
        for (auto& e : s->registry) {
            if (e.buildIndex == buildIndex && e.name != name) {
                Log::Warning("Build index " + std::to_string(buildIndex) + " moves from scene '" + e.name + "' to '" + name + "'");
                e.buildIndex = -1;
            }
        }
    }
    for (auto& e : s->registry) {
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    }
    s->registry.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) {
    EngineState* s = detail::CurrentState();
    return s != nullptr && FindEntry(*s, name) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    EngineState* s = detail::CurrentState();
    if (s == nullptr) return Failed(nullptr, "Scene '" + std::string(name) + "' cannot be loaded: no engine is running");
    const detail::SceneEntry* entry = FindEntry(*s, name);
    if (entry == nullptr) return Failed(s, "Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
    return QueueLoad(*s, *entry, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    EngineState* s = detail::CurrentState();
    const std::string what = "Scene with build index " + std::to_string(buildIndex);
    if (s == nullptr) return Failed(nullptr, what + " cannot be loaded: no engine is running");
    const detail::SceneEntry* entry = FindEntry(*s, buildIndex);
    if (entry == nullptr) return Failed(s, what + " cannot be loaded: it is not registered");
    return QueueLoad(*s, *entry, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    EngineState* s = detail::CurrentState();
    // Scenes already on their way out are passed over, so with two loaded scenes of the same name
    // a second call reaches the second one.
    if (s != nullptr)
        for (Scene* scene : s->loaded)
            if (scene->name() == name && !scene->unloading) return UnloadSceneAsync(*scene);
    return Failed(s, "Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    EngineState* s = detail::CurrentState();
    if (s != nullptr && buildIndex >= 0)
        for (Scene* scene : s->loaded)
            if (scene->buildIndex() == buildIndex && !scene->unloading) return UnloadSceneAsync(*scene);
    return Failed(s, "Scene with build index " + std::to_string(buildIndex) + " cannot be unloaded: it is not loaded");
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    EngineState* s = detail::CurrentState();
    const std::string what = "Scene '" + scene.name() + "' cannot be unloaded: ";
    if (s == nullptr) return Failed(nullptr, what + "no engine is running");
    if (scene.persistent) return Failed(s, what + "objects kept across loads are never unloaded");
    if (!scene.loaded || scene.unloading) return Failed(s, what + "it is not loaded");
    // Counts only scenes not yet marked for unloading. With three loaded, two requests are
    // accepted (counts 3 and 2) and the third is refused (count 1), so unloading always leaves a
    // scene to be active.
    const auto staying = std::count_if(s->loaded.begin(), s->loaded.end(), [](const Scene* sc) { return !sc->unloading; });
    if (staying <= 1) return Failed(s, what + "it is the last loaded scene");
    // Marked at once, although the scene stays loaded until the next scene-job phase, so a
    // repeated request is refused.
    scene.unloading = true;
    detail::UnloadJob job;
    job.op = std::make_shared<AsyncOperation>();
    job.op->target = &scene;
    job.scene = &scene;
    auto op = job.op;
    s->unloads.push_back(std::move(job));
    return op;
}

Scene& SceneManager::GetActiveScene() {
    static Scene none("", -1, 0);
    EngineState* s = detail::CurrentState();
    return s != nullptr && s->active != nullptr ? *s->active : none;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    EngineState* s = detail::CurrentState();
    if (s == nullptr || !scene.loaded || scene.persistent || scene.unloading) {
        Log::Error("Scene '" + scene.name() + "' cannot be made active: it is not loaded");
        return false;
    }
    Lifecycle::SetActive(*s, &scene);
    return true;
}

int SceneManager::sceneCount() {
    EngineState* s = detail::CurrentState();
    return s != nullptr ? static_cast<int>(s->loaded.size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    EngineState* s = detail::CurrentState();
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->loaded.size())) return nullptr;
    return s->loaded[static_cast<size_t>(index)];
}

// With duplicate names the one loaded first wins. A scene waiting to be unloaded is still found.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    EngineState* s = detail::CurrentState();
    if (s == nullptr) return nullptr;
    for (Scene* scene : s->loaded)
        if (scene->name() == name) return scene;
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    EngineState* s = detail::CurrentState();
    // "Untitled" and scenes registered by name only carry -1, so a negative index would otherwise
    // find one of them.
    if (s == nullptr || buildIndex < 0) return nullptr;
    for (Scene* scene : s->loaded)
        if (scene->buildIndex() == buildIndex) return scene;
    return nullptr;
}

void SceneManager::MergeScenes(Scene& source, Scene& destination) {
    EngineState* s = detail::CurrentState();
    auto usable = [](const Scene& sc) { return sc.loaded && !sc.persistent && !sc.unloading; };
    if (s == nullptr || &source == &destination || !usable(source) || !usable(destination)) {
        Log::Error("Scenes '" + source.name() + "' and '" + destination.name() + "' cannot be merged: both must be loaded and distinct");
        return;
    }
    // Noted now because RemoveLoaded picks a new active scene itself. With A, B and C loaded and B
    // active, merging B into C first activates A, and the last line then switches to C.
    const bool wasActive = s->active == &source;
    // The roots leave the source before being attached one by one, which keeps their order and
    // leaves the source empty when it is removed.
    auto roots = std::move(source.roots);
    source.roots.clear();
    for (auto& r : roots) Lifecycle::AttachRoot(std::move(r), destination);
    Lifecycle::RemoveLoaded(*s, source);
    if (wasActive) Lifecycle::SetActive(*s, &destination);
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    // Without an engine, callers get this separate event, which ActivateScene does not raise.
    static Event<Scene&, LoadSceneMode> orphan;
    EngineState* s = detail::CurrentState();
    return s != nullptr ? s->sceneLoaded : orphan;
}

}  // namespace eng
