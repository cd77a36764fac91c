#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace eng {

// A scene camera and its lens. Each frame, after LateUpdate, every active camera renders in engine
// order (see Rendering.h); headless, nothing is drawn, and the values are kept for the code that
// reads them.
class Camera : public Component {
public:
    float fieldOfView = 60.f;   // vertical, degrees
    float focalLength = 50.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    int32_t cullingMask = -1;
    bool isMainCamera = false;  // the designers' mark of the scene's main camera

    int pixelWidth() const;
    int pixelHeight() const;
    // The first active, enabled camera marked main, in engine order; nullptr when none.
    static Camera* main();
};

}  // namespace eng
