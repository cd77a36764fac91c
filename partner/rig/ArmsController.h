#pragma once
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rig.h"

namespace bm {

// The partner's hands: one reaches for the player's finger when it touches the world near the
// body, and either may be pinned to a prop of an activity. Each hand's reach constraint is blended
// in and out by its rig's weight; the partner's states set the four ignore flags and the world tap
// input feeds the finger.
class ArmsController : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::GameObject> leftHandTarget, rightHandTarget;
    eng::Ref<eng::Rig> leftRig, rightRig;
    float widthSpace = 2.f;
    float heighSpace = 3.f;
    float ySpacePivot = 0.5f;
    eng::Vector3 handGrabFingerOffset{0.f, 0.1f, 0.f};

    bool isIgnoringGrabFingerLeftHand = false;
    bool isIgnoringGrabFingerRightHand = false;
    bool isIgnoringPinLeftHand = false;
    bool isIgnoringPinRightHand = false;

    // The grab box in world units, refreshed late in every frame.
    float minX = 0.f, maxX = 0.f, minY = 0.f, maxY = 0.f;

    bool TryGrabFinger(eng::Vector3 point);
    void ReleaseFinger();
    void PinLeftHand(eng::GameObject* target);
    void PinRightHand(eng::GameObject* target);
    void HardRelease();
    void IgnoreGrabFingerLeftHand(bool value) { isIgnoringGrabFingerLeftHand = value; }
    void IgnoreGrabFingerRightHand(bool value) { isIgnoringGrabFingerRightHand = value; }
    void IgnorePinLeftHand(bool value) { isIgnoringPinLeftHand = value; }
    void IgnorePinRightHand(bool value) { isIgnoringPinRightHand = value; }

    bool IsFingerEngaged() const { return isFingerEngaged; }
    bool IsGrabbingLeft() const { return isLeftHandGrabbingFinger; }
    bool IsGrabbingRight() const { return isRightHandGrabbingFinger; }
    bool IsLeftHandPinned() const { return isLeftHandPinned; }
    bool IsRightHandPinned() const { return isRightHandPinned; }
    float LeftHandWeightTarget() const { return leftHandWeightTarget; }
    float RightHandWeightTarget() const { return rightHandWeightTarget; }
    eng::Vector3 LeftHandGrabbingFingerPosition() const { return leftHandGrabbingFingerPosition; }
    eng::Vector3 RightHandGrabbingFingerPosition() const { return rightHandGrabbingFingerPosition; }

protected:
    void Start() override;

private:
    struct Hand {
        bool& grabbing;
        bool& pinned;
        bool ignoringGrab;
        bool ignoringPin;
        float& weightTarget;
        eng::GameObject* target;
        eng::Rig* rig;
        eng::GameObject* snap;
        eng::Vector3 grabbingPosition;
        eng::Quaternion grabRotation;
    };
    void LateUpdate() override;
    void RefreshBox();
    void UpdateHand(Hand hand, float dt);
    void ApplyLayerWeights();

    bool isLeftHandGrabbingFinger = false;
    bool isRightHandGrabbingFinger = false;
    bool isLeftHandPinned = false;
    bool isRightHandPinned = false;
    bool isFingerEngaged = false;
    float leftHandWeightTarget = 0.f;
    float rightHandWeightTarget = 0.f;
    eng::Vector3 position;
    eng::Quaternion grabFingerLeftHandRotation;
    eng::Quaternion grabFingerRightHandRotation;
    eng::Ref<eng::GameObject> leftHandSnapTargetTransform, rightHandSnapTargetTransform;
    eng::Vector3 leftHandGrabbingFingerPosition;
    eng::Vector3 rightHandGrabbingFingerPosition;
};

}  // namespace bm
