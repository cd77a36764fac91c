#pragma once
#include <cstdint>

#include "framework/utils/EasingCurves.h"
#include "narrative/CameraDrag.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/ValueJson.h"

namespace bm {

// How the camera drag frames one activity: how long the move takes and how it eases (its own values
// or the scene camera's), the field of view, and which axes of the position offset and rotation count.
class FocusSettings {
public:
    using FocusAxis = CameraDrag::FocusAxis;
    enum class TimeModifierType : int32_t { Curve = 0, Ease = 1 };

    static constexpr float DefaultFov = 60.f;   // what designer data starts from

    bool useTimeFromCameraData = true;
    float time = 0.f;   // seconds
    bool useTimeCurveModifierFromCameraData = true;
    TimeModifierType timeModifierType = TimeModifierType::Curve;
    eng::AnimationCurve timeCurveModifier = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    EasingCurves::List timeEaseModifier = EasingCurves::List::Linear;
    float fov = DefaultFov;
    FocusAxis positionAxis = FocusAxis::X;
    eng::Vector2 positionOffset;
    FocusAxis positionResetAxis = FocusAxis::Everything;
    FocusAxis rotationAxis = FocusAxis::None;
    eng::Vector3 rotation;

    FocusSettings() = default;
    explicit FocusSettings(float fieldOfView) { SetDefaults(fieldOfView); }
    // Every field but the modifier type, which stays `Curve`.
    FocusSettings(bool useTimeFromCameraData, float time, bool useTimeCurveModifierFromCameraData,
                  eng::AnimationCurve timeCurveModifier, EasingCurves::List timeEaseModifier, float fov,
                  FocusAxis positionAxis, eng::Vector2 positionOffset, FocusAxis positionResetAxis,
                  FocusAxis rotationAxis, eng::Vector3 rotation);
    // The short forms take their own time and easing instead of the camera's: a curve (the ease is
    // then `Linear`) or an ease (with no curve).
    FocusSettings(float time, eng::AnimationCurve timeCurveModifier, float fov, FocusAxis positionAxis,
                  eng::Vector2 positionOffset = {}, FocusAxis positionResetAxis = FocusAxis::Everything,
                  FocusAxis rotationAxis = FocusAxis::None, eng::Vector3 rotation = {});
    FocusSettings(float time, EasingCurves::List timeEaseModifier, float fov, FocusAxis positionAxis,
                  eng::Vector2 positionOffset = {}, FocusAxis positionResetAxis = FocusAxis::Everything,
                  FocusAxis rotationAxis = FocusAxis::None, eng::Vector3 rotation = {});

    // Everything back to its default except `time`.
    void SetDefaults(float fieldOfView);

    // The scene camera's focus time and ease when the settings take them from the camera data (and a
    // camera drag has registered itself), else the settings' own.
    float Time() const;
    EasingCurves::List TimeEaseModifier() const;
    TimeModifierType TimeModifier() const { return timeModifierType; }
    const eng::AnimationCurve& TimeCurveModifier() const { return timeCurveModifier; }
    bool UseTimeFromCameraData() const { return useTimeFromCameraData; }
    bool UseTimeCurveModifierFromCameraData() const { return useTimeCurveModifierFromCameraData; }
    float FOV() const { return fov; }
    FocusAxis PositionAxis() const { return positionAxis; }
    FocusAxis PositionResetAxis() const { return positionResetAxis; }
    FocusAxis RotationAxis() const { return rotationAxis; }
    // The offset and rotation with every component outside their axes set to 0.
    eng::Vector2 PositionOffset() const;
    eng::Vector3 Rotation() const;
};
ENG_RECORD(FocusSettings, useTimeFromCameraData, time, useTimeCurveModifierFromCameraData, timeModifierType,
           timeCurveModifier, timeEaseModifier, fov, positionAxis, positionOffset, positionResetAxis, rotationAxis,
           rotation);

}  // namespace bm
