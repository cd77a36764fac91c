#pragma once
#include "platform/engine/Component.h"

namespace eng {

// A layer of procedural constraints (look-at, arm reach) over the animation; its weight blends the
// constraints in (1) or out (0). Headless: constraints are not solved, the weight is the state.
class Rig : public Component {
public:
    float weight = 1.f;
};

}  // namespace eng
