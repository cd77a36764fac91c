#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PassSteps.h"
#include "platform/engine/Transform.h"

namespace eng {

class Scene;
namespace detail {
struct Lifecycle;

// Which component classes are a T (the class itself or one deriving from it). Each class is asked
// once, with one dynamic_cast on the first of its components met, and the answer kept by class id;
// the classes of the current type index that are a T are kept for the index's build they were
// found in. One per asked type and thread.
struct TypeQuery {
    explicit TypeQuery(bool (*isT)(Component*)) : test(isT) {}
    bool Matches(Component* c) {
        const uint32_t id = c->typeIndexClass;
        if (id == 0) return test(c);   // not attached yet: no class id to keep the answer by
        if (id >= known.size()) known.resize(id + 1, -1);
        int8_t& k = known[id];
        if (k < 0) k = test(c) ? 1 : 0;
        return k == 1;
    }
    bool (*test)(Component*);
    std::vector<int8_t> known;        // by class id: -1 not asked yet, 0 no, 1 yes
    uint64_t build = 0;               // the type index build `classes` belongs to
    std::vector<uint32_t> classes;    // the class ids of that build whose components are a T
};

template <class T>
struct TypeOf {
    static bool Test(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
    static TypeQuery& Query() {
        thread_local TypeQuery query(&Test);
        return query;
    }
    static bool Is(Component* c) { return Query().Matches(c); }
    // A component known to be a T, as a T.
    static T* Cast(Component* c) {
        if constexpr (requires(Component* p) { static_cast<T*>(p); }) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }
};
}  // namespace detail

// A node of a scene: name, active flag, parent and children, components and a transform.
// Scenes own their root objects; an object owns its children and its components.
class GameObject final : public Object {
public:
    // A parentless object joins the active scene (the scene being built while a scene's builder runs).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;

    // Constructs the component on this object. On an object active in the hierarchy its Awake and
    // OnEnable run before this returns (while a scene is being built, once all its objects exist).
    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    std::vector<Component*> GetAllComponents() const;

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;

    GameObject* Parent() const { return parentObject; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::vector<GameObject*> Children() const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const;
    // Moves the object to the end of its parent's children, so that layouts and finds meet it
    // last; a root stays where it is.
    void SetAsLastSibling();

    Transform& transform() { return transformData; }
    const Transform& transform() const { return transformData; }
    // The scene the object belongs to (that of its root).
    Scene* scene() const;

    // First active object with this name among the loaded scenes, nullptr when none.
    static GameObject* Find(std::string_view name);
    // A number that moves whenever an object is added, removed, reparented or moved among its
    // siblings, or its active flag changes (and with some other changes to who takes part in the
    // frame): a check that depends only on those can be skipped while it holds. 0 with no engine.
    static uint64_t TreeRevision();
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend struct detail::Lifecycle;
    explicit GameObject(std::string objectName);

    // `steps`: the component's class's pass steps, made where its type is known.
    Component* AttachComponent(std::unique_ptr<Component> component, const detail::PassSteps& steps);
    // Components of the query's type on loaded objects, in engine order; inactive objects only when
    // asked. Answered from the engine's type index.
    static Component* FindComponent(bool includeInactive, detail::TypeQuery& query);
    static std::vector<Component*> FindComponents(bool includeInactive, detail::TypeQuery& query);
    static void BeginConstruction(GameObject* owner);
    static void EndConstruction();

    Transform transformData;
    GameObject* parentObject = nullptr;
    Scene* ownerScene = nullptr;   // set on roots only
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroyQueued = false;
    bool destroying = false;
};

// Keeps a root object (and so its children) alive across scene loads and unloads.
void DontDestroyOnLoad(GameObject* obj);

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    BeginConstruction(this);
    std::unique_ptr<T> made;
    try {
        made = std::make_unique<T>(std::forward<A>(args)...);
    } catch (...) {
        EndConstruction();
        throw;
    }
    EndConstruction();
    T* raw = made.get();
    AttachComponent(std::move(made), detail::kPassStepsOf<T>);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (detail::TypeOf<T>::Is(c.get())) return detail::TypeOf<T>::Cast(c.get());
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (detail::TypeOf<T>::Is(c.get())) out.push_back(detail::TypeOf<T>::Cast(c.get()));
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
        if (!includeInactive && !child->activeSelf) continue;
        if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go != nullptr; go = go->parentObject)
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    Component* found = FindComponent(includeInactive, detail::TypeOf<T>::Query());
    return found != nullptr ? detail::TypeOf<T>::Cast(found) : nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : FindComponents(includeInactive, detail::TypeOf<T>::Query())) out.push_back(detail::TypeOf<T>::Cast(c));
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return GameObject::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return GameObject::FindObjectsOfType<T>(includeInactive);
}

}  // namespace eng

namespace eng {

template <class T>
T* Component::GetComponent() const {
    return owner != nullptr ? owner->GetComponent<T>() : nullptr;
}

}  // namespace eng
