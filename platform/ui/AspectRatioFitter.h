#pragma once
#include "platform/engine/Component.h"

namespace eng {

// Keeps its rectangle at a width-to-height ratio inside its parent.
class AspectRatioFitter : public Component {
public:
    float aspectRatio = 1.f;
};

}  // namespace eng
