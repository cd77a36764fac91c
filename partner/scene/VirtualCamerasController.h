#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/VirtualCamera.h"

namespace bm {

// Switches a scene between its virtual cameras, from interface buttons or timeline events.
class VirtualCamerasController : public eng::Component {
public:
    std::vector<eng::VirtualCamera*> cameras;

    // The camera at index becomes the only active one; past the end nothing changes, and a
    // negative index leaves them all inactive.
    void Switch(int index);
};

}  // namespace bm
