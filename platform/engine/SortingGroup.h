#pragma once
#include "platform/engine/Component.h"

namespace eng {

// Draws the sprites under its object together, at its order among the other groups.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace eng
