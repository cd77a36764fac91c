#include "platform/engine/Rendering.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Screen.h"

namespace eng {

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : Screen::height(); }

Camera* Camera::main() {
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->isMainCamera && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

void Graphics::Blit(const RenderTexture& source, RenderTexture* destination, std::shared_ptr<const Material> material) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) return;
    s->blits.push_back({s->time.frameCount, source.name, destination != nullptr ? destination->name : std::string(),
                        std::move(material)});
}

const std::vector<BlitRecord>& Graphics::Blits() {
    static const std::vector<BlitRecord> none;
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->blits : none;
}

bool Graphics::InImmediateDrawPass() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr && s->inDrawPass;
}

namespace detail {

void Lifecycle::RunRender(EngineState& s) {
    s.blits.clear();   // only the latest frame's copies are kept, so a long run holds no history
    std::vector<Component*> all;
    CollectComponents(s, false, all);
    std::vector<Ref<Component>> snapshot(all.begin(), all.end());

    for (const Ref<Component>& ref : snapshot) {
        auto* camera = dynamic_cast<Camera*>(ref.Get());
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        std::vector<Ref<Component>> effects;
        for (Component* c : camera->gameObject()->GetAllComponents())
            if (dynamic_cast<IImageEffect*>(c) != nullptr) effects.emplace_back(c);
        RenderTexture image{camera->gameObject()->name, camera->pixelWidth(), camera->pixelHeight()};
        for (size_t i = 0; i < effects.size(); ++i) {
            Component* c = effects[i].Get();
            if (c == nullptr || !c->IsActiveAndEnabled()) continue;
            const bool last = i + 1 == effects.size();
            RenderTexture next{image.name + "/effect" + std::to_string(i + 1), image.width, image.height};
            Call(*c, "OnRenderImage", [&] { dynamic_cast<IImageEffect*>(c)->OnRenderImage(image, last ? nullptr : &next); });
            image = next;
        }
    }

    s.inDrawPass = true;
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.Get();
        auto* drawer = dynamic_cast<IImmediateDraw*>(c);
        if (drawer == nullptr || !c->IsActiveAndEnabled()) continue;
        Call(*c, "OnImmediateDraw", [drawer] { drawer->OnImmediateDraw(); });
    }
    s.inDrawPass = false;
}

}  // namespace detail
}  // namespace eng
