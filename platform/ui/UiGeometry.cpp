/*
 * Gives an interface rectangle's four corners in world space and maps a world point back to the
 * screen. The corners start as pixels from UiRaycast::ScreenRect and go through a camera only when
 * the canvas found for the element is in ScreenSpaceCamera mode; otherwise the pixels are already
 * the answer.
 */
#include "platform/ui/UiGeometry.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

namespace eng {

std::array<Vector3, 4> UiGeometry::WorldCorners(const RectTransform& rect) {
    const Rect r = UiRaycast::ScreenRect(rect);
    const std::array<Vector2, 4> screen{Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                                        Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.yMin()}};
    const Canvas* canvas = rect.gameObject() != nullptr ? rect.gameObject()->GetComponentInParent<Canvas>() : nullptr;
    const Camera* camera = nullptr;
    float depth = 0.f;
    if (canvas != nullptr && canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera) {
        // With neither a world camera nor a main one, camera stays null and the corners are the
        // plain pixels at z 0.
        camera = canvas->worldCamera ? canvas->worldCamera.Get() : Camera::main();
        depth = canvas->planeDistance;
    }
    std::array<Vector3, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = camera != nullptr ? camera->ScreenToWorldPoint({screen[i].x, screen[i].y, depth})
                                       : Vector3{screen[i].x, screen[i].y, 0.f};
    return corners;
}

Vector2 UiGeometry::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return {world.x, world.y};
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace eng
