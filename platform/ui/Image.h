#pragma once
#include <memory>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/ui/Graphic.h"

namespace eng {

// A graphic showing a sprite (by its asset name; empty: a plain rectangle of the colour), or a
// picture made while the game runs (downloaded or read from a file), which is shown instead while set.
class Image : public Graphic {
public:
    std::string sprite;
    std::shared_ptr<const Sprite> runtimeSprite;
    float fillAmount = 1.f;   // share of a filled image that is drawn, 0 to 1 (a progress bar)
};

}  // namespace eng
