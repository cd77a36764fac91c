#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Engine;
namespace detail {
struct Lifecycle;
struct RoutineState;
struct TypeQuery;
struct StepAccess;
}

// Behaviour attached to a game object. Made only through GameObject::AddComponent; the engine calls
// the lifecycle moments below, each wrapped so that an exception is logged and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;   // on the same object

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return enabledState; }

    // Runs the routine at once up to its first wait, then steps it once per frame until it ends,
    // this component is disabled or destroyed, or its object becomes inactive.
    // On an inactive object it logs an error and returns a stopped handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Components are allocated side by side, by size, so the frame walks them in memory order.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    // Called each frame on a started, enabled component. The engine calls only the ones a class
    // overrides: these bodies tell it, on their first call, that this class leaves them empty.
    // An override may be declared at any access; there is no base to call.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();

    friend struct detail::Lifecycle;
    friend struct detail::TypeQuery;
    friend struct detail::StepAccess;
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    std::vector<std::shared_ptr<detail::RoutineState>> routines;
    // The flags the frame reads stay whole bytes; the rest share one. The layout keeps the base
    // within two cache lines with room after it, so a derived class's first fields share its lines.
    bool enabledSelf = true;
    bool enabledState = false;    // OnEnable ran and OnDisable has not since
    bool destroyQueued = false;
    bool awoken : 1 = false;
    bool started : 1 = false;
    bool startQueued : 1 = false;
    bool awaitingBuild : 1 = false;   // added while a scene is being built: wakes when the build ends
    bool destroying : 1 = false;
    uint8_t emptyPasses = 0;      // bit 1 << pass: this class leaves that pass's method empty
    uint16_t typeIndexClass = 0;  // its class, numbered as classes are first attached; 0 until attached
    uint32_t typeIndexOrder = 0;  // its place in engine order when the type index was last built
};

}  // namespace eng

// A component's code nearly always reaches its object; one include gives both.
#include "platform/engine/GameObject.h"
