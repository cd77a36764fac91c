/*
 * Turns a pointer press into a tap on a world object, a grab at the partner's fingers or a drag
 * with a trail, while the partner's rig looks at the pointer. Update drives a state machine:
 * stand-by waits for a press outside the UI, ready follows it until release or until it moves too
 * far, and drag follows it from then on. The states share the start and current pointer positions
 * stored in WorldTapInput. The partner's arms and rig are looked up at each use, and a missing one
 * is skipped.
 */
#include "partner/input/WorldTapInput.h"

#include "partner/controller/GameAudio.h"
#include "partner/controller/PartnerController.h"
#include "partner/input/WorldTapTrigger.h"
#include "partner/rig/ArmsController.h"
#include "partner/rig/RigController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {
namespace {

PartnerController* Partner() {
    // Looked up afresh on each call, so a replaced partner is picked up. The result is null while
    // there are no references, no partner, or a partner of another class.
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<PartnerController*>(refs->Partner()) : nullptr;
}

eng::Vector3 PointerPixels() {
    const eng::Vector2 p = eng::Input::PointerPosition();
    return {p.x, p.y, 0.f};
}

}  // namespace

void WorldTapInputStandByState::LogicUpdate() {
    // The UI test is made at the moment of the press; a finger that later slides over the UI keeps
    // its current state.
    if (eng::Input::GetPointerDown() && input.IsTapValid()) input.StateMachine().ChangeState(input.ReadyState());
}

void WorldTapInputReadyState::Enter() {
    // The state object is reused for each press, so the previous object must be forgotten here;
    // left in place, it would block the finger grab and could receive this press's release.
    trigger = nullptr;
    input.rawCurrentInputMousePosition = PointerPixels();
    // Starting both positions equal makes the drag distance begin at 0 for each press.
    input.rawStartInputMousePosition = input.rawCurrentInputMousePosition;
    std::optional<eng::RaycastHit> hit;
    // Without a camera there is no ray, and the press counts as one on empty space.
    if (const eng::Camera* camera = input.MainCamera()) {
        const eng::Ray ray = camera->ScreenPointToRay(static_cast<eng::Vector2>(input.rawCurrentInputMousePosition));
        hit = eng::Physics::Raycast(ray, WorldTapInput::RayLength, input.TargetLayer());
    }
    // The trigger must sit on the very object whose collider was hit; a collider without one is
    // treated as empty space.
    WorldTapTrigger* pressed = hit ? hit->collider->gameObject()->GetComponent<WorldTapTrigger>() : nullptr;
    if (pressed != nullptr) {
        trigger = pressed;
        if (ProjectAudioManager* audio = GameAudio()) audio->PlayTapObject();
        // Set before PointerDown so the object already sees the mark there. On release the mark is
        // asked for again, and the tap depends on it.
        pressed->SetFirstTapped(true);
        pressed->PointerDown();
    } else if (ProjectAudioManager* audio = GameAudio()) {
        audio->PlayEmptySpaceTap();
    }
    if (eng::RectTransform* feedback = input.FingerSnapParticleRectTransform())
        feedback->gameObject()->transform().SetPosition(input.rawCurrentInputMousePosition);
    if (eng::Animator* feedback = input.FingerSnapParticleAnimator()) feedback->SetTrigger("Play");
}

void WorldTapInputReadyState::LogicUpdate() {
    // Has to come first: the call also renews rawCurrentInputMousePosition, which the drag test
    // below compares with the start.
    const eng::Vector3 w = input.ScreenToWorldInputMousePosition();
    // A finger on a tappable object is the object's, not the partner's hand's.
    if (!trigger)
        if (ArmsController* arms = input.Arms()) arms->TryGrabFinger(w);
    if (RigController* rig = input.Rig()) rig->LookAt(w);
    // Measured from where the press began and not from the last frame, so a slow drift adds up to
    // a drag. A distance equal to DragThreshold still counts as a press in place.
    if (eng::Vector3::Distance(input.rawStartInputMousePosition, input.rawCurrentInputMousePosition) >
        WorldTapInput::DragThreshold) {
        // The object gets PointerUp without Tap, so sliding away ends the press without activating
        // it.
        if (WorldTapTrigger* t = trigger.Get()) t->PointerUp();
        input.StateMachine().ChangeState(input.DragState());
        return;
    }
    if (!eng::Input::GetPointerUp()) return;
    // If something clears the mark during the hold, the release does not tap the object.
    if (WorldTapTrigger* t = trigger.Get(); t != nullptr && t->StandIsFirstTapped()) {
        t->Tap();
        t->PointerUp();
    }
    if (ArmsController* arms = input.Arms()) arms->ReleaseFinger();
    input.StateMachine().ChangeState(input.StandByState());
}

