#pragma once
#include "platform/engine/Component.h"

namespace eng {

// Size wishes an element gives the layout that places it; a negative value is no wish.
class LayoutElement : public Component {
public:
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
};

}  // namespace eng
