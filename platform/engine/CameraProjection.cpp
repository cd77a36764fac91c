/*
 * Converts between screen pixels, world points and rays using the camera's transform and lens.
 * LensOffset turns a pixel into an offset in camera space, which ScreenToWorldPoint and the
 * perspective ray rotate into the world. WorldToScreenPoint runs the same steps backwards with its
 * own copy of the lens formula, so the two must change together.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"

namespace eng {
namespace {

// The view direction's x and y per unit of depth at a screen point (the lens half-extents when
// perspective), or the offset itself when orthographic.
Vector2 LensOffset(const Camera& camera, Vector2 screen) {
    // At least one pixel, so a target of zero size does not lead to a division by zero.
    const float w = static_cast<float>(std::max(1, camera.pixelWidth()));
    const float h = static_cast<float>(std::max(1, camera.pixelHeight()));
    const float nx = screen.x / w * 2.f - 1.f;
    const float ny = screen.y / h * 2.f - 1.f;
    const float halfHeight = camera.orthographic ? camera.orthographicSize
                                                 : std::tan(camera.fieldOfView * 0.5f * 3.14159265358979f / 180.f);
    // On an 800 by 600 picture with orthographicSize 5, pixel (600, 300) gives nx 0.5 and ny 0, so
    // the offset is (3.33, 0).
    return {nx * halfHeight * (w / h), ny * halfHeight};
}

}  // namespace

float Camera::aspect() const {
    return static_cast<float>(std::max(1, pixelWidth())) / static_cast<float>(std::max(1, pixelHeight()));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform& tr = gameObject()->transform();
    const Vector2 lens = LensOffset(*this, {screen.x, screen.y});
    // Perspective offsets grow with depth, so they are multiplied by screen.z, which is measured
    // along the view axis and not along the slanted ray.
    const Vector3 local = orthographic ? Vector3{lens.x, lens.y, screen.z} : Vector3{lens.x * screen.z, lens.y * screen.z, screen.z};
    return tr.position() + tr.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& tr = gameObject()->transform();
    const Vector3 local = tr.rotation().Inverse() * (world - tr.position());
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.f);
    const float depth = local.z;
    // A point in the camera's own plane has no finite projection; scale 0 puts it at the centre of
    // the picture.
    const float scale = orthographic ? 1.f : (std::fabs(depth) > 1e-8f ? 1.f / depth : 0.f);
    const float nx = local.x * scale / (halfHeight * (w / h));
    const float ny = local.y * scale / halfHeight;
    return {(nx + 1.f) * 0.5f * w, (ny + 1.f) * 0.5f * h, depth};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform& tr = gameObject()->transform();
    if (orthographic) {
        const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {origin, tr.forward()};
    }
    const Vector2 lens = LensOffset(*this, screen);
    return {tr.position(), (tr.rotation() * Vector3{lens.x, lens.y, 1.f}).Normalized()};
}

}  // namespace eng
