// The scene tree: engine-order walks, attaching and detaching objects, and destruction.
#include "platform/engine/EngineState.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Log.h"

namespace eng::detail {

// ---- type index ----

uint16_t ClassId(const std::type_info& type) {
    // Classes are numbered from 1 in the order first seen and keep their number for the whole
    // process, so every engine agrees on them; 0 is never handed out.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, uint16_t> ids;
    std::lock_guard lock(mutex);
    if (auto known = ids.find(type); known != ids.end()) return known->second;
    // With 65,535 classes known the next id would be 65,536, which wraps to 0 in a uint16_t.
    if (ids.size() >= std::numeric_limits<uint16_t>::max())
        throw std::length_error("more component classes than the type index can number");
    return ids.emplace(type, static_cast<uint16_t>(ids.size() + 1)).first->second;
}

namespace {

// Shared by all engines, so no two builds have the same number and a query moved between engines
// cannot mistake one index for another.
std::atomic<uint64_t> lastIndexBuild{0};

}  // namespace

// An object's own components are numbered before those of its children, and order runs on across
// roots and scenes, so typeIndexOrder gives a component's place in the whole walk.
void Lifecycle::IndexSubtree(GameObject& go, TypeIndex& index, uint32_t& order) {
    for (const auto& owned : go.components) {
        Component* c = owned.get();
        c->typeIndexOrder = order++;
        // Class ids index the table directly; classes with no component in the tree simply keep an
        // empty list.
        if (c->typeIndexClass >= index.byClass.size()) index.byClass.resize(c->typeIndexClass + 1);
        std::vector<Component*>& list = index.byClass[c->typeIndexClass];
        // An empty list means the first component of its class in this build, so present gets each
        // id once.
        if (list.empty()) index.present.push_back(c->typeIndexClass);
        list.push_back(c);
    }
    for (const auto& child : go.children) IndexSubtree(*child, index, order);
}

TypeIndex& Lifecycle::FreshIndex(EngineState& s) {
    TypeIndex& index = s.index;
    if (!index.stale) return index;
    // Only lists filled by the last build need clearing, and clear keeps their capacity for the
    // refill.
    for (uint32_t id : index.present) index.byClass[id].clear();
    index.present.clear();
    uint32_t order = 0;
    for (Scene* scene : s.loaded)
        for (const auto& root : scene->roots) IndexSubtree(*root, index, order);
    for (const auto& root : s.persistent->roots) IndexSubtree(*root, index, order);
    // The new number makes ClassesOf drop the matches that queries kept from earlier builds.
    index.build = ++lastIndexBuild;
    index.stale = false;
    return index;
}

const std::vector<uint32_t>& Lifecycle::ClassesOf(const TypeIndex& index, TypeQuery& query) {
    if (query.build != index.build) {
        query.classes.clear();
        // One component stands for its whole class, so a query costs one test per class rather
        // than per component. Ids in present have a non-empty list, which makes front() valid.
        for (uint32_t id : index.present)
            if (query.Matches(index.byClass[id].front())) query.classes.push_back(id);
        query.build = index.build;
    }
    return query.classes;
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
    // An inactive object ends the walk of its branch, so from a root activeSelf alone is enough:
    // whatever is reached has only active ancestors.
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
    // The size of the previous collection serves as a guess; a wrong one costs only a regrowth or
    // some spare room.
    out.reserve(s.lastComponentCount);
    for (Scene* scene : s.loaded)
        for (const auto& root : scene->roots) CollectComponentsIn(*root, includeInactive, out);
    for (const auto& root : s.persistent->roots) CollectComponentsIn(*root, includeInactive, out);
    s.lastComponentCount = out.size();
}

std::vector<std::unique_ptr<GameObject>>& Lifecycle::SiblingList(GameObject& go) {
    // Stands in for an object with neither parent nor scene. Detach finds nothing in it and
    // returns null; it is shared, so nothing may be added to it.
    static std::vector<std::unique_ptr<GameObject>> none;
    if (go.parentObject != nullptr) return go.parentObject->children;
    if (go.ownerScene != nullptr) return go.ownerScene->roots;
    return none;
}

// Ownership passes to the caller: dropping the result frees the object together with its children.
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
    TreeChanged();
    return owned;
}

void Lifecycle::AttachRoot(std::unique_ptr<GameObject> go, Scene& scene, int index) {
    go->parentObject = nullptr;
    go->ownerScene = &scene;
    // A negative index or one past the last root appends: with three roots, 1 inserts before the
    // second, while 3 and -1 go to the end.
    if (index < 0 || index >= static_cast<int>(scene.roots.size())) scene.roots.push_back(std::move(go));
    else scene.roots.insert(scene.roots.begin() + index, std::move(go));
    TreeChanged();
}

