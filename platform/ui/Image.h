#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

// A graphic showing a sprite (by its asset name; empty: a plain rectangle of the colour).
class Image : public Graphic {
public:
    std::string sprite;
    float fillAmount = 1.f;   // share of a filled image that is drawn, 0 to 1 (a progress bar)
};

}  // namespace eng
