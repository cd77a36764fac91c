/*
 * Hooks a scene object into the scene manager's load events: Awake subscribes with handlers that
 * capture this, so the first disable or the destructor must unsubscribe through Unregister before
 * the object goes.
 */
#include "narrative/engine/NSceneObject.h"

#include "narrative/engine/NSceneManager.h"

namespace bm {

NSceneObject::~NSceneObject() { Unregister(); }

void NSceneObject::Awake() {
    loadStartHandle = NSceneManager::AddOnSceneLoadStart(
        [this](int sceneId, std::optional<Ids> forced) { return OnSceneLoadStartBase(sceneId, std::move(forced)); });
    loadEndHandle = NSceneManager::OnSceneLoadEnd.Add(
        [this](NSceneController* controller, const std::optional<Ids>& forced) { OnSceneLoadEnd(controller, forced); });
    registered = true;
}

void NSceneObject::OnDisable() { Unregister(); }

void NSceneObject::Unregister() {
    // Disabling and destruction both come here, so the second call must find nothing left to
    // remove.
    if (!registered) return;
    registered = false;
    NSceneManager::RemoveOnSceneLoadStart(loadStartHandle);
    NSceneManager::OnSceneLoadEnd.Remove(loadEndHandle);
}

std::optional<NSceneObject::Ids> NSceneObject::OnSceneLoadStartBase(int, std::optional<Ids> forcedIds) {
    return OnSceneLoadStart(std::move(forcedIds));
}

}  // namespace bm