void WorldTapInputDragState::Enter() {
    const eng::Vector3 w = input.ScreenToWorldInputMousePosition();
    if (eng::TrailRenderer* trail = input.AirDragTrailRenderer()) {
        trail->gameObject()->transform().SetPosition(w);
        // Clearing comes after the move; otherwise the trail could show a streak from its old
        // place to the new one.
        trail->Clear();
    }
}

void WorldTapInputDragState::LogicUpdate() {
    const eng::Vector3 w = input.ScreenToWorldInputMousePosition();
    if (eng::TrailRenderer* trail = input.AirDragTrailRenderer()) trail->gameObject()->transform().SetPosition(w);
    // Unlike in the ready state, there is no trigger check, so a drag that began on an object can
    // grab a finger too.
    if (ArmsController* arms = input.Arms()) arms->TryGrabFinger(w);
    if (RigController* rig = input.Rig()) rig->LookAt(w);
    if (!eng::Input::GetPointerUp()) return;
    if (ArmsController* arms = input.Arms()) arms->ReleaseFinger();
    input.StateMachine().ChangeState(input.StandByState());
}

// Members are initialised in the order the class declares them, so standByState must be declared
// before stateMachine, which dereferences it here. The states receive a reference to an object
// still under construction, so their constructors should do no more than keep it.
WorldTapInput::WorldTapInput()
    : standByState(std::make_unique<WorldTapInputStandByState>(*this)),
      readyState(std::make_unique<WorldTapInputReadyState>(*this)),
      dragState(std::make_unique<WorldTapInputDragState>(*this)),
      stateMachine(std::make_unique<bm::StateMachine>(*standByState)) {}

WorldTapInput::~WorldTapInput() = default;

void WorldTapInput::Awake() {
    // A camera assigned beforehand is kept; the main camera is just the fallback.
    if (mainCamera == nullptr) mainCamera = eng::Camera::main();
}

void WorldTapInput::Update() {
    // Presses are ignored until the global game state is ready, since the partner is reached
    // through it.
    if (!GlobalGameStateManager::Initialized()) return;
    if (State* state = stateMachine->CurrentState()) state->LogicUpdate();
}

bool WorldTapInput::IsTapValid() const { return !eng::UiRaycast::IsPointerOverUi(eng::Input::PointerPosition()); }

eng::Vector3 WorldTapInput::ScreenToWorldInputMousePosition() {
    // Stored before the camera check, so the drag distance keeps working without a camera,
    // although the returned position is then the zero vector.
    rawCurrentInputMousePosition = PointerPixels();
    if (mainCamera == nullptr) return {};
    // The depth that reaches the plane z = 0 for a camera looking along positive z: a camera at z
    // = -10 gives 10. Tapped points therefore land on that plane.
    const float depth = -mainCamera->gameObject()->transform().position().z;
    return mainCamera->ScreenToWorldPoint({rawCurrentInputMousePosition.x, rawCurrentInputMousePosition.y, depth});
}

ArmsController* WorldTapInput::Arms() const {
    PartnerController* partner = Partner();
    return partner != nullptr ? partner->ArmsController() : nullptr;
}

RigController* WorldTapInput::Rig() const {
    PartnerController* partner = Partner();
    return partner != nullptr ? partner->RigController() : nullptr;
}

}  // namespace bm
