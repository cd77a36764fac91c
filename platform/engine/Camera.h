#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

struct Ray;
struct RenderTexture;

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
    // Where it renders: nullptr, the screen; else a render texture, which it clears to its
    // background colour (RGBA bytes) each frame it renders.
    std::shared_ptr<RenderTexture> targetTexture;
    uint8_t backgroundColor[4] = {49, 77, 121, 255};

    int pixelWidth() const;    // the target's size, else the screen's
    int pixelHeight() const;
    // Width over height of what it renders to.
    float aspect() const;
    // Screen pixels (origin bottom left) and a depth along the view to world space, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // From the camera through the screen point (from the near plane's point when orthographic).
    Ray ScreenPointToRay(Vector2 screen) const;
    // The first active, enabled camera marked main, in engine order; nullptr when none.
    static Camera* main();
};

}  // namespace eng
