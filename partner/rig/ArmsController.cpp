/*
 * Drives two hand rigs from either a finger point or a pinned prop. The grab, release and pin
 * methods only record what each hand should do; LateUpdate then turns those flags into a weight
 * target, moves the hand's reach target and eases the rig weight. The animator is fed separately:
 * ApplyLayerWeights pushes layer weights and grab flags, and it runs from the grab and release
 * methods, not from LateUpdate.
 */
#include "partner/rig/ArmsController.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace bm {
namespace {

const int32_t kLeftHandGrab = eng::Animator::StringToHash("LeftHandGrab");
const int32_t kRightHandGrab = eng::Animator::StringToHash("RightHandGrab");

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

void ArmsController::Start() {
    if (eng::Rig* rig = leftRig.Get()) rig->weight = 0.f;
    if (eng::Rig* rig = rightRig.Get()) rig->weight = 0.f;
    // The starting rotation is kept because a pin later overwrites the target's rotation;
    // UpdateHand puts it back for a grab.
    if (eng::GameObject* t = leftHandTarget.Get()) grabFingerLeftHandRotation = t->transform().rotation();
    if (eng::GameObject* t = rightHandTarget.Get()) grabFingerRightHandRotation = t->transform().rotation();
    RefreshBox();
}

void ArmsController::RefreshBox() {
    position = gameObject()->transform().position();
    // With the object at the origin and the default sizes, the box runs from -1 to 1 in x and from
    // -1 to 2 in y.
    minX = position.x - widthSpace / 2.f;
    maxX = position.x + widthSpace / 2.f;
    minY = position.y + ySpacePivot - heighSpace / 2.f;
    maxY = position.y + ySpacePivot + heighSpace / 2.f;
}

void ArmsController::LateUpdate() {
    RefreshBox();
    const float dt = eng::Time::DeltaTime();
    // Hand refers to the weight target by reference, so the value UpdateHand chooses lands in this
    // object's field; the ignore flags are copies.
    UpdateHand({isLeftHandGrabbingFinger, isLeftHandPinned, isIgnoringGrabFingerLeftHand, isIgnoringPinLeftHand,
                leftHandWeightTarget, leftHandTarget.Get(), leftRig.Get(), leftHandSnapTargetTransform.Get(),
                leftHandGrabbingFingerPosition, grabFingerLeftHandRotation},
               dt);
    UpdateHand({isRightHandGrabbingFinger, isRightHandPinned, isIgnoringGrabFingerRightHand, isIgnoringPinRightHand,
                rightHandWeightTarget, rightHandTarget.Get(), rightRig.Get(), rightHandSnapTargetTransform.Get(),
                rightHandGrabbingFingerPosition, grabFingerRightHandRotation},
               dt);
}

// The branch order sets the priority: a grab beats a pin, and an ignored grab falls through to the
// pin. A pin without a snap object lets the hand go.
void ArmsController::UpdateHand(Hand hand, float dt) {
    if (hand.ignoringGrab && hand.ignoringPin) {
        hand.weightTarget = 0.f;
    } else if (hand.grabbing && !hand.ignoringGrab) {
        hand.weightTarget = 1.f;
        if (hand.target != nullptr) {
            hand.target->transform().SetPosition(hand.grabbingPosition + handGrabFingerOffset);
            hand.target->transform().SetRotation(hand.grabRotation);
        }
    } else if (!hand.ignoringPin && hand.pinned && hand.snap != nullptr) {
        hand.weightTarget = 1.f;
        if (hand.target != nullptr) {
            eng::Transform& t = hand.target->transform();
            // At 60 frames per second this covers a sixth of the remaining distance; a frame of
            // 0.1 s or longer lands on the prop.
            t.SetPosition(eng::Vector3::Lerp(t.position(), hand.snap->transform().position(), Clamp01(dt * 10.f)));
            t.SetRotation(hand.snap->transform().rotation());
        }
    } else {
        hand.weightTarget = 0.f;
    }
    // Reaching in is three times faster than letting go.
    if (hand.rig != nullptr) {
        // At 60 frames per second a step closes half the gap when reaching in and a sixth when
        // letting go. The clamp keeps a long frame from overshooting.
        const float k = hand.weightTarget > 0.f ? 3.f : 1.f;
        hand.rig->weight += (hand.weightTarget - hand.rig->weight) * Clamp01(dt * 10.f * k);
    }
}

bool ArmsController::TryGrabFinger(eng::Vector3 point) {
    bool inside = point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
    if (inside) {
        isFingerEngaged = true;
        const eng::Transform& self = gameObject()->transform();
        const eng::Vector3 reach = point + self.forward() * -0.45f;
        // A point exactly at the body's x goes to the right hand. If the chosen hand ignores
        // grabs, the other does not step in, yet the result is still true.
        if (point.x > self.position().x) {
            isLeftHandGrabbingFinger = !isIgnoringGrabFingerLeftHand;
            isRightHandGrabbingFinger = false;
            leftHandGrabbingFingerPosition = reach;
        } else {
            isRightHandGrabbingFinger = !isIgnoringGrabFingerRightHand;
            isLeftHandGrabbingFinger = false;
            rightHandGrabbingFingerPosition = reach;
        }
    } else {
        // Leaving the box ends the grab but keeps isFingerEngaged set until a release method
        // clears it.
        isLeftHandGrabbingFinger = false;
        isRightHandGrabbingFinger = false;
    }
    // The weight targets are still those of the last LateUpdate, so a new grab shows in the
    // animator on a later call.
    ApplyLayerWeights();
    return inside;
}

void ArmsController::ReleaseFinger() {
    isLeftHandGrabbingFinger = false;
    isRightHandGrabbingFinger = false;
    isFingerEngaged = false;
    auto release = [](bool& pinned, const eng::Ref<eng::GameObject>& snap, float& weightTarget) {
        // A hand pinned to an existing prop keeps its weight, so it goes back to the prop instead
        // of dropping.
        if (!pinned) weightTarget = 0.f;
        else if (!snap) {
            pinned = false;
            weightTarget = 0.f;
        }
    };
    release(isLeftHandPinned, leftHandSnapTargetTransform, leftHandWeightTarget);
    release(isRightHandPinned, rightHandSnapTargetTransform, rightHandWeightTarget);
    ApplyLayerWeights();
}

void ArmsController::PinLeftHand(eng::GameObject* target) {
    leftHandSnapTargetTransform = target;
    isLeftHandPinned = true;
}

void ArmsController::PinRightHand(eng::GameObject* target) {
    rightHandSnapTargetTransform = target;
    isRightHandPinned = true;
}

// This also lifts all four ignore flags, so a caller that wants a hand left alone must set them
// again afterwards.
void ArmsController::HardRelease() {
    isLeftHandPinned = false;
    isRightHandPinned = false;
    isFingerEngaged = false;
    leftHandWeightTarget = 0.f;
    rightHandWeightTarget = 0.f;
    isIgnoringGrabFingerLeftHand = isIgnoringGrabFingerRightHand = false;
    isIgnoringPinLeftHand = isIgnoringPinRightHand = false;
    ApplyLayerWeights();
}

// The layer weights jump; only the rig weights are eased.
void ArmsController::ApplyLayerWeights() {
    eng::Animator* body = animator.Get();
    if (body == nullptr) return;
    body->SetLayerWeight(1, rightHandWeightTarget);
    body->SetLayerWeight(2, leftHandWeightTarget);
    body->SetBool(kLeftHandGrab, leftHandWeightTarget > 0.f && isLeftHandGrabbingFinger);
    body->SetBool(kRightHandGrab, rightHandWeightTarget > 0.f && isRightHandGrabbingFinger);
}

}  // namespace bm
