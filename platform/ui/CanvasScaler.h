#pragma once
#include "platform/engine/Component.h"

namespace eng {

// How a canvas scales with the screen: by its width (0), its height (1) or a blend between them.
// Headless, the value is the state the game sets and reads.
class CanvasScaler : public Component {
public:
    float matchWidthOrHeight = 0.f;
};

}  // namespace eng
