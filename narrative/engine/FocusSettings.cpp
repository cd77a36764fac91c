/*
 * Works out the timing, easing, offset and rotation of a camera focus move from stored settings.
 * Time and ease each have a flag that prefers the scene camera's value, looked up anew on every
 * call, with the stored value as fallback. Offset and rotation are filtered by their axis masks
 * when read, so the public fields can hold values the getters do not return.
 */
#include "narrative/engine/FocusSettings.h"

#include "services/Quarn.h"

namespace bm {

namespace {

// Points into the registered camera drag, or is null when there is none. Use it at once and do not
// store it, since the drag owns the settings.
const CameraSettings* SceneCamera() {
    const CameraDrag* drag = Quarn::CameraDrag<CameraDrag>();
    return drag != nullptr ? &drag->settings : nullptr;
}

}  // namespace

FocusSettings::FocusSettings(bool useTimeFromCameraData_, float time_, bool useTimeCurveModifierFromCameraData_,
                             eng::AnimationCurve timeCurveModifier_, EasingCurves::List timeEaseModifier_, float fov_,
                             FocusAxis positionAxis_, eng::Vector2 positionOffset_, FocusAxis positionResetAxis_,
                             FocusAxis rotationAxis_, eng::Vector3 rotation_)
    : useTimeFromCameraData(useTimeFromCameraData_),
      time(time_),
      useTimeCurveModifierFromCameraData(useTimeCurveModifierFromCameraData_),
      timeCurveModifier(std::move(timeCurveModifier_)),
      timeEaseModifier(timeEaseModifier_),
      fov(fov_),
      positionAxis(positionAxis_),
      positionOffset(positionOffset_),
      positionResetAxis(positionResetAxis_),
      rotationAxis(rotationAxis_),
      rotation(rotation_) {}

// Both camera flags are false, so a time of 0.5 is returned as 0.5 even while a camera drag is
// registered.
FocusSettings::FocusSettings(float time_, eng::AnimationCurve timeCurveModifier_, float fov_, FocusAxis positionAxis_,
                             eng::Vector2 positionOffset_, FocusAxis positionResetAxis_, FocusAxis rotationAxis_,
                             eng::Vector3 rotation_)
    : FocusSettings(false, time_, false, std::move(timeCurveModifier_), EasingCurves::List::Linear, fov_, positionAxis_,
                    positionOffset_, positionResetAxis_, rotationAxis_, rotation_) {}

FocusSettings::FocusSettings(float time_, EasingCurves::List timeEaseModifier_, float fov_, FocusAxis positionAxis_,
                             eng::Vector2 positionOffset_, FocusAxis positionResetAxis_, FocusAxis rotationAxis_,
                             eng::Vector3 rotation_)
    : FocusSettings(false, time_, false, eng::AnimationCurve(), timeEaseModifier_, fov_, positionAxis_,
                    positionOffset_, positionResetAxis_, rotationAxis_, rotation_) {}

// The old time survives but is hidden by the camera flag: with a time of 2, Time() gives the
// camera's focus time, and 2 only while no drag is registered.
void FocusSettings::SetDefaults(float fieldOfView) {
    useTimeFromCameraData = true;
    useTimeCurveModifierFromCameraData = true;
    timeModifierType = TimeModifierType::Curve;
    timeCurveModifier = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    timeEaseModifier = EasingCurves::List::Linear;
    fov = fieldOfView;
    positionAxis = FocusAxis::X;
    positionOffset = eng::Vector2::zero();
    positionResetAxis = FocusAxis::Everything;
    rotationAxis = FocusAxis::None;
    rotation = eng::Vector3::zero();
}

float FocusSettings::Time() const {
    if (useTimeFromCameraData)
        if (const CameraSettings* camera = SceneCamera()) return camera->FocusTime();
    return time;
}

// The flag swaps the ease alone; TimeCurveModifier() returns the stored curve whatever the flag
// says.
EasingCurves::List FocusSettings::TimeEaseModifier() const {
    if (useTimeCurveModifierFromCameraData)
        if (const CameraSettings* camera = SceneCamera()) return camera->FocusTimeEaseModifier();
    return timeEaseModifier;
}

// With the axis X and a stored offset of (3, 5) the result is (3, 0). The 5 stays in the field and
// counts again once Y is added to the mask.
eng::Vector2 FocusSettings::PositionOffset() const {
    return {CameraDrag::HasAxis(positionAxis, FocusAxis::X) ? positionOffset.x : 0.f,
            CameraDrag::HasAxis(positionAxis, FocusAxis::Y) ? positionOffset.y : 0.f};
}

// The default mask is None, so a stored rotation has no effect until its axes are opened: (10, 20,
// 30) with only Z gives (0, 0, 30).
eng::Vector3 FocusSettings::Rotation() const {
    return {CameraDrag::HasAxis(rotationAxis, FocusAxis::X) ? rotation.x : 0.f,
            CameraDrag::HasAxis(rotationAxis, FocusAxis::Y) ? rotation.y : 0.f,
            CameraDrag::HasAxis(rotationAxis, FocusAxis::Z) ? rotation.z : 0.f};
}

}  // namespace bm
