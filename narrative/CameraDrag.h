#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Event.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "services/layout/CameraSettings.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace bm {

class FocusSettings;
class NActivityController;
class Tween;

// The narrative camera: the player drags it over the scene's background with a finger, it glides on
// after release and stays inside the scene's movement bounds; it focuses on activities and comes
// back. The pointer events come from a full-screen interface image, whose presses, releases and
// clicks it hands on to the scene object behind the image. When it is created it stores itself in
// the root service object (Quarn::CameraDrag<CameraDrag>()). Main thread.
class CameraDrag : public eng::Component {
public:
    // The axes a focus move or reset acts on (a bit set).
    enum class FocusAxis : int32_t { None = 0, X = 1, Y = 2, Z = 4, Everything = 7 };
    static constexpr bool HasAxis(FocusAxis set, FocusAxis axis) {
        return (static_cast<int32_t>(set) & static_cast<int32_t>(axis)) != 0;
    }
    enum class DragDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3, All = 4, None = 5 };

    static constexpr const char* SmoothMoveId = "MoveSmoothly";

    eng::Ref<eng::Camera> cameraObject;
    CameraSettings settings;   // the current scene's camera set-up
    bool restrictPositionInsideBounds = true;
    Bounds movementBounds;
    eng::Ref<eng::GameObject> eventsHandlerImage;
    eng::Ref<eng::GameObject> gameObjectBehindDuringDown;
    eng::RaycastResult raycastResultOfGameObjectBehindDuringDown;
    bool inertia = true;
    float decelerationRate = 0.135f;
    eng::Event<> onDrag;
    bool dragging = false;
    DragDirection draggableDirection = DragDirection::All;
    eng::Vector2 velocity;
    std::shared_ptr<Tween> smoothMovementTween;
    float orthographicSize = 0.f;
    eng::Vector3 previousPosition;
    bool moving = false;
    float fovBeforeFocus = 0.f;
    eng::Vector3 positionBeforeFocus;
    eng::Quaternion rotationBeforeFocus;
    eng::Ref<NActivityController> lastFocusedActivity;

    const CameraSettings& Settings() const { return settings; }
    bool Dragging() const { return dragging && draggableDirection != DragDirection::None; }
    bool Moving() const { return moving; }
    bool Focusing() const { return focusing; }
    bool ResettingFocus() const { return resettingFocus; }
    bool ProcessingFocus() const { return cachedProcessingFocus; }
    void ProcessingFocus(bool value);
    float FOV() const;
    bool RestrictPositionInsideBounds() const { return restrictPositionInsideBounds; }
    // Turning clamping off also stops every drag.
    void RestrictPositionInsideBounds(bool value);
    eng::Vector3 Position() const;
    // Clamped to the movement bounds in x and y while clamping is on; z is never clamped.
    void Position(eng::Vector3 value);
    eng::Vector3 MoveDistanceSinceBeginDrag() const;
    eng::Vector3 PositionBeforeBeginDrag() const { return positionBeforeBeginDrag; }
    eng::Quaternion Rotation() const;

    // Takes a scene's camera set-up and places the camera for it (on the focused activity's x).
    void Initialize(const CameraSettings& cameraSettings);
    void Setup();

    void Focus(NActivityController& activity, bool modifyProcessing);
    void Focus(const FocusSettings& focusSettings, eng::Vector3 targetPosition, bool modifyProcessing);
    void FocusSmoothly(NActivityController& activity, std::function<void()> onFinish);
    void FocusSmoothly(NActivityController& activity, bool modifyProcessing, std::function<void()> onFinish);
    void FocusSmoothly(eng::Vector3 targetPosition, const FocusSettings& focusSettings, std::function<void()> onFinish);
    void FocusSmoothly(eng::Vector3 targetPosition, const FocusSettings& focusSettings, bool modifyProcessing,
                       std::function<void()> onFinish);
    void ResetStateWithoutMove() { ProcessingFocus(false); }
    void ResetToStateBeforeFocus();
    void ResetToStateBeforeFocus(FocusAxis positionResetAxis);
    void ResetToStateBeforeFocusSmoothly(std::function<void()> onFinish);
    void ResetToStateBeforeFocusSmoothly(FocusAxis positionResetAxis, std::function<void()> onFinish);
    void SetDraggableDirection(DragDirection direction) { draggableDirection = direction; }

    // Bound to the events image.
    void OnPointerDown(eng::PointerEventData& data);
    void OnPointerUp(eng::PointerEventData& data);
    void OnPointerClick(eng::PointerEventData& data);
    void OnBeginDrag(eng::PointerEventData& data);
    void OnDrag(eng::PointerEventData& data);
    void OnEndDrag(eng::PointerEventData& data);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateStateToCurrentState();
    void BindEvents();
    bool IgnoresPointer(const eng::PointerEventData& data) const;
    eng::Vector3 FocusTarget(const FocusSettings& focusSettings, eng::Vector3 target) const;
    void StopSmoothMove();
    void MoveAtOnce(float fov, eng::Vector3 position, eng::Quaternion rotation);
    void MoveSmoothly(float startFov, float targetFov, eng::Vector3 startPosition, eng::Vector3 targetPosition,
                      eng::Quaternion startRotation, eng::Quaternion targetRotation, float time,
                      std::optional<eng::AnimationCurve> curve, EasingCurves::List ease, std::function<void()> onFinish);
    eng::Vector3 ResetTarget(FocusAxis positionResetAxis) const;
    FocusAxis LastResetAxis() const;

    bool focusing = false;
    bool resettingFocus = false;
    bool cachedProcessingFocus = false;
    eng::Vector3 positionBeforeBeginDrag;
};

}  // namespace bm
