/*
 * Runs the render step of a frame and keeps a record of it instead of drawing. RunRender walks the
 * cached camera and drawer lists of the engine state: cameras with their image effects first,
 * immediate-mode drawers after. Blit calls made meanwhile append to the current engine's blit
 * list, which Blits hands out until the next render clears it.
 */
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
    // Only the names are copied, so the record stays readable after both textures are gone.
    s->blits.push_back({s->time.frameCount, source.name, destination != nullptr ? destination->name : std::string(),
                        std::move(material)});
}

// The reference is to the engine's live list: the next render empties it, so copy what must last
// longer.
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

// Over the lists kept with the tree: nothing is destroyed before the destroy pass that follows,
// and what the calls add or activate renders from the next frame.
void Lifecycle::RunRender(EngineState& s) {
    s.blits.clear();   // only the latest frame's copies are kept, so a long run holds no history
    if (s.passes.stale) RebuildPasses(s);

    for (const CameraEntry& entry : s.passes.cameras) {
        Camera* camera = entry.camera;
        if (!camera->IsActiveAndEnabled()) continue;
        RenderTexture image{camera->gameObject()->name, camera->pixelWidth(), camera->pixelHeight()};
        for (size_t i = 0; i < entry.effects.size(); ++i) {
            auto [c, effect] = entry.effects[i];
            if (!c->IsActiveAndEnabled()) continue;
            const bool last = i + 1 == entry.effects.size();
            // Names grow along the chain. For a camera object "Main" with two effects, the first
            // reads "Main" and writes "Main/effect1"; the second reads "Main/effect1" and gets
            // nullptr, the screen.
            RenderTexture next{image.name + "/effect" + std::to_string(i + 1), image.width, image.height};
            Call(*c, "OnRenderImage", [&] { effect->OnRenderImage(image, last ? nullptr : &next); });
            image = next;
        }
    }

    if (s.passes.drawers.empty()) return;
    s.inDrawPass = true;
    for (const auto& [c, drawer] : s.passes.drawers) {
        if (!c->IsActiveAndEnabled()) continue;
        Call(*c, "OnImmediateDraw", [drawer] { drawer->OnImmediateDraw(); });
    }
    s.inDrawPass = false;
}

}  // namespace detail
}  // namespace eng
