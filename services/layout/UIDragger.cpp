/*
 * Moves a target's local x with the pointer, then glides it to a page. The begin, drag and end
 * handlers run in that order: the first records the starting points the others measure from, and
 * the last sets the two ends and the start time that Update interpolates with. While no drag is
 * on, Update keeps writing the position, so code that moves the target must also set both ends, as
 * ResetContent does.
 */
#include "services/layout/UIDragger.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace bm {
namespace {

constexpr float kLean = 400.f;
constexpr float kSnapSpeed = 4.f;   // a snap lasts a quarter of a second

float RoundHalfEven(float v) {
    const float floor = std::floor(v);
    const float diff = v - floor;
    if (diff > 0.5f) return floor + 1.f;
    if (diff < 0.5f) return floor;
    return std::fmod(floor, 2.f) == 0.f ? floor : floor + 1.f;
}

float Now() { return static_cast<float>(eng::Time::TimeSinceStartup()); }

}  // namespace

// With pages 1000 apart and a lean of 400, a release at 100 gives 0.5 and stays on page 0, while
// 150 gives 0.55 and goes to page 1.
float UIDragger::SnapPage(float x, float lean, float deltaLimit) { return RoundHalfEven((x + lean) / deltaLimit); }

eng::Vector3& UIDragger::TargetPosition() const {
    eng::GameObject* target = DragTarget ? DragTarget.Get() : gameObject();
    return target->transform().localPosition;
}

void UIDragger::Awake() {
    EndDragObjectPosition = TargetPosition();
    EndTargetVector = EndDragObjectPosition;
}

void UIDragger::OnBeginDrag(eng::Vector2 pointer) {
    StartDragPositon = {pointer.x, pointer.y, 0.f};
    StartDragObjectPosition = TargetPosition();
    IsDraging = true;
}

void UIDragger::OnDrag(eng::Vector2 pointer) {
    TargetPosition().x = StartDragObjectPosition.x - (StartDragPositon.x - pointer.x) * DragResistance;
}

void UIDragger::OnEndDrag(float pointerDeltaX) {
    IsDraging = false;
    EndDragObjectPosition = TargetPosition();
    const float lean = EndDragObjectPosition.x > StartDragObjectPosition.x ? kLean : -kLean;
    float x = SnapPage(EndDragObjectPosition.x + pointerDeltaX, lean, DeltaLimit) * DeltaLimit;
    if (!Looped) {
        if (x < MinX) x = MinX;
        if (x > MaxX) x = MaxX;
    }
    EndTargetVector = {x, EndDragObjectPosition.y, EndDragObjectPosition.z};
    StartTime = Now();
}

void UIDragger::FakeSwipe(float FakeSwipeDelta) {
    // Backdating the start by 0.1 s makes t begin at 0.4, so the glide starts 40 percent of the
    // way along.
    StartTime = Now() - 0.1f;
    StartDragPositon = eng::Vector3::zero();
    EndDragObjectPosition = TargetPosition();
    StartDragObjectPosition = EndDragObjectPosition;
    TargetPosition().x += FakeSwipeDelta * DragResistance;
    const float lean = FakeSwipeDelta > 0.f ? kLean : -kLean;
    const float page = SnapPage(TargetPosition().x + FakeSwipeDelta, lean, DeltaLimit);
    EndTargetVector = {page * DeltaLimit, EndDragObjectPosition.y, EndDragObjectPosition.z};
}

void UIDragger::ResetContent() {
    TargetPosition().x = 0.f;
    EndDragObjectPosition = TargetPosition();
    EndTargetVector = EndDragObjectPosition;
}

void UIDragger::Update() {
    if (IsDraging) return;
    const float t = (Now() - StartTime) * kSnapSpeed;
    if (t > 0.f) TargetPosition() = eng::Vector3::Lerp(EndDragObjectPosition, EndTargetVector, t);
}

}  // namespace bm
