#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "services/layout/CameraSettings.h"

namespace bm {

// The narrative camera's drag controller. When it is created it stores itself in the root service
// object, where other code reads it back (Quarn::CameraDrag<CameraDrag>()).
class CameraDrag : public eng::Component {
public:
    // The axes a focus move or reset acts on (a bit set).
    enum class FocusAxis : int32_t { None = 0, X = 1, Y = 2, Z = 4, Everything = 7 };
    static constexpr bool HasAxis(FocusAxis set, FocusAxis axis) {
        return (static_cast<int32_t>(set) & static_cast<int32_t>(axis)) != 0;
    }

    CameraSettings settings;   // the current scene's camera set-up

protected:
    void Awake() override;
};

}  // namespace bm
