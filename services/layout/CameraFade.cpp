/*
 * Filters the camera's picture through a material each frame, while Fade only starts the timing,
 * which the shared TransitionController runs.
 */
#include "services/layout/CameraFade.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"

namespace bm {

void CameraFade::Awake() {
    // A material assigned beforehand is kept.
    if (!fadeMaterial) fadeMaterial = eng::Resources::Load<eng::Material>(DefaultMaterialPath);
}

void CameraFade::OnRenderImage(const eng::RenderTexture& source, eng::RenderTexture* destination) {
    // Without a material the picture still reaches the screen, unfaded.
    eng::Graphics::Blit(source, destination, fadeMaterial);
}

void CameraFade::Fade() {
    TransitionController* transitions = Quarn::Transitions();
    if (transitions == nullptr) {
        eng::Log::Warning("CameraFade: no screen transitions on the root object; nothing faded", gameObject()->name);
        return;
    }
    // The callback runs after the fade-in, so it holds a Ref and tests it again in case the
    // controller is gone by then.
    const eng::Ref<TransitionController> kept(transitions);
    transitions->FadeIn(3.f, [kept] {
        if (kept) kept->FadeOut(0.5f);
    });
}

}  // namespace bm
