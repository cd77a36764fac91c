#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/ui/RectTransform.h"

namespace bm {

// Captures the area of `rect` on the space key and the whole screen on the P key, and paints the
// picture on a material.
class ScreenTakerExample : public eng::Component {
public:
    std::shared_ptr<eng::Material> exampleMaterial;
    eng::Ref<eng::RectTransform> rect;
    // The material's main texture: materials name their textures by resource path, so a picture
    // made at run time is held here beside it.
    std::shared_ptr<eng::Texture> mainTexture;

    void PaintPicture(std::shared_ptr<eng::Texture> shotTexture);

protected:
    void Update() override;
};

}  // namespace bm
