/*
 * Drives the photo booth's camera with injected touches and checks which gesture state results and
 * where the rotation, camera distance and shoulder offset end. SetUp opens the booth in activity
 * state 3 and caches the camera state, its pivot and the follow component that the helpers and
 * tests read. Drag and TwoFingers leave their fingers down, so a test can look at a gesture while
 * it is held and calls Lift for a finger when the gesture should end. The last test needs no
 * world, because it calls the static direction functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "tests/activities/photobooth/PhotoboothTestSupport.h"

namespace bm::test {
namespace {

// The photo booth opened on its camera tab; a free spot of the screen is (540, 1200).
class CameraModes : public PhotoboothWorld {
protected:
    void SetUp() override {
        PhotoboothWorld::SetUp();
        ASSERT_TRUE(Open());
        scene->ChangeActivityState(3);
        engine->StepFor(0.5);   // the panels settle
        camera = scene->CameraState();
        pivot = scene->moveCameraPivot.Get();
        follow = scene->Lensrig3rdPersonFollow();
        ASSERT_NE(follow, nullptr);
    }
    State* Gesture() const { return camera->SubStateMachine.CurrentState(); }
    // One finger from `from`, moved by `by` in `steps` frames, still held.
    void Drag(eng::Vector2 from, eng::Vector2 by, int steps) {
        eng::Input::InjectTouchDown(0, from.x, from.y);
        engine->Step();
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start point rather than added up, so the last
            // frame lands on from + by. 540 px in 15 steps moves 36 px a frame.
            const eng::Vector2 at = from + by * (static_cast<float>(i) / static_cast<float>(steps));
            eng::Input::InjectTouchMove(0, at.x, at.y);
            engine->Step();
        }
    }
    void Lift(int finger = 0) {
        eng::Input::InjectTouchUp(finger, 0.f, 0.f);
        engine->Step();
        engine->Step();
    }
    // Two fingers from a and b, each moved by its own step every frame.
    void TwoFingers(eng::Vector2 a, eng::Vector2 b, eng::Vector2 stepA, eng::Vector2 stepB, int frames) {
        eng::Input::InjectTouchDown(0, a.x, a.y);
        eng::Input::InjectTouchDown(1, b.x, b.y);
        engine->Step();
        for (int i = 1; i <= frames; ++i) {
            // The count starts at 1, so the fingers already move in the first frame after the
            // touch down. After n frames a finger is n steps from its start.
            eng::Input::InjectTouchMove(0, a.x + stepA.x * i, a.y + stepA.y * i);
            eng::Input::InjectTouchMove(1, b.x + stepB.x * i, b.y + stepB.y * i);
            engine->Step();
        }
    }
    float Yaw() const { return camera->RotatingState->CurrentRotation().y; }
    float Pitch() const { return camera->RotatingState->CurrentRotation().x; }

    CameraModeState* camera = nullptr;
    eng::GameObject* pivot = nullptr;
    eng::ThirdPersonFollow* follow = nullptr;
};

TEST_F(CameraModes, ADragOfOneScreenWidthTurnsTheCameraAWholeTurn) {
    Drag({100.f, 1200.f}, {540.f, 0.f}, 15);
    EXPECT_EQ(Gesture(), camera->RotatingState.get());
    // 540 px is half of a 1080 px screen width, hence half a turn: 360 / 1080 is a third of a
    // degree per pixel.
    EXPECT_NEAR(Yaw(), 180.f, 0.5f);
    EXPECT_NEAR(pivot->transform().localEulerAngles().y, 180.f, 0.5f);
    for (int i = 1; i <= 15; ++i) {
        // The same finger goes on from 640 to 1180 px without being lifted, which adds the second
        // half turn. The target is not wrapped, so it reads 360 and not 0.
        eng::Input::InjectTouchMove(0, 640.f + 36.f * i, 1200.f);
        engine->Step();
    }
    EXPECT_NEAR(camera->RotatingState->TargetRotation().y, 360.f, 0.01f);
    EXPECT_NEAR(Yaw(), 360.f, 0.5f) << "turned all the way round, not back";
    Lift();
    EXPECT_EQ(Gesture(), camera->IdleState.get());
    // The next drag starts from where the last one left the target.
    Drag({100.f, 1200.f}, {270.f, 0.f}, 5);
    EXPECT_NEAR(camera->RotatingState->TargetRotation().y, 360.f + 90.f, 0.5f);
}

TEST_F(CameraModes, PitchStopsAtThirtyAndMinusTen) {
    Drag({540.f, 1500.f}, {0.f, -1000.f}, 20);   // down: the camera tips over the top
    EXPECT_NEAR(camera->RotatingState->TargetRotation().x, 30.f, 1e-3f);
    EXPECT_NEAR(Pitch(), 30.f, 0.5f);
    Lift();
    Drag({540.f, 500.f}, {0.f, 1300.f}, 20);
    EXPECT_NEAR(camera->RotatingState->TargetRotation().x, -10.f, 1e-3f);
    EXPECT_NEAR(Pitch(), -10.f, 0.5f);
    // The pivot's Euler angles read in the range 0 to 360, so a pitch of -10 comes back as 350.
    EXPECT_NEAR(pivot->transform().localEulerAngles().x, 350.f, 0.5f);
}

TEST_F(CameraModes, ADragThatStartsOnAButtonTurnsNothing) {
    const eng::Rect shutter = eng::UiRaycast::ScreenRect(*eng::GameObject::Find("ShutterButton")->GetComponent<eng::RectTransform>());
    const eng::Quaternion before = pivot->transform().localRotation;
    // Only the start of the touch is on the button's centre; the finger then travels 500 px to the
    // right. Where the touch began decides, not where it goes.
    Drag(shutter.center(), {500.f, 0.f}, 10);
    EXPECT_NE(Gesture(), camera->RotatingState.get());
    EXPECT_EQ(pivot->transform().localRotation, before);
}

TEST_F(CameraModes, FingersMovingApartZoomInToOneAndTogetherOutToSix) {
    TwoFingers({440.f, 1200.f}, {640.f, 1200.f}, {-40.f, 0.f}, {40.f, 0.f}, 20);
    EXPECT_EQ(Gesture(), camera->ZoomingState.get());
    // The fingers go from 200 px to 1800 px apart, more than enough to reach the near limit of 1.
    EXPECT_NEAR(follow->cameraDistance, 1.f, 1e-3f);
    Lift(0);
    Lift(1);
    EXPECT_EQ(Gesture(), camera->IdleState.get());
    TwoFingers({40.f, 200.f}, {1040.f, 1800.f}, {24.f, 39.f}, {-24.f, -39.f}, 20);   // 1887 px apart, then 10
    EXPECT_NEAR(follow->cameraDistance, 6.f, 1e-3f);
}

TEST_F(CameraModes, FingersMovingTheSameWayPanAlongXOnlyWithinItsLimits) {
    TwoFingers({500.f, 1200.f}, {700.f, 1200.f}, {-30.f, -30.f}, {-30.f, -30.f}, 15);   // 450 px left and down
    EXPECT_EQ(Gesture(), camera->PaningState.get());
    // 450 / 1080 is 0.417 of the width, and the quoted 1.67 makes that four units per screen width
    // before the limit cuts it. Moving the fingers left and down raises both offsets.
    EXPECT_NEAR(scene->cameraShoulderOffsetBase.x, 1.f, 1e-3f) << "450 px of 1080 is 1.67, held at the limit";
    EXPECT_NEAR(scene->cameraShoulderOffsetBase.y, 1.f, 1e-3f) << "the vertical pan is held at 1";
    Lift(0);
    Lift(1);
    // The base offset is set while the fingers move, but the follow component eases towards it, so
    // a second has to pass before it is read.
    engine->StepFor(1.0);
    EXPECT_NEAR(follow->shoulderOffset.x, 1.f, 1e-2f) << "the camera eases to the offset";
}

TEST_F(CameraModes, ATenthOfASecondOfFingersMovingApartTurnsAPanIntoAZoom) {
    TwoFingers({500.f, 1200.f}, {700.f, 1200.f}, {10.f, 0.f}, {10.f, 0.f}, 3);
    ASSERT_EQ(Gesture(), camera->PaningState.get());
    // TwoFingers left the fingers at x 530 and 730, so this frame moves them by -10 and +30, away
    // from each other. One such frame is not yet enough to leave the pan.
    eng::Input::InjectTouchMove(0, 520.f, 1200.f);   // finger 0 stays, finger 1 moves on: against
    eng::Input::InjectTouchMove(1, 760.f, 1200.f);
    engine->Step();
    EXPECT_EQ(Gesture(), camera->PaningState.get()) << "half of the tenth";
    eng::Input::InjectTouchMove(1, 790.f, 1200.f);
    engine->Step();
    EXPECT_EQ(Gesture(), camera->ZoomingState.get());
    // The first entry comes from the frame in TwoFingers where both fingers are down but have not
    // moved: still fingers count as moving against each other.
    EXPECT_EQ(log->Count("Enter zooming"), 2) << "once at the first still frame, once now";
    eng::Input::InjectTouchMove(0, 540.f, 1200.f);   // the same way again: straight back to the pan
    eng::Input::InjectTouchMove(1, 800.f, 1200.f);
    engine->Step();
    EXPECT_EQ(Gesture(), camera->PaningState.get());
    eng::Input::InjectTouchUp(1, 800.f, 1200.f);
    engine->Step();
    engine->Step();
    EXPECT_EQ(Gesture(), camera->RotatingState.get()) << "one finger left, held: a turn";
}

TEST_F(CameraModes, ALockEndsAGestureInProgressAndStartsNoneUntilLifted) {
    Drag({100.f, 1200.f}, {100.f, 0.f}, 3);
    ASSERT_EQ(Gesture(), camera->RotatingState.get());
    camera->Lock(true);
    // No frame runs between the lock and this check, so Lock itself has to end the gesture.
    EXPECT_EQ(Gesture(), camera->IdleState.get());
    // The finger is lifted while the lock holds, so the drags below begin with a new touch and
    // would start a gesture if the lock let them.
    Lift();
    Drag({100.f, 1200.f}, {100.f, 0.f}, 3);
    TwoFingers({440.f, 1200.f}, {640.f, 1200.f}, {-40.f, 0.f}, {40.f, 0.f}, 3);
    EXPECT_EQ(Gesture(), camera->IdleState.get());
    Lift(0);
    Lift(1);
    camera->Lock(false);
    Drag({100.f, 1200.f}, {100.f, 0.f}, 3);
    EXPECT_EQ(Gesture(), camera->RotatingState.get());
}

TEST_F(CameraModes, TheShoulderShiftsSidewaysInTheGridTabsAndThePivotFollowsTheChest) {
    engine->StepFor(1.5);
    EXPECT_NEAR(follow->shoulderOffset.x, scene->cameraShoulderOffsetBase.x, 1e-2f);
    // The pivot keeps half a unit below the chest; the 1.5 s before this let it and the shoulder
    // come to rest.
    EXPECT_NEAR(pivot->transform().position().y, chest->transform().position().y - 0.5f, 1e-2f);
    scene->ChangeActivityState(1);
    engine->StepFor(1.5);
    // Activity state 1 is one of the grid tabs. The shift of 1 is added on top of the panned base
    // and does not replace it.
    EXPECT_NEAR(follow->shoulderOffset.x, scene->cameraShoulderOffsetBase.x + 1.f, 1e-2f);
    // The gestures work in the grid tabs too.
    Drag({540.f, 1600.f}, {270.f, 0.f}, 5);
    EXPECT_NEAR(camera->RotatingState->TargetRotation().y, 90.f, 0.5f);
}

TEST(CameraDirections, StillFingersMoveAgainstEachOther) {
    const auto touch = [](float dx, float dy) {
        eng::Touch t;
        t.deltaPosition = {dx, dy};
        return t;
    };
    EXPECT_FALSE(CameraModeState::MoveTheSameWay(touch(0.f, 0.f), touch(0.f, 0.f)));
    // A movement of a millionth of a pixel is treated as no movement, so it has no direction to
    // agree with.
    EXPECT_FALSE(CameraModeState::MoveTheSameWay(touch(1e-6f, 0.f), touch(5.f, 0.f)));
    // These two directions are about 30 degrees apart, which is still the same way; a full right
    // angle, tested below, is not.
    EXPECT_TRUE(CameraModeState::MoveTheSameWay(touch(3.f, 1.f), touch(5.f, -1.f)));
    EXPECT_FALSE(CameraModeState::MoveTheSameWay(touch(3.f, 0.f), touch(-5.f, 0.f)));
    EXPECT_FALSE(CameraModeState::MoveTheSameWay(touch(0.f, 3.f), touch(5.f, 0.f))) << "at right angles: against";
    // The direction has length 1: (3, 4) is 5 long, so y becomes 4 / 5.
    EXPECT_FLOAT_EQ(CameraModeState::MovingDirection(touch(3.f, 4.f)).y, 0.8f);
}

}  // namespace
}  // namespace bm::test
