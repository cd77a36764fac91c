/*
 * Works out what a camera sees at a given depth and uses it to build and apply the area the camera
 * may be dragged over. SetSideOfBounds records the area edge by edge from the current view.
 * GetBoundsForCamera then shrinks it by half a view, and GetClampedPosition keeps a position
 * inside the result.
 */
#include "services/layout/CameraSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Rendering.h"

namespace bm {
namespace {

// The box the screen's corners span at `distance` in front of the camera.
Bounds ViewAt(const CameraView& camera, float distance) {
    // The field of view is vertical, so height comes first and width follows from the aspect
    // ratio. At 60 degrees, distance 10 and 1080 x 1920 pixels, the halves are about 5.77 high and
    // 3.25 wide.
    const float halfHeight = distance * std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.f);
    const float halfWidth = halfHeight * static_cast<float>(camera.pixelWidth) / static_cast<float>(camera.pixelHeight);
    // The rotation is not applied; the box is flat, at one z.
    const eng::Vector3 centre = camera.position + eng::Vector3{0.f, 0.f, distance};
    return Bounds::FromPoints(centre - eng::Vector3{halfWidth, halfHeight, 0.f},
                              centre + eng::Vector3{halfWidth, halfHeight, 0.f});
}

}  // namespace

CameraView CameraView::Of(const eng::Camera& camera) {
    return {camera.transform().position(), camera.transform().rotation(), camera.cullingMask, camera.fieldOfView,
            camera.nearClipPlane, camera.farClipPlane, camera.pixelWidth(), camera.pixelHeight()};
}

// Sorts each axis on its own, so min stays at or below max even when the corners arrive swapped,
// as they do for a negative distance in ViewAt.
Bounds Bounds::FromPoints(eng::Vector3 a, eng::Vector3 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

// Depth is not compared, because SetSideOfBounds gives both corners the same z. An area with no
// width or no height counts as unset.
bool CameraSettings::HasSetBounds() const {
    const eng::Vector3 size = frontMoveBounds.max - frontMoveBounds.min;
    return size.x != 0.f && size.y != 0.f;
}

// Copies the camera's pose and lens only; the drag area, focus and axis settings stay as they
// were.
void CameraSettings::SetDefaultSettings(const CameraView& camera) {
    rotation = camera.rotation;
    position = camera.position;
    cullingMask = camera.cullingMask;
    fov = camera.fieldOfView;
    nearClipPlane = camera.nearClipPlane;
    farClipPlane = camera.farClipPlane;
}

void CameraSettings::ComputeBounds(const CameraView& camera, Bounds& backBounds, Bounds& frontBounds) const {
    backBounds = ViewAt(camera, camera.nearClipPlane);
    // The distance is measured from the camera: with the camera at z -10 and the plane at 0 it is
    // 10.
    frontBounds = ViewAt(camera, boundsPlaneDepth - camera.position.z);
}

Bounds CameraSettings::GetBoundsForCamera(const CameraView& camera) const {
    Bounds back, front;
    ComputeBounds(camera, back, front);
    const eng::Vector3 extent = front.extents();
    const float z = front.center().z;
    const Bounds& area = frontMoveBounds;
    // An area from -10 to 10 in x with a half view of 3.25 leaves -6.75 to 6.75. An area narrower
    // than the view gives a min above its max, which GetClampedPosition accepts.
    return {{area.min.x + extent.x, area.min.y + extent.y, z}, {area.max.x - extent.x, area.max.y - extent.y, z}};
}

eng::Vector3 CameraSettings::GetClampedPosition(eng::Vector3 position, const Bounds& bounds) {
    // The lower bound wins, so a box narrower than the view always gives its min.
    auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    // z is left alone, since the box carries the depth of the bounds plane and not that of the
    // camera.
    return {clamp(position.x, bounds.min.x, bounds.max.x), clamp(position.y, bounds.min.y, bounds.max.y), position.z};
}

void CameraSettings::SetSideOfBounds(const CameraView& camera, Side side) {
    Bounds back, front;
    ComputeBounds(camera, back, front);
    // The first edge set starts from the whole current view, so the other three edges have usable
    // values until they are set too.
    if (!HasSetBounds()) {
        backMoveBounds = back;
        frontMoveBounds = front;
    }
    auto moveEdge = [side](Bounds& stored, const Bounds& view) {
        switch (side) {
            case Side::Top: stored.max = {stored.max.x, view.max.y, 0.f}; break;
            case Side::Left: stored.min = {view.min.x, stored.min.y, 0.f}; break;
            case Side::Right: stored.max = {view.max.x, stored.max.y, 0.f}; break;
            case Side::Bottom: stored.min = {stored.min.x, view.min.y, 0.f}; break;
        }
        // Replaces the 0 written in the switch and puts both corners at the depth of the view.
        stored.min.z = view.center().z;
        stored.max.z = view.center().z;
    };
    moveEdge(backMoveBounds, back);
    moveEdge(frontMoveBounds, front);
}

}  // namespace bm
