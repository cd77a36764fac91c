#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bm {

// Scene single-instance base: the first T made registers itself and a later copy destroys its own
// object. Instance() never answers nothing: the registered one, else the first T in the loaded
// scenes, else a new object "Controller" holding a T. The object is not kept across scene loads.
// A derived Awake calls Singleton<T>::Awake() first.
template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance() {
        if (T* registered = instance.Get()) return registered;
        if (T* found = eng::GameObject::FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        T* made = eng::GameObject::Create("Controller")->template AddComponent<T>();
        instance = made;   // an object made outside a scene wakes later; register it now
        return made;
    }
    static bool HasInstance() { return static_cast<bool>(instance); }
    // The registered instance without looking further or making one; nothing when none is registered.
    static T* Registered() { return instance.Get(); }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            return;
        }
        if (instance.Get() != self) eng::Destroy(gameObject());
    }
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
    }

private:
    static inline eng::Ref<T> instance;
};

}  // namespace bm
