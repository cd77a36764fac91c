/*
 * Moves a camera by dragging, by inertia after a drag, and by focus moves that are immediate or
 * tweened. An optional image receives the pointer events, and presses and clicks on it are passed
 * on to the object behind it. Initialize takes the settings and derives the movement bounds and
 * drag scale from them, so it has to come before dragging. Focus calls record the current state,
 * which the reset calls use to go back. While a smooth move runs, the moving flag holds off
 * dragging and inertia, and position changes go through the clamping Position setter.
 */
#include "narrative/CameraDrag.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/utils/TweenManager.h"
#include "narrative/engine/FocusSettings.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "services/Quarn.h"

namespace bm {
namespace {

// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kTiny = 1e-10f;

float SqrLength(eng::Vector2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

// ---- Set-up and state ----------------------------------------------------------------------------

void CameraDrag::Awake() {
    if (!cameraObject) cameraObject = GetComponent<eng::Camera>();
    if (eventsHandlerImage) {
        BindEvents();
        draggableDirection = DragDirection::All;
    } else {
        // Without an image no pointer events are bound, and None makes IgnoresPointer turn down
        // drags from elsewhere too.
        draggableDirection = DragDirection::None;
    }
    Quarn::SetCameraDrag(this);
}

// The tween is stopped with DoNothing, so no finish callback runs during destruction.
void CameraDrag::OnDestroy() { StopSmoothMove(); }

void CameraDrag::BindEvents() {
    eng::GameObject* image = eventsHandlerImage.Get();
    auto* trigger = image->GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = image->AddComponent<eng::EventTrigger>();
    using Type = eng::EventTrigger::EventTriggerType;
    // The trigger sits on the image's object, which may outlive this component. The handlers
    // therefore hold a Ref and check it on each event instead of keeping a bare pointer.
    const eng::Ref<CameraDrag> self(this);
    auto bind = [self](void (CameraDrag::*handler)(eng::PointerEventData&)) {
        return [self, handler](eng::PointerEventData& data) {
            if (CameraDrag* drag = self.Get()) (drag->*handler)(data);
        };
    };
    // Assigns the whole list, so entries the trigger already had are replaced.
    trigger->triggers = {{Type::PointerDown, bind(&CameraDrag::OnPointerDown)},
                         {Type::PointerUp, bind(&CameraDrag::OnPointerUp)},
                         {Type::PointerClick, bind(&CameraDrag::OnPointerClick)},
                         {Type::BeginDrag, bind(&CameraDrag::OnBeginDrag)},
                         {Type::Drag, bind(&CameraDrag::OnDrag)},
                         {Type::EndDrag, bind(&CameraDrag::OnEndDrag)}};
}

void CameraDrag::ProcessingFocus(bool value) {
    // Only a real change is logged; setting the same value again is silent.
    if (value != cachedProcessingFocus) eng::Log::Error(std::string("Processing Focus Changed to ") + (value ? "True" : "False"));
    cachedProcessingFocus = value;
}

float CameraDrag::FOV() const { return cameraObject ? cameraObject->fieldOfView : 0.f; }

void CameraDrag::RestrictPositionInsideBounds(bool value) {
    restrictPositionInsideBounds = value;
    // Without bounds to hold the camera, dragging is switched off as well. Passing true leaves the
    // drag direction as it is.
    if (!value) draggableDirection = DragDirection::None;
}

eng::Vector3 CameraDrag::Position() const {
    return cameraObject ? cameraObject->transform().position() : transform().position();
}

// The clamp sits here so that drags, inertia and tween steps all obey the bounds. The position
// read back afterwards can therefore differ from the value passed in.
void CameraDrag::Position(eng::Vector3 value) {
    if (restrictPositionInsideBounds) value = CameraSettings::GetClampedPosition(value, movementBounds);
    if (cameraObject) cameraObject->transform().SetPosition(value);
    else transform().SetPosition(value);
}

// The distance per axis without its sign: from (5, 2) to (3, 6) it gives 2 and 4.
eng::Vector3 CameraDrag::MoveDistanceSinceBeginDrag() const {
    const eng::Vector3 d = positionBeforeBeginDrag - Position();
    return {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
}

eng::Quaternion CameraDrag::Rotation() const {
    return cameraObject ? cameraObject->transform().rotation() : transform().rotation();
}

void CameraDrag::Initialize(const CameraSettings& cameraSettings) {
    settings = cameraSettings;
    if (!cameraObject) cameraObject = eng::Camera::main();
    eng::Camera* camera = cameraObject.Get();
    if (!camera) {
        eng::Log::Error("The camera drag " + gameObject()->name + " has no camera to move");
        return;
    }
    camera->cullingMask = settings.CullingMask();
    camera->fieldOfView = settings.FOV();
    camera->nearClipPlane = settings.NearClipPlane();
    camera->farClipPlane = settings.FarClipPlane();
    const eng::Vector3 at = camera->transform().position();
    camera->transform().SetPosition({at.x, at.y, settings.Position().z});
    // Taken after the lens values and the depth are set, so that the bounds are computed for the
    // configured camera.
    const CameraView view = CameraView::Of(*camera);
    Bounds back;
    Bounds front;
    settings.ComputeBounds(view, back, front);
    movementBounds = settings.GetBoundsForCamera(view);
    // Half the height of the front bounds, which OnDrag uses to turn pixels into world units:
    // bounds from -6 to 4 give 5.
    orthographicSize = (front.max.y - front.min.y) * 0.5f;
    // A move still running would go on writing its old path over the new start position. Its
    // finish callback won't run after this stop, so the processing flag is cleared here.
    if (smoothMovementTween) {
        StopSmoothMove();
        ProcessingFocus(false);
    }
    camera->transform().SetRotation(settings.Rotation());
    float x = settings.Position().x;
    // The start is centred on the focused activity's x if the scene has one, otherwise on the x of
    // the settings.
    if (NSceneController* scene = NSceneManager::CurrentScene())
        if (NActivityController* focused = scene->FocusedActivity()) x = focused->transform().position().x;
    // Goes through the setter, so the new movementBounds must already be in place.
    Position({x, settings.Position().y, settings.Position().z});
    // Keeps the jump to the start position from being measured as drag velocity in LateUpdate.
    previousPosition = Position();
}

void CameraDrag::Setup() { UpdateStateToCurrentState(); }

// Records where a focus begins. It must run before the camera moves, because ResetTarget takes its
// x and y from here.
void CameraDrag::UpdateStateToCurrentState() {
    fovBeforeFocus = FOV();
    positionBeforeFocus = Position();
    rotationBeforeFocus = Rotation();
}

// ---- Dragging ------------------------------------------------------------------------------------

bool CameraDrag::IgnoresPointer(const eng::PointerEventData& data) const {
    return moving || draggableDirection == DragDirection::None || data.button != eng::PointerEventData::InputButton::Left;
}

void CameraDrag::OnBeginDrag(eng::PointerEventData& data) {
    if (IgnoresPointer(data)) return;
    // A press that turns into a drag must not click what lies behind the image.
    gameObjectBehindDuringDown = eng::Ref<eng::GameObject>();
    // The reference point for MoveDistanceSinceBeginDrag.
    positionBeforeBeginDrag = Position();
    dragging = true;
    onDrag.Invoke();
}

void CameraDrag::OnDrag(eng::PointerEventData& data) {
    if (IgnoresPointer(data)) return;
    float dx = data.delta.x;
    float dy = data.delta.y;
    if (settings.DraggableAxis() == CameraSettings::DragAxis::Horizontal) dy = 0.f;
    else if (settings.DraggableAxis() == CameraSettings::DragAxis::Vertical) dx = 0.f;
    // The direction is the camera's, which moves against the pointer. Left thus turns down a
    // negative dx, since only a pointer moving right takes the camera left. A refused step is
    // dropped whole, its other axis included.
    switch (draggableDirection) {
        case DragDirection::Left: if (dx < 0.f) return; break;
        case DragDirection::Right: if (dx > 0.f) return; break;
        case DragDirection::Up: if (dy < 0.f) return; break;
        case DragDirection::Down: if (dy > 0.f) return; break;
        default: break;
    }
    const float aspect = cameraObject ? cameraObject->aspect() : 1.f;
    // World units per pixel: the visible width, 2 * aspect * orthographicSize, divided by the
    // screen width. With size 5, aspect 2 and 1000 pixels this is 0.02, so dragging 50 pixels to
    // the right moves the camera 1 unit to the left.
    const float k = 2.f * aspect * orthographicSize / static_cast<float>(eng::Screen::width());
    const eng::Vector3 at = Position();
    Position({at.x - dx * k, at.y - dy * k, at.z});
    onDrag.Invoke();
}

void CameraDrag::OnEndDrag(eng::PointerEventData& data) {
    if (!IgnoresPointer(data)) dragging = false;
}

void CameraDrag::LateUpdate() {
    if (moving) return;
    // Unscaled time lets the glide go on while the game's time scale is 0.
    const float dt = eng::Time::UnscaledDeltaTime();
    if (!dragging && SqrLength(velocity) >= kTiny) {
        // Raising to the power of dt makes the decay independent of the frame rate. A rate of 1
        // leaves a tenth of the velocity after one second, whether in one step or in many.
        const float decay = std::pow(decelerationRate / 10.f, dt);
        for (float* v : {&velocity.x, &velocity.y}) {
            *v *= decay;
            // The decay alone never reaches 0, so an axis slower than 1 unit per second is stopped
            // outright.
            if (std::fabs(*v) < 1.f) *v = 0.f;
        }
        if (SqrLength(velocity) >= kTiny) {
            const eng::Vector3 at = Position();
            Position({at.x + velocity.x * dt, at.y + velocity.y * dt, at.z});
        }
    }
    // The dt check prevents a division by 0 in a frame without elapsed time.
    if (dragging && inertia && dt > 0.f) {
        const eng::Vector3 at = Position();
        const eng::Vector2 frameVelocity{(at.x - previousPosition.x) / dt, (at.y - previousPosition.y) / dt};
        // Blends the frame's velocity in gradually so that one jerky frame doesn't decide the
        // glide. With dt 0.02 the share is 0.2, taking a velocity from 0 to 2 when the frame shows
        // 10; from dt 0.1 on, the frame's velocity is taken whole.
        const float t = std::clamp(dt * 10.f, 0.f, 1.f);
        velocity = {velocity.x + (frameVelocity.x - velocity.x) * t, velocity.y + (frameVelocity.y - velocity.y) * t};
    }
    // Updated last, because the velocity above is measured against the position of the previous
    // frame.
    previousPosition = Position();
}

// ---- Taps through the image ----------------------------------------------------------------------

void CameraDrag::OnPointerDown(eng::PointerEventData& data) {
    // The image lies over the scene and takes the press first, so a second raycast looks for what
    // is under it.
    std::vector<eng::RaycastResult> hits;
    eng::EventSystem::RaycastAll(data, hits);
    // The first hit is the image itself.
    eng::RaycastResult hit = hits.size() >= 2 ? hits[1] : eng::RaycastResult{};
    // Handing the press to the image again would come straight back here.
    if (hit.gameObject == eventsHandlerImage.Get()) hit = {};
    // Kept for OnPointerUp and OnPointerClick, which put it back into their event data.
    raycastResultOfGameObjectBehindDuringDown = hit;
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    eng::GameObject* behind = nullptr;
    if (hit.isValid()) {
        behind = eng::PointerEvents::ExecuteHierarchy(*hit.gameObject, eng::PointerEvents::Kind::Down, data);
        // When no object takes the press itself, the event handler found for the hit is
        // remembered, so that the release and the click still have a receiver.
        if (!behind) behind = eng::PointerEvents::GetEventHandler(*hit.gameObject);
    }
    gameObjectBehindDuringDown = eng::Ref<eng::GameObject>(behind);
    data.pointerPress = behind;
    data.rawPointerPress = hit.gameObject;
}

void CameraDrag::OnPointerUp(eng::PointerEventData& data) {
    // The release goes to the object that was remembered at the press, wherever the pointer is
    // now. It is empty after a drag began, after a press on nothing, or once the object is gone,
    // and then nothing is passed on.
    eng::GameObject* behind = gameObjectBehindDuringDown.Get();
    if (!behind) return;
    data.pointerCurrentRaycast = raycastResultOfGameObjectBehindDuringDown;
    data.pointerPress = behind;
    eng::PointerEvents::Up(*behind, data);
}

void CameraDrag::OnPointerClick(eng::PointerEventData& data) {
    eng::GameObject* behind = gameObjectBehindDuringDown.Get();
    if (!behind) return;
    data.pointerCurrentRaycast = raycastResultOfGameObjectBehindDuringDown;
    // A click also restores the press raycast, so the receiver sees press and click on the same
    // hit.
    data.pointerPressRaycast = raycastResultOfGameObjectBehindDuringDown;
    data.pointerPress = behind;
    eng::PointerEvents::Click(*behind, data);
}

// ---- Focus ---------------------------------------------------------------------------------------

eng::Vector3 CameraDrag::FocusTarget(const FocusSettings& focusSettings, eng::Vector3 target) const {
    const eng::Vector3 at = Position();
    const eng::Vector2 offset = focusSettings.PositionOffset();
    // An axis that isn't selected keeps the camera's coordinate, and z is kept in any case. With X
    // only, offset (1, 2), the camera at (0, 3, -10) and a target at (5, 7, 0), the result is (6,
    // 3, -10).
    return {HasAxis(focusSettings.PositionAxis(), FocusAxis::X) ? target.x + offset.x : at.x,
            HasAxis(focusSettings.PositionAxis(), FocusAxis::Y) ? target.y + offset.y : at.y, at.z};
}

void CameraDrag::Focus(NActivityController& activity, bool modifyProcessing) {
    UpdateStateToCurrentState();
    // Remembered so that a later reset without an axis can use this activity's own reset axis.
    lastFocusedActivity = eng::Ref<NActivityController>(&activity);
    // A named local, so the reference below stays valid when the activity has no data and default
    // settings apply.
    const FocusSettings none;
    const FocusSettings& focusSettings = activity.Data() ? activity.Data()->FocusSettings() : none;
    Focus(focusSettings, activity.transform().position(), modifyProcessing);
}

void CameraDrag::Focus(const FocusSettings& focusSettings, eng::Vector3 targetPosition, bool modifyProcessing) {
    UpdateStateToCurrentState();
    const eng::Vector3 target = FocusTarget(focusSettings, targetPosition);
    if (modifyProcessing) ProcessingFocus(true);
    MoveAtOnce(focusSettings.FOV(), target, eng::Quaternion::Euler(focusSettings.Rotation()));
}

void CameraDrag::FocusSmoothly(NActivityController& activity, std::function<void()> onFinish) {
    FocusSmoothly(activity, false, std::move(onFinish));
}

namespace {

// A focus's own time curve, unless it takes its easing from the scene camera or names an ease.
std::optional<eng::AnimationCurve> FocusCurve(const FocusSettings& focusSettings) {
    // With no curve returned, MoveSmoothly falls back to the ease passed beside it. A curve
    // without keys counts as none.
    if (focusSettings.UseTimeCurveModifierFromCameraData() ||
        focusSettings.TimeModifier() != FocusSettings::TimeModifierType::Curve || focusSettings.TimeCurveModifier().Length() == 0)
        return std::nullopt;
    return focusSettings.TimeCurveModifier();
}

}  // namespace

void CameraDrag::FocusSmoothly(NActivityController& activity, bool modifyProcessing, std::function<void()> onFinish) {
    UpdateStateToCurrentState();
    lastFocusedActivity = eng::Ref<NActivityController>(&activity);
    const FocusSettings none;
    const FocusSettings& focusSettings = activity.Data() ? activity.Data()->FocusSettings() : none;
    const eng::Vector3 target = FocusTarget(focusSettings, activity.transform().position());
    if (modifyProcessing) ProcessingFocus(true);
    focusing = true;
    // The start values are read now, so a focus begun in the middle of another move continues from
    // where the camera is.
    MoveSmoothly(FOV(), focusSettings.FOV(), Position(), target, Rotation(), eng::Quaternion::Euler(focusSettings.Rotation()),
                 focusSettings.Time(), FocusCurve(focusSettings), focusSettings.TimeEaseModifier(), std::move(onFinish));
}

void CameraDrag::FocusSmoothly(eng::Vector3 targetPosition, const FocusSettings& focusSettings, std::function<void()> onFinish) {
    FocusSmoothly(targetPosition, focusSettings, false, std::move(onFinish));
}

void CameraDrag::FocusSmoothly(eng::Vector3 targetPosition, const FocusSettings& focusSettings, bool modifyProcessing,
                               std::function<void()> onFinish) {
    UpdateStateToCurrentState();
    const eng::Vector3 target = FocusTarget(focusSettings, targetPosition);
    if (modifyProcessing) ProcessingFocus(true);
    focusing = true;
    MoveSmoothly(FOV(), FOV() - focusSettings.FOV(), Position(), target, Rotation(),
                 eng::Quaternion::Euler(focusSettings.Rotation()), focusSettings.Time(), FocusCurve(focusSettings),
                 focusSettings.TimeEaseModifier(), std::move(onFinish));
}

CameraDrag::FocusAxis CameraDrag::LastResetAxis() const {
    const NActivityController* last = lastFocusedActivity.Get();
    // Every axis is reset if nothing was focused, or if the last activity is gone or has no data.
    return last && last->Data() ? last->Data()->FocusSettings().PositionResetAxis() : FocusAxis::Everything;
}

// Only the chosen axes return to the recorded position; the others and z stay where the camera is
// now.
eng::Vector3 CameraDrag::ResetTarget(FocusAxis positionResetAxis) const {
    const eng::Vector3 at = Position();
    return {HasAxis(positionResetAxis, FocusAxis::X) ? positionBeforeFocus.x : at.x,
            HasAxis(positionResetAxis, FocusAxis::Y) ? positionBeforeFocus.y : at.y, at.z};
}

void CameraDrag::ResetToStateBeforeFocus() { ResetToStateBeforeFocus(LastResetAxis()); }

// Only the position comes from the recorded state; field of view and rotation return to the
// settings.
void CameraDrag::ResetToStateBeforeFocus(FocusAxis positionResetAxis) {
    ProcessingFocus(false);
    MoveAtOnce(settings.FOV(), ResetTarget(positionResetAxis), settings.Rotation());
}

void CameraDrag::ResetToStateBeforeFocusSmoothly(std::function<void()> onFinish) {
    ResetToStateBeforeFocusSmoothly(LastResetAxis(), std::move(onFinish));
}

void CameraDrag::ResetToStateBeforeFocusSmoothly(FocusAxis positionResetAxis, std::function<void()> onFinish) {
    resettingFocus = true;
    const eng::Ref<CameraDrag> self(this);
    // The processing flag stays as it is until the move ends and is cleared before onFinish, so
    // the caller's code sees the reset as done. A move stopped early runs neither step.
    MoveSmoothly(FOV(), settings.FOV(), Position(), ResetTarget(positionResetAxis), Rotation(), settings.Rotation(),
                 settings.FocusTime(), std::nullopt, settings.FocusTimeEaseModifier(), [self, onFinish = std::move(onFinish)] {
                     if (CameraDrag* drag = self.Get()) drag->ProcessingFocus(false);
                     if (onFinish) onFinish();
                 });
}

// ---- Moves ---------------------------------------------------------------------------------------

void CameraDrag::StopSmoothMove() {
    // DoNothing leaves the camera where it is and skips the move's finish callback. Without a
    // tween, the calls here just clear the flags.
    if (smoothMovementTween) smoothMovementTween->Stop(Tween::StopAction::DoNothing);
    smoothMovementTween.reset();
    moving = false;
    focusing = false;
    resettingFocus = false;
}

void CameraDrag::MoveAtOnce(float fov, eng::Vector3 position, eng::Quaternion rotation) {
    // Comes first, since a tween still running would overwrite the new state in the next frame.
    StopSmoothMove();
    eng::Camera* camera = cameraObject.Get();
    // A field of view below 0.1 in size means that the current one is kept.
    if (camera && std::fabs(fov) >= 0.1f) camera->fieldOfView = fov;
    Position({position.x, position.y, Position().z});
    if (camera) camera->transform().SetRotation(rotation);
}

void CameraDrag::MoveSmoothly(float startFov, float targetFov, eng::Vector3 startPosition, eng::Vector3 targetPosition,
                              eng::Quaternion startRotation, eng::Quaternion targetRotation, float time,
                              std::optional<eng::AnimationCurve> curve, EasingCurves::List ease,
                              std::function<void()> onFinish) {
    // Blocks drags and the inertia step until the finish callback or StopSmoothMove clears it.
    moving = true;
    if (std::fabs(startFov) < 0.1f) startFov = FOV();
    if (std::fabs(targetFov) < 0.1f) targetFov = FOV();
    // Parts that don't change are left out of the steps, so the tween doesn't overwrite what other
    // code sets there meanwhile.
    const bool fovChanges = std::fabs(targetFov - startFov) > 0.1f;
    const eng::Vector3 d = targetPosition - startPosition;
    const bool positionChanges = d.x * d.x + d.y * d.y + d.z * d.z >= kTiny;
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // turn below about 0.16 degrees counts as none.
    const bool rotationChanges = eng::Dot(startRotation, targetRotation) <= 0.999999f;
    // Both ends get the current depth, so the move runs in the camera's plane.
    startPosition.z = Position().z;
    targetPosition.z = Position().z;
    const eng::Ref<CameraDrag> self(this);
    const EasingCurves::Function easeFunction = EasingCurves::GetEaseFunc(ease);
    // The owner's instance id is part of the registry key. A new move on the same camera thus
    // replaces the running one, whose onFinish is then not called.
    const eng::Object& owner = cameraObject ? static_cast<const eng::Object&>(*cameraObject->gameObject()) : *gameObject();
    auto config = std::make_shared<Tween::Config>(owner, SmoothMoveId, 0.f, 1.f, time, false);
    // The tween itself runs linearly from 0 to 1 over the given time; the easing is applied in the
    // update callback, where a curve can take its place.
    smoothMovementTween = TweenManager::Create(
        config, [](float v) { return v; },
        [self, curve, easeFunction, fovChanges, positionChanges, rotationChanges, startFov, targetFov, startPosition,
         targetPosition, startRotation, targetRotation](Tween& tween) {
            CameraDrag* drag = self.Get();
            if (!drag) return;
            const float v = tween.Value;
            // A curve takes precedence over the ease, and with neither the move is linear. If the
            // curve gives 0.25 at v 0.5, a field of view going from 60 to 40 stands at 55.
            const float p = curve ? curve->Evaluate(v) : (easeFunction ? easeFunction(v) : v);
            eng::Camera* camera = drag->cameraObject.Get();
            if (fovChanges && camera) camera->fieldOfView = startFov + (targetFov - startFov) * p;
            if (positionChanges) drag->Position(startPosition + (targetPosition - startPosition) * p);
            // Unclamped, so a curve that goes beyond 1 overshoots in rotation just as it does in
            // the two formulas above.
            if (rotationChanges && camera) camera->transform().SetRotation(eng::SlerpUnclamped(startRotation, targetRotation, p));
        },
        [self, onFinish = std::move(onFinish)](Tween&) {
            // The state is cleared before onFinish runs, because onFinish may start the next move,
            // whose flags and tween would otherwise be wiped.
            if (CameraDrag* drag = self.Get()) {
                drag->focusing = false;
                drag->resettingFocus = false;
                drag->moving = false;
                // Dropping this pointer inside the tween's own callback is possible because
                // TweenManager::Advance holds another one during the step.
                drag->smoothMovementTween.reset();
            }
            if (onFinish) onFinish();
        });
}

}  // namespace bm
