#pragma once
#include "platform/engine/Component.h"

namespace eng {

// A camera's lens. Headless: nothing is rendered; the values are kept for the code that reads them.
class Camera : public Component {
public:
    float focalLength = 50.f;
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
};

}  // namespace eng
