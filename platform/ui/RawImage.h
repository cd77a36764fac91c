#pragma once
#include <memory>
#include <string>

#include "platform/engine/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace eng {

// A graphic showing a texture through a rectangle of it (in texture units, 1 = the whole width):
// a resource by its name, or a texture made while the game runs (a picture the player took), which
// is shown instead while set.
class RawImage : public Graphic {
public:
    std::string texture;
    std::shared_ptr<const Texture> runtimeTexture;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
};

}  // namespace eng
