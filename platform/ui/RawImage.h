#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace eng {

// A graphic showing a texture through a rectangle of it (in texture units, 1 = the whole width).
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
};

}  // namespace eng
