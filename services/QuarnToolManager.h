#pragma once
#include "platform/engine/Component.h"

namespace bm {

// Base of the root services. Init runs at start-up and may run twice (the tool-manager registry and
// the root object both call it), so every service must come out of a second call as after one.
class QuarnToolManager : public eng::Component {
public:
    virtual void Init() = 0;
};

}  // namespace bm
