#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rendering.h"

namespace bm {

// A full-screen fade on its camera: each frame the camera's picture goes to the screen through the
// transition material, whose cover the screen transitions drive.
class CameraFade : public eng::Component, public eng::IImageEffect {
public:
    static constexpr const char* DefaultMaterialPath = "FadeMaterial/TransitionShaderWithTexture";

    std::shared_ptr<eng::Material> fadeMaterial;

    // Covers the screen over 3 s, then uncovers it over half a second.
    void Fade();

    void OnRenderImage(const eng::RenderTexture& source, eng::RenderTexture* destination) override;

protected:
    void Awake() override;
};

}  // namespace bm
