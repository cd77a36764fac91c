#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace eng {

// The root of a piece of interface: its elements are drawn in its order among the canvases.
class Canvas : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace eng
