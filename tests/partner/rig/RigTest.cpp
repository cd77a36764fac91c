/*
 * Drives the arms and the look-at controllers on an engine that advances in frames of 0.05 s, so
 * that weights and timers can be worked out by hand. The arm tests place a finger relative to the
 * partner and follow the grab through the hand targets, the rig weights and the animator layers.
 * The look-at tests send requests and follow the target, the torso weight, the pupils and the
 * effect. Some state changes within the call and some only in the next frame, so where a test
 * steps the engine is part of what it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "partner/bubble/FaceAnimatorController.h"
#include "partner/rig/ArmsController.h"
#include "partner/rig/RigController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bm::test {
namespace {

// A partner at the origin on a 0.05 s frame, with its arms' targets and rigs and its body animator.
class Arms : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        partner = eng::GameObject::Create("Partner");
        arms = partner->AddComponent<ArmsController>();
        arms->animator = partner->AddComponent<eng::Animator>();
        arms->leftHandTarget = eng::GameObject::Create("LeftTarget", partner);
        arms->rightHandTarget = eng::GameObject::Create("RightTarget", partner);
        arms->leftRig = eng::GameObject::Create("LeftRig", partner)->AddComponent<eng::Rig>();
        arms->rightRig = eng::GameObject::Create("RightRig", partner)->AddComponent<eng::Rig>();
        // Half the width of 2 gives x from -1 to 1. The height of 3 centred on the pivot 0.5 gives
        // y from 0.5 - 1.5 = -1 to 0.5 + 1.5 = 2.
        arms->widthSpace = 2.f;
        arms->heighSpace = 3.f;
        arms->ySpacePivot = 0.5f;   // the box spans x -1..1, y -1..2
        // Lets the components start before a test calls them.
        engine->Step();
    }
    eng::Animator& Body() const { return *arms->animator.Get(); }
    float LeftRigWeight() const { return arms->leftRig.Get()->weight; }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* partner = nullptr;
    ArmsController* arms = nullptr;
};

// One finger position with the expected hands. Engagement has no column because it is expected in
// each row, even where neither hand grabs.
struct GrabCase {
    const char* name;
    float x;
    bool ignoreLeft;
    bool left, right;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const GrabCase& c, std::ostream* os) { *os << c.name; }
class ArmsGrab : public Arms, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(ArmsGrab, TheHandOnTheTouchedSideTakesTheFinger) {
    const GrabCase c = GetParam();
    // Set before the grab, since the choice of hand is made inside TryGrabFinger.
    arms->IgnoreGrabFingerLeftHand(c.ignoreLeft);
    // The return value says that the finger is inside the box, not that a hand took it: the
    // ignored row also expects true.
    EXPECT_TRUE(arms->TryGrabFinger({c.x, 0.5f, 0.f}));
    EXPECT_TRUE(arms->IsFingerEngaged());
    EXPECT_EQ(arms->IsGrabbingLeft(), c.left);
    EXPECT_EQ(arms->IsGrabbingRight(), c.right);
}
// The rows fix the boundary at the partner's x: 0.3 goes to the left hand, while 0 and -0.3 go to
// the right. In the last row the right hand does not step in for the ignored left one. The names
// become test name suffixes, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, ArmsGrab,
                         ::testing::Values(GrabCase{"RightOfTheBody", 0.3f, false, true, false},
                                           GrabCase{"ExactlyAtItsX", 0.f, false, false, true},
                                           GrabCase{"LeftOfTheBody", -0.3f, false, false, true},
                                           GrabCase{"IgnoredLeftGrab", 0.3f, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger that slides out of the box loses the hand, but it counts as engaged until it is
// released. The first grab is needed to have an engagement that could be lost.
TEST_F(Arms, OutsideTheBoxNoHandGrabsAndTheEngagementStaysAsItWas) {
    ASSERT_TRUE(arms->TryGrabFinger({0.5f, 0.f, 0.f}));
    // x 1.5 lies beyond the right edge at 1, while y 0 is still within -1..2.
    EXPECT_FALSE(arms->TryGrabFinger({1.5f, 0.f, 0.f}));
    EXPECT_FALSE(arms->IsGrabbingLeft());
    EXPECT_TRUE(arms->IsFingerEngaged());
}

TEST_F(Arms, AGrabbingHandReachesFastLetsGoSlowlyAndTheLayersFollowItsTarget) {
    arms->TryGrabFinger({0.5f, 0.5f, 0.f});
    // The call only picks the hand; the weight target, the rig weight and the hand target move in
    // the frame. The step in is 0.05 x 10 x 3 = 1.5, more than the whole way from 0 to 1.
    engine->Step();
    EXPECT_FLOAT_EQ(arms->LeftHandWeightTarget(), 1.f);
    EXPECT_FLOAT_EQ(LeftRigWeight(), 1.f);   // 0.05 s x 10 x 3 clamps to a full step
    // The hand target sits at the finger plus (0, 0.1, -0.45), so y 0.5 becomes 0.6 and z 0
    // becomes -0.45.
    const eng::Vector3 hand = arms->leftHandTarget.Get()->transform().position();
    EXPECT_NEAR(hand.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hand.y, 0.6f, 1e-5f);   // the finger offset
    EXPECT_NEAR(hand.z, -0.45f, 1e-5f);

    // The second call is needed because the first one ran while the weight targets were still 0.
    // Layer 2 follows the left hand here and layer 1 stays at 0.
    arms->TryGrabFinger({0.5f, 0.5f, 0.f});   // the layers take the targets of the last late frame
    EXPECT_FLOAT_EQ(Body().GetLayerWeight(2), 1.f);
    EXPECT_FLOAT_EQ(Body().GetLayerWeight(1), 0.f);
    EXPECT_TRUE(Body().GetBool("LeftHandGrab"));
    EXPECT_FALSE(Body().GetBool("RightHandGrab"));

    // Layers and animator flags drop within the call, before a frame has run. The rig weight waits
    // for the step below and goes from 1 to 1 - 0.05 x 10 = 0.5, a third of the speed used for
    // reaching.
    arms->ReleaseFinger();
    EXPECT_FLOAT_EQ(Body().GetLayerWeight(2), 0.f);
    EXPECT_FALSE(Body().GetBool("LeftHandGrab"));
    engine->Step();
    EXPECT_FLOAT_EQ(LeftRigWeight(), 0.5f);   // 0.05 s x 10: half the way out
}

TEST_F(Arms, ReleasingKeepsAPinnedHandOnItsPropAndHardReleaseFreesIt) {
    eng::GameObject* handle = eng::GameObject::Create("PanHandle");
    handle->transform().SetPosition({0.8f, 0.2f, 0.f});
    arms->PinRightHand(handle);
    // A finger at x -0.5 belongs to the right hand, the one that is pinned, so the release has
    // both a grab and a pin to deal with.
    arms->TryGrabFinger({-0.5f, 0.5f, 0.f});
    arms->ReleaseFinger();
    EXPECT_TRUE(arms->IsRightHandPinned());
    // Twenty frames of 0.05 s, enough for the hand target to come within 0.001 of the handle.
    engine->StepFor(1.0);
    EXPECT_FLOAT_EQ(arms->RightHandWeightTarget(), 1.f);
    EXPECT_NEAR(arms->rightHandTarget.Get()->transform().position().x, 0.8f, 1e-3f);

    arms->PinLeftHand(nullptr);   // a pin without a prop is dropped on release
    arms->ReleaseFinger();
    EXPECT_FALSE(arms->IsLeftHandPinned());

    // Raised only so that the check below can see HardRelease clear it along with the pins.
    arms->IgnorePinLeftHand(true);
    arms->HardRelease();
    EXPECT_FALSE(arms->IsRightHandPinned());
    EXPECT_FALSE(arms->isIgnoringPinLeftHand);
    // The weight target is recomputed in the frame, so it drops to 0 only after this step.
    engine->Step();
    EXPECT_FLOAT_EQ(arms->RightHandWeightTarget(), 0.f);
}

// The look-at rig with two eyes under one parent, its target, effect and face relay.
class Rig : public ::testing::Test {
protected:
    // The relay receives the pupil offsets that the look-at controller computes, so the tests read
    // them there. The eyes sit 0.1 to either side of their parent, the left one at positive x.
    void SetUp() override {
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        eng::GameObject* partner = eng::GameObject::Create("Partner");
        rig = partner->AddComponent<RigController>();
        relay = partner->AddComponent<FaceAnimatorController>();
        rig->faceAnimatorController = relay;
        rig->torsoRig = partner->AddComponent<eng::Rig>();
        rig->lookAtTransform = eng::GameObject::Create("LookAt", partner);
        eng::GameObject* eyes = eng::GameObject::Create("Eyes", partner);
        eyes->transform().localPosition = {0.f, 0.f, -1.f};   // level with the look-at depth
        rig->leftEyeOriginTransform = eng::GameObject::Create("LeftEye", eyes);
        rig->rightEyeOriginTransform = eng::GameObject::Create("RightEye", eyes);
        rig->leftEyeOriginTransform.Get()->transform().localPosition = {0.1f, 0.f, 0.f};
        rig->rightEyeOriginTransform.Get()->transform().localPosition = {-0.1f, 0.f, 0.f};
        rig->lookAtParticlePivotTransform = eng::GameObject::Create("Pivot", partner);
        effect = eng::GameObject::Create("Effect", rig->lookAtParticlePivotTransform.Get())->AddComponent<eng::ParticleSystem>();
        rig->lookAtParticleSystem = effect;
        engine->Step();
    }
    std::unique_ptr<eng::Engine> engine;
    RigController* rig = nullptr;
    FaceAnimatorController* relay = nullptr;
    eng::ParticleSystem* effect = nullptr;
};

// SetIsActive(true) was not called, so the request leaves the target at its zero default and plays
// no effect.
TEST_F(Rig, LookAtWhileInactiveDoesNothing) {
    rig->LookAt({1.f, 2.f, 5.f});
    EXPECT_FALSE(rig->IsLooking());
    EXPECT_EQ(rig->TargetPosition(), eng::Vector3{});
    EXPECT_EQ(effect->playCount(), 0);
}

TEST_F(Rig, TheTorsoFollowsWhileTouchedAndEasesBackHalfASecondAfterTheLastRequest) {
    rig->SetIsActive(true);
    rig->LookAt({3.f, 0.f, 5.f});
    EXPECT_TRUE(rig->IsLooking());
    // The request's x and y are kept, but its depth of 5 is replaced by the fixed look-at depth of
    // -1.
    EXPECT_EQ(rig->TargetPosition(), (eng::Vector3{3.f, 0.f, -1.f}));
    // 0.3 s is still inside the half second that a request lasts.
    engine->StepFor(0.3);
    EXPECT_GT(rig->torsoRigWeight(), 0.9f);
    EXPECT_FLOAT_EQ(rig->torsoRig.Get()->weight, rig->torsoRigWeight());
    // The target is to the eyes' right: both pupils turn that way, each by 0.5 x 0.25.
    EXPECT_NEAR(relay->LeftLookAtPupilOffset().x, 0.125f, 1e-3f);
    // The same turn has the opposite sign for the right eye: 0.5 x 0.25 gives 0.125 on the left
    // and -0.125 on the right.
    EXPECT_NEAR(relay->RightLookAtPupilOffset().x, -0.125f, 1e-3f);

    // Now 0.6 s have passed since the only request, so looking has ended. The pupils are back at
    // exactly zero, while the torso gets another second to ease out.
    engine->StepFor(0.3);
    EXPECT_FALSE(rig->IsLooking());
    EXPECT_EQ(relay->LeftLookAtPupilOffset(), eng::Vector2{});
    engine->StepFor(1.0);
    EXPECT_LT(rig->torsoRigWeight(), 0.01f);
}

TEST_F(Rig, APingWithinATenthOfASecondPlaysNoNewEffect) {
    rig->SetIsActive(true);
    rig->LookAt({1.f, 1.f, 0.f});
    EXPECT_EQ(effect->playCount(), 1);
    // Stopped so that an effect still playing cannot be what holds back the next play.
    effect->Stop();
    engine->Step();   // 0.05 s
    rig->LookAt({1.f, 1.f, 0.f});
    EXPECT_EQ(effect->playCount(), 1);
    effect->Stop();
    // Brings the time to 0.2 s after the first request and 0.15 s after the second, so the tenth
    // of a second is over whichever of them it is counted from.
    engine->StepFor(0.15);
    rig->LookAt({1.f, 1.f, 0.f});
    EXPECT_EQ(effect->playCount(), 2);
}

TEST_F(Rig, ClearingTheFlagKeepsTheStateAndActivatingAgainStartsIdle) {
    rig->SetIsActive(true);
    rig->LookAt({1.f, 1.f, 0.f});
    rig->SetIsActive(false);
    EXPECT_TRUE(rig->IsLooking());
    // Ignored while inactive: the target stays at the earlier (1, 1), with the fixed depth of -1.
    rig->LookAt({2.f, 2.f, 0.f});
    EXPECT_EQ(rig->TargetPosition(), (eng::Vector3{1.f, 1.f, -1.f}));
    // Activation is what clears the looking state; deactivation left it set.
    rig->SetIsActive(true);
    EXPECT_FALSE(rig->IsLooking());
}

}  // namespace
}  // namespace bm::test
