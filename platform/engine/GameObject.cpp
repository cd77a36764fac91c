/*
 * Builds and rearranges the object tree and answers lookups in it. An object is owned by a
 * unique_ptr in its parent's child list or in a scene, so moving one means detaching that pointer
 * and attaching it elsewhere through Lifecycle. Finding by name gathers the objects and scans
 * them, while finding by type reads a per-class index and merges its lists by an order number.
 * Functions that need the engine state fetch it on entry and give null, empty or zero, or do
 * nothing, when there is none.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"

namespace eng {

namespace detail {
namespace {
// A stack, because a component's constructor may itself call AddComponent on another object: the
// inner owner is pushed on top, and popping it brings the outer one back. Per thread, so
// constructions on different threads do not mix.
thread_local std::vector<GameObject*> constructing;
}
GameObject* ConstructingOwner() { return constructing.empty() ? nullptr : constructing.back(); }
}  // namespace detail

using detail::Lifecycle;

// The transform is the first member built, so its constructor may keep this reference but must not
// read the parent or the lists through it yet.
GameObject::GameObject(std::string objectName) : transformData(*this) { name = std::move(objectName); }

// Left to the language, members go in reverse order of declaration, which would destroy the
// components before the children.
GameObject::~GameObject() {
    // Children before components, as OnDestroy runs children first.
    children.clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) {
        Log::Error("GameObject::Create needs a running engine", name);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    // Ownership moves away here, which is why the raw pointer was taken first. Without a parent,
    // the scene being built wins over the active one, and one of the two must exist.
    if (parent != nullptr) Lifecycle::AttachChild(std::move(go), *parent);
    else Lifecycle::AttachRoot(std::move(go), s->building != nullptr ? *s->building : *s->active);
    return raw;
}

// Each push needs exactly one pop; AddComponent pops on the throwing path too, or later components
// would see a stale owner.
void GameObject::BeginConstruction(GameObject* owner) { detail::constructing.push_back(owner); }
void GameObject::EndConstruction() { detail::constructing.pop_back(); }

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const detail::PassSteps& steps) {
    Component& c = *component;
    // typeid on a reference gives the dynamic type, so the id is that of the derived class.
    // TypeQuery keeps its answers by this id, and 0 means not attached.
    c.typeIndexClass = detail::ClassId(typeid(c));
    components.push_back(std::move(component));
    detail::EngineState* s = detail::CurrentState();
    if (s != nullptr) Lifecycle::NoteSteps(*s, c.typeIndexClass, steps);
    if (s != nullptr) Lifecycle::TreeChanged(*s);
    // While a scene is being built the component is only marked, so its first callbacks wait until
    // the scene's objects exist.
    if (s != nullptr && s->building != nullptr) c.awaitingBuild = true;
    else Lifecycle::Refresh(c);
    return &c;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components.size());
    for (const auto& c : components) out.push_back(c.get());
    return out;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* go = this; go != nullptr; go = go->parentObject)
        if (!go->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    // Setting the same value again must not count as a change or refresh the subtree.
    if (activeSelf == value) return;
    activeSelf = value;
    Lifecycle::ActivityChanged();
    Lifecycle::RefreshTree(*this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    // Starts at the new parent itself, so parenting to oneself is caught too. With A over B over
    // C, moving A under C visits C, B, then A and stops. Otherwise the subtree would end up owning
    // itself, cut off from any scene.
    for (GameObject* p = newParent; p != nullptr; p = p->parentObject) {
        if (p == this) {
            Log::Error("SetParent: an object cannot become a child of itself or of its descendants", name);
            return;
        }
    }
    // Scene and world values are read before detaching, since both depend on the current chain of
    // parents.
    Scene* oldScene = scene();
    const Vector3 worldPos = transformData.position();
    const Quaternion worldRot = transformData.rotation();
    const Vector3 worldScale = transformData.lossyScale();
    // From here this local pointer is the sole owner, so it must be handed to one of the attach
    // calls or the object dies with it.
    std::unique_ptr<GameObject> self = Lifecycle::Detach(*this);
    if (newParent != nullptr) Lifecycle::AttachChild(std::move(self), *newParent);
    else Lifecycle::AttachRoot(std::move(self), *oldScene);
    if (worldPositionStays) {
        transformData.SetPosition(worldPos);
        transformData.SetRotation(worldRot);
        const Vector3 parentScale = newParent != nullptr ? newParent->transformData.lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local scale 3. A parent axis of 0 cannot
        // be divided by, so that axis takes the world value.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        transformData.localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                    div(worldScale.z, parentScale.z)};
    }
    // Activity in the hierarchy depends on the ancestors, so a new parent can change it for the
    // whole subtree.
    Lifecycle::RefreshTree(*this);
}

// A snapshot of non-owning pointers: the caller may reparent objects while looping over it, but a
// destroyed child leaves its entry dangling.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children.size());
    for (const auto& c : children) out.push_back(c.get());
    return out;
}

uint64_t GameObject::TreeRevision() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->treeRevision : 0;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)].get();
}

void GameObject::SetAsLastSibling() {
    if (parentObject == nullptr) return;
    auto& siblings = parentObject->children;
    const auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (self == siblings.end() || self + 1 == siblings.end()) return;
    // Moves this object to the end and keeps the others in order: for B, the list A B C D becomes
    // A C D B.
    std::rotate(self, self + 1, siblings.end());
    Lifecycle::TreeChanged();   // finds walk the tree in this order
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parentObject != nullptr) root = root->parentObject;
    return root->ownerScene;
}

GameObject* GameObject::Find(std::string_view objectName) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) return nullptr;
    std::vector<GameObject*> objects;
    Lifecycle::CollectObjects(*s, false, objects);
    // Among objects sharing a name, the earliest collected wins.
    for (GameObject* go : objects)
        if (go->name == objectName) return go;
    return nullptr;
}

Component* GameObject::FindComponent(bool includeInactive, detail::TypeQuery& query) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) return nullptr;
    const detail::TypeIndex& index = Lifecycle::FreshIndex(*s);
    Component* first = nullptr;
    // Looks for the lowest order number across the class lists, each of which must be sorted by
    // it. With lists 5, 9 and 3, 7 it takes 5, then replaces it with 3. Were the 3 inactive, 7
    // would end the second list and 5 would stay.
    for (uint32_t id : Lifecycle::ClassesOf(index, query)) {
        for (Component* c : index.byClass[id]) {
            if (first != nullptr && c->typeIndexOrder > first->typeIndexOrder) break;
            if (!includeInactive && !c->owner->ActiveInHierarchy()) continue;
            first = c;
            break;
        }
    }
    return first;
}

std::vector<Component*> GameObject::FindComponents(bool includeInactive, detail::TypeQuery& query) {
    std::vector<Component*> out;
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) return out;
    const detail::TypeIndex& index = Lifecycle::FreshIndex(*s);
    const std::vector<uint32_t>& classes = Lifecycle::ClassesOf(index, query);
    for (uint32_t id : classes)
        for (Component* c : index.byClass[id])
            if (includeInactive || c->owner->ActiveInHierarchy()) out.push_back(c);
    // One class's list is already in order; several are merely joined, such as 5, 9, 3, 7, and
    // need sorting.
    if (classes.size() > 1) std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->typeIndexOrder < b->typeIndexOrder; });
    return out;
}

void DontDestroyOnLoad(GameObject* obj) {
    detail::EngineState* s = detail::CurrentState();
    if (obj == nullptr || s == nullptr) return;
    // A child is owned by its parent, so it cannot be handed to another scene alone.
    if (obj->Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects", obj->name);
        return;
    }
    if (obj->scene() == s->persistent) return;
    Lifecycle::AttachRoot(Lifecycle::Detach(*obj), *s->persistent);
}

void Destroy(Object* obj, float delaySeconds) { Lifecycle::QueueDestroy(obj, delaySeconds); }

}  // namespace eng
