#pragma once
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

// The root of a piece of interface: its elements are drawn in its order among the canvases.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.f;   // in front of the camera, in screen-space-camera mode
    Ref<Camera> worldCamera;       // the camera of the camera and world modes; none means the main one
};

}  // namespace eng