void Lifecycle::AttachChild(std::unique_ptr<GameObject> go, GameObject& parent, int index) {
    go->parentObject = &parent;
    // A child has no scene of its own set; parentObject and ownerScene are never both filled by
    // the attach methods.
    go->ownerScene = nullptr;
    if (index < 0 || index >= static_cast<int>(parent.children.size())) parent.children.push_back(std::move(go));
    else parent.children.insert(parent.children.begin() + index, std::move(go));
    TreeChanged();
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
        // The deadline is in scaled time, so a slower time scale puts it off: a delay of 0.5 s
        // asked at 2,000,000 us falls due at 2,500,000. destroyQueued stays unset, so an immediate
        // destroy can still come first.
        s->timedDestroys.push_back({Ref<Object>(obj), s->time.scaledUs + ToMicros(delaySeconds)});
        return;
    }
    // The mark keeps an object from entering the queue twice, however often game code asks.
    bool& queued = go != nullptr ? go->destroyQueued : c->destroyQueued;
    if (queued) return;
    queued = true;
    s->destroyQueue.emplace_back(obj);
}

// OnDisable over the subtree (parents first), OnDestroy children first (only where Awake ran), then free.
void Lifecycle::DestroyObjectNow(GameObject& go) {
    // OnDisable or OnDestroy may ask to destroy the same object again; the mark ends that call
    // here.
    if (go.destroying) return;
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    // The whole subtree is marked before the refresh runs game code, so a nested destroy of any of
    // these objects returns at once.
    for (GameObject* o : tree) o->destroying = true;
    RefreshTree(go);

    tree.clear();
    CollectPostOrder(go, tree);   // again: OnDisable may have added children
    for (GameObject* o : tree) {
        o->destroying = true;
        // Copied because OnDestroy may add components and so move the vector. The pointers hold,
        // since DestroyComponentNow refuses while the owner is being destroyed.
        std::vector<Component*> comps;
        for (const auto& c : o->components) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroying) continue;
            c->destroying = true;
            Refresh(*c);   // a component added by an OnDisable above
            if (c->awoken) Call(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Taken out of the tree before it is freed, so walks from the scene no longer reach it while
    // destructors run.
    std::unique_ptr<GameObject> owned = Detach(go);
    owned.reset();
}

void Lifecycle::DestroyComponentNow(Component& c) {
    // A dying owner handles its own components in DestroyObjectNow; removing one here would leave
    // a dangling pointer in its copied list.
    if (c.destroying || c.owner == nullptr || c.owner->destroying) return;
    c.destroying = true;
    Refresh(c);
    if (c.awoken) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    auto& list = c.owner->components;
    std::unique_ptr<Component> owned;
    // Searched only after OnDestroy has run, since that call may have changed the list and the
    // component's position.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            owned = std::move(*it);
            list.erase(it);
            break;
        }
    }
    TreeChanged();
    owned.reset();
}

void Lifecycle::DestroyRootsOf(Scene& scene) {
    // An OnDestroy may create new roots, so the scene is gone over again until empty; the round
    // limit stops code that keeps creating them.
    for (int round = 0; round < kMaxPassRounds && !scene.roots.empty(); ++round) {
        // Held as references because destroying one root may take others with it; Get then gives
        // null and they are skipped.
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : scene.roots) roots.emplace_back(r.get());
        for (const auto& r : roots)
            if (GameObject* go = r.Get()) DestroyObjectNow(*go);
    }
}

void Lifecycle::RunDestroyPass(EngineState& s) {
    if (s.timedDestroys.empty() && s.destroyQueue.empty()) return;
    const int64_t now = s.time.scaledUs;
    std::vector<Ref<Object>> due;
    std::erase_if(s.timedDestroys, [&](const TimedDestroy& t) {
        // A target already gone is dropped without waiting for its deadline.
        if (!t.target) return true;
        if (now < t.deadlineUs) return false;
        due.push_back(t.target);
        return true;
    });
    // Going through QueueDestroy keeps a due target that is already queued from being queued
    // again.
    for (const auto& d : due)
        if (Object* o = d.Get()) QueueDestroy(o, 0.f);

    for (int round = 0; round < kMaxPassRounds && !s.destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Emptied by the swap, so destroys asked for by this batch gather for the next round. What
        // remains after the last round waits for a later pass.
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
    // A copy, because the game code run below could change the list of loaded scenes. Persistent
    // objects go last.
    std::vector<Scene*> scenes = s.loaded;
    scenes.push_back(s.persistent);
    for (Scene* scene : scenes) DestroyRootsOf(*scene);
    // Requests made during the teardown itself are dropped here rather than kept for a later pass.
    s.destroyQueue.clear();
    s.timedDestroys.clear();
    s.startQueue.clear();
}

}  // namespace eng::detail
