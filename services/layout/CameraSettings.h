#pragma once
#include <cstdint>

#include "framework/utils/EasingCurves.h"
#include "platform/engine/Math.h"

namespace eng {
class Camera;
}

namespace bm {

// An axis-aligned box given by its corners.
struct Bounds {
    eng::Vector3 min;
    eng::Vector3 max;

    eng::Vector3 center() const { return (min + max) * 0.5f; }
    eng::Vector3 extents() const { return (max - min) * 0.5f; }
    static Bounds FromPoints(eng::Vector3 a, eng::Vector3 b);
};

// What a perspective camera is, as far as the drag area needs it: it looks down +z with no tilt.
struct CameraView {
    eng::Vector3 position;
    eng::Quaternion rotation = eng::Quaternion::identity();
    int32_t cullingMask = -1;
    float fieldOfView = 60.f;   // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    int pixelWidth = 1080;
    int pixelHeight = 1920;

    // A scene camera's current set-up: world position and rotation, lens and screen size.
    static CameraView Of(const eng::Camera& camera);
};

// A scene's camera set-up and the area the player may drag the camera over.
class CameraSettings {
public:
    enum class DragAxis { Horizontal = 0, Vertical = 1, All = 2 };
    enum class Side { Top = 0, Left = 1, Right = 2, Bottom = 3 };

    eng::Vector3 position;
    eng::Quaternion rotation = eng::Quaternion::identity();
    int32_t cullingMask = -1;
    float fov = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float boundsPlaneDepth = 0.f;
    float focusTime = 0.5f;
    EasingCurves::List focusTimeEaseModifier{};
    DragAxis draggableAxis = DragAxis::All;
    Bounds backMoveBounds;
    Bounds frontMoveBounds;

    eng::Vector3 Position() const { return position; }
    eng::Quaternion Rotation() const { return rotation; }
    int32_t CullingMask() const { return cullingMask; }
    float FOV() const { return fov; }
    float NearClipPlane() const { return nearClipPlane; }
    float FarClipPlane() const { return farClipPlane; }
    float BoundsPlaneDepth() const { return boundsPlaneDepth; }
    float FocusTime() const { return focusTime; }
    EasingCurves::List FocusTimeEaseModifier() const { return focusTimeEaseModifier; }
    DragAxis DraggableAxis() const { return draggableAxis; }
    const Bounds& BackMoveBounds() const { return backMoveBounds; }
    const Bounds& FrontMoveBounds() const { return frontMoveBounds; }

    bool HasSetBounds() const;
    void SetDefaultSettings(const CameraView& camera);
    // What the camera sees at its near clip plane (back) and on the bounds plane (front).
    void ComputeBounds(const CameraView& camera, Bounds& backBounds, Bounds& frontBounds) const;
    // Where the camera's centre may go so that it never shows anything outside the drag area.
    Bounds GetBoundsForCamera(const CameraView& camera) const;
    static eng::Vector3 GetClampedPosition(eng::Vector3 position, const Bounds& bounds);
    // Moves one edge of the drag area to the current view's edge.
    void SetSideOfBounds(const CameraView& camera, Side side);
};

}  // namespace bm
