#pragma once
#include "platform/engine/Component.h"

namespace bm {

// The narrative camera's drag controller. When it is created it stores itself in the root service
// object, where other code reads it back (Quarn::CameraDrag<CameraDrag>()).
class CameraDrag : public eng::Component {
protected:
    void Awake() override;
};

}  // namespace bm
