#pragma once
#include "platform/engine/Component.h"

namespace bm {

// Scene component that starts the save store as its scene is created and then removes its object.
class SaveManagerInitializator : public eng::Component {
protected:
    void Awake() override;
    void Start() override;   // its first frame
};

}  // namespace bm
