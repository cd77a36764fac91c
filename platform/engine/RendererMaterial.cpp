#include "platform/engine/RendererMaterial.h"

#include "platform/engine/GameObject.h"

namespace eng {

RendererMaterial* RendererMaterial::Of(Renderer* renderer) {
    if (renderer == nullptr || renderer->gameObject() == nullptr) return nullptr;
    GameObject& object = *renderer->gameObject();
    // An object may carry several renderers; each has its own entry.
    for (RendererMaterial* entry : object.GetComponents<RendererMaterial>())
        if (entry->renderer.Get() == renderer) return entry;
    RendererMaterial* entry = object.AddComponent<RendererMaterial>();
    entry->renderer = Ref<Renderer>(renderer);
    return entry;
}

}  // namespace eng
