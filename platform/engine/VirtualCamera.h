#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace eng {

// A camera placement of the camera rig. Of the active, enabled ones the highest priority is live;
// on a tie the one activated last wins.
class VirtualCamera : public Component {
public:
    int priority = 10;

    static VirtualCamera* Live();
    bool IsLive() const { return Live() == this; }

protected:
    void OnEnable() override;

private:
    uint64_t activation = 0;
};

}  // namespace eng
