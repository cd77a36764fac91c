#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace eng {

// Draws a mesh on its object. Headless: it keeps what it would draw, and whether it draws at all is
// the component's enabled flag, so hiding a part is SetEnabled(false).
class Renderer : public Component {
public:
    std::string mesh;   // mesh resource name, designer-set
};

// A renderer whose mesh follows a skeleton's bones.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string rootBone;   // name of the bone the skin hangs from
};

}  // namespace eng
