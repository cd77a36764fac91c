/*
 * Attaches model copies to bones with a reset local transform, and retires objects by deactivating
 * them now and destroying them through a task posted to the engine, or at once when no engine is
 * current.
 */
#include "platform/engine/Models.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace eng {

GameObject* InstantiateUnderBone(const Template& model, GameObject& bone) {
    GameObject* copy = Instantiate(model, &bone, false);
    if (copy == nullptr) return nullptr;
    Transform& t = copy->transform();
    t.localPosition = Vector3{};
    t.localRotation = Quaternion{};
    t.localScale = Vector3::one();
    return copy;
}

void DeactivateAndDestroyNextFrame(GameObject* object) {
    if (object == nullptr) return;
    object->SetActive(false);
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Destroy(object);
        return;
    }
    // Posts from the main thread run in the next frame's first phase.
    engine->PostToMainThread([target = Ref<GameObject>(object)] {
        // The task holds a Ref rather than a raw pointer, since the object may be destroyed before
        // it runs; then Get gives nullptr and nothing is done.
        if (GameObject* alive = target.Get()) Destroy(alive);
    });
}

}  // namespace eng
