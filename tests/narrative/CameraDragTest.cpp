/*
 * Swipes, taps and focus moves are sent to a camera drag in a small built world, and the camera's
 * position and lens are checked against figures worked out from the screen size. The fixture
 * places a full-screen image that takes the pointer events, and the drag turns them into camera
 * movement or passes presses on to whatever lies behind. Later tests step the engine so that
 * glides and smooth focus moves run over time, and check that dragging, focusing and initializing
 * do not disturb one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "narrative/CameraDrag.h"
#include "narrative/engine/FocusSettings.h"
#include "narrative/engine/NActivityController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

// Writes the taps that reach the object behind the events image, with where the press began.
class Behind : public eng::PointerHandler {
public:
    // Must be set before an event arrives, since the handlers use it unchecked. Actor points it at
    // the fixture's list, so several objects would write into one ordered log.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(eng::PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(eng::PointerEventData& d) override {
        // The name comes from the event's pressed object, so the log also shows that the click
        // carries the object from the press.
        log->push_back(std::string("click from ") + (d.pointerPress ? d.pointerPress->name : "nothing"));
    }
};

// A 1000 x 500 screen (aspect 2), a main camera at z = -10 carrying the drag, a full-screen events
// image over the world, and wide movement bounds.
class CameraDragWorld : public NarrativeWorld {
protected:
    // The order matters. The root object comes first because the drag registers itself there, and
    // the camera object stays inactive until its image is assigned, because a drag that starts
    // without an image gets the direction None.
    void SetUp() override {
        NarrativeWorld::SetUp();
        eng::Screen::SetResolution(1000, 500);
        eng::GameObject::Create("Quarn")->AddComponent<Quarn>();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1000.f, 500.f};
        image = eng::GameObject::Create("DragArea", canvas);
        image->AddComponent<eng::RectTransform>()->sizeDelta = {1000.f, 500.f};
        image->AddComponent<eng::Image>();
        eng::GameObject* eye = eng::GameObject::Create("Camera");
        eye->SetActive(false);
        eye->transform().localPosition = {0.f, 0.f, -10.f};
        camera = eye->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        drag = eye->AddComponent<CameraDrag>();
        drag->eventsHandlerImage = eng::Ref<eng::GameObject>(image);
        eye->SetActive(true);
        drag->movementBounds = {{-100.f, -50.f, 0.f}, {100.f, 50.f, 0.f}};
        // Half the view's height, so the view is 10 units high and, at aspect 2, 20 wide. A
        // thousand pixels across 20 units makes one pixel 0.02 units, the scale behind the swipe
        // figures below.
        drag->orthographicSize = 5.f;
    }
    void TearDown() override {
        // The resolution is static and would otherwise carry over into the next test.
        eng::Screen::ResetForTests();
        NarrativeWorld::TearDown();
    }
    eng::PointerEventData At(eng::Vector2 screen, eng::Vector2 delta = {}) {
        eng::PointerEventData data(screen);
        data.delta = delta;
        return data;
    }
    // Places a 2 x 2 box that can be hit behind the image and that logs its events to heard.
    eng::GameObject* Actor(const char* name, eng::Vector3 at) {
        eng::GameObject* actor = eng::GameObject::Create(name);
        actor->transform().localPosition = at;
        actor->AddComponent<eng::BoxCollider2D>()->size = {2.f, 2.f};
        actor->AddComponent<Behind>()->log = &heard;
        return actor;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    eng::GameObject* image = nullptr;
    eng::Camera* camera = nullptr;
    CameraDrag* drag = nullptr;
    std::vector<std::string> heard;
};

TEST_F(CameraDragWorld, ItRegistersAndTakesTheEventsOfItsImage) {
    EXPECT_EQ(Quarn::CameraDrag<CameraDrag>(), drag);
    EXPECT_EQ(drag->draggableDirection, CameraDrag::DragDirection::All);
    EXPECT_EQ(drag->cameraObject.Get(), camera);
    // Added to an active object with no chance to assign an image first.
    auto* lone = eng::GameObject::Create("Other")->AddComponent<CameraDrag>();
    EXPECT_EQ(lone->draggableDirection, CameraDrag::DragDirection::None) << "without an image nothing drags it";
}

// 10 pixels * 0.02 = 0.2 units. The camera moves against the finger, so its x falls to -0.2, while
// the distance since the drag began keeps the finger's sign and reads +0.2.
TEST_F(CameraDragWorld, TenPixelsOnAThousandAtAspectTwoAndSizeFiveMoveAFifthOfAUnit) {
    eng::PointerEvents::Swipe(*image, {500.f, 250.f}, {510.f, 250.f});
    EXPECT_NEAR(drag->Position().x, -0.2f, 1e-5f);
    EXPECT_NEAR(drag->Position().y, 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(drag->Position().z, -10.f);
    EXPECT_FALSE(drag->Dragging()) << "the drag ended with the swipe";
    EXPECT_NEAR(drag->MoveDistanceSinceBeginDrag().x, 0.2f, 1e-5f);
}

TEST_F(CameraDragWorld, TheAxisAndTheDirectionFilterDragSteps) {
    drag->settings.draggableAxis = CameraSettings::DragAxis::Horizontal;
    // The 50 vertical pixels would move the camera by a whole unit if the axis did not drop them.
    eng::PointerEvents::Swipe(*image, {500.f, 250.f}, {510.f, 300.f});
    EXPECT_NEAR(drag->Position().y, 0.f, 1e-6f) << "a horizontal scene drops the vertical part";
    drag->SetDraggableDirection(CameraDrag::DragDirection::Right);
    const float before = drag->Position().x;
    eng::PointerEvents::Swipe(*image, {500.f, 250.f}, {520.f, 250.f});
    EXPECT_FLOAT_EQ(drag->Position().x, before) << "Right refuses a step with a positive x";
    // Right names the way the camera goes, so the finger must move left: -20 pixels gives +0.4.
    eng::PointerEvents::Swipe(*image, {520.f, 250.f}, {500.f, 250.f});
    EXPECT_NEAR(drag->Position().x, before + 0.4f, 1e-5f);
}

TEST_F(CameraDragWorld, PositionsClampInsideTheBoundsButNeverInDepth) {
    drag->movementBounds = {{-2.f, -1.f, 0.f}, {2.f, 1.f, 0.f}};
    // x and y are pulled to the nearest edge, 9 to 2 and -9 to -1, while z stays 3 although the
    // bounds are flat at 0.
    drag->Position({9.f, -9.f, 3.f});
    EXPECT_EQ(drag->Position(), (eng::Vector3{2.f, -1.f, 3.f}));
    // Sets the field directly. The method of the same name also changes the draggable direction,
    // as the next test shows.
    drag->restrictPositionInsideBounds = false;
    drag->Position({9.f, -9.f, 3.f});
    EXPECT_EQ(drag->Position(), (eng::Vector3{9.f, -9.f, 3.f}));
}

TEST_F(CameraDragWorld, SwitchingTheBoundsOffStopsEveryDrag) {
    drag->RestrictPositionInsideBounds(false);
    EXPECT_EQ(drag->draggableDirection, CameraDrag::DragDirection::None);
    // With dragging on, these 100 pixels would have moved the camera 2 units.
    eng::PointerEvents::Swipe(*image, {500.f, 250.f}, {600.f, 250.f});
    EXPECT_EQ(drag->Position(), (eng::Vector3{0.f, 0.f, -10.f}));
}

// The engine steps 0.05 s a frame: 20 frames are one second.
TEST_F(CameraDragWorld, ReleasedVelocityDecaysByTheRateEachSecondAndStopsBelowOne) {
    drag->velocity = {100.f, 0.f};
    Frames(20);
    // The rate is what remains after one second: 100 * 0.0135 = 1.35.
    EXPECT_NEAR(drag->velocity.x, 1.35f, 1e-3f);
    // Goes on from the measured speed so that rounding in the first 20 frames does not shift the
    // frame count.
    float expected = drag->velocity.x;
    int frames = 0;
    while (expected >= 1.f) {
        // One frame keeps 0.0135 to the power 0.05, about 0.806: 1.35 becomes 1.09, then 0.88. The
        // second frame is thus the first below one, and there the drag sets zero instead of 0.88.
        expected *= std::pow(0.0135f, 0.05f);
        Frames(1);
        ++frames;
        if (expected >= 1.f) {
            EXPECT_GT(drag->velocity.x, 1.f) << "frame " << frames;
        }
    }
    EXPECT_EQ(drag->velocity.x, 0.f) << "zero in the first frame below one";
    EXPECT_EQ(frames, 2);
    const float x = drag->Position().x;
    EXPECT_GT(x, 0.f) << "the glide moved the camera on";
    Frames(3);
    EXPECT_EQ(drag->Position().x, x) << "and then it rests";
}

TEST_F(CameraDragWorld, APressAndReleaseReachTheObjectBehindButADragClicksNothing) {
    eng::GameObject* actor = Actor("Zuzi", {0.f, 0.f, 0.f});
    eng::PointerEvents::Tap(*image, At({500.f, 250.f}));
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click from Zuzi"}));
    // A tap leaves the pressed object remembered; starting a drag is what clears it.
    EXPECT_EQ(drag->gameObjectBehindDuringDown.Get(), actor);
    heard.clear();
    eng::PointerEvents::Swipe(*image, {500.f, 250.f}, {530.f, 250.f});
    // A click may still follow a swipe, and it must not reach the actor, as the drag has let go of
    // it.
    eng::PointerEvents::Click(*image, At({530.f, 250.f}));
    EXPECT_EQ(heard, (std::vector<std::string>{"down"})) << "the drag forgot the pressed object";
    heard.clear();
    eng::PointerEvents::Tap(*image, At({10.f, 10.f}));
    EXPECT_TRUE(heard.empty()) << "nothing but the image under the pointer: an empty hit";
}

TEST_F(CameraDragWorld, AFocusWithoutFieldOfViewKeepsTheCamerasAndMovesOnlyItsAxes) {
    camera->fieldOfView = 40.f;
    // A field of view of 0 means keep the camera's own.
    FocusSettings focus(0.f);
    focus.positionAxis = CameraDrag::FocusAxis::X;
    focus.positionOffset = {1.f, 7.f};
    drag->Position({0.f, 2.f, -10.f});
    drag->Focus(focus, {5.f, 9.f, 0.f}, true);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);
    // x is 5 + 1 = 6. With the axis X, y stays 2 instead of becoming 9 + 7 = 16, and the depth is
    // untouched.
    EXPECT_EQ(drag->Position(), (eng::Vector3{6.f, 2.f, -10.f}));
    EXPECT_TRUE(drag->ProcessingFocus());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Processing Focus Changed to True"), 1);
    FocusSettings wide(55.f);
    drag->Focus(wide, {1.f, 1.f, 0.f}, false);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55.f);
    // The second focus began at 6, so that is the place restored, not the 0 from before the first.
    drag->ResetToStateBeforeFocus(CameraDrag::FocusAxis::X);
    EXPECT_EQ(drag->Position().x, 6.f) << "back to where the last focus began";
    EXPECT_FALSE(drag->ProcessingFocus());
}

TEST_F(CameraDragWorld, ASmoothFocusMovesOverItsTimeHoldsDragsAndReturns) {
    eng::GameObject* actor = eng::GameObject::Create("Brommel");
    actor->transform().localPosition = {10.f, 0.f, 0.f};
    auto* activity = actor->AddComponent<NActivityController>();
    // A focus of one second, or 20 frames, narrowing the view to 30 along with the move in x.
    FocusSettings focus(1.f, EasingCurves::List::Linear, 30.f, CameraDrag::FocusAxis::X);
    drag->settings.fov = 60.f;
    drag->settings.focusTime = 0.5f;
    camera->fieldOfView = 60.f;
    bool finished = false;
    drag->FocusSmoothly(drag->Position() + eng::Vector3{10.f, 0.f, 0.f}, focus, [&] { finished = true; });
    EXPECT_TRUE(drag->Moving());
    EXPECT_TRUE(drag->Focusing());
    Frames(10);
    // 10 frames are half the time: x is halfway to 10 and the view halfway from 60 to 30. The
    // tolerances allow about one frame, which is 0.5 units and 1.5 degrees.
    EXPECT_NEAR(drag->Position().x, 5.f, 0.6f);
    EXPECT_NEAR(camera->fieldOfView, 45.f, 2.f) << "the position forms go down by the settings' view";
    eng::PointerEvents::Swipe(*image, {500.f, 250.f}, {600.f, 250.f});
    EXPECT_NEAR(drag->Position().x, 5.f, 0.6f) << "no drag while the move runs";
    // 22 frames in all, 1.1 s, which is past the end of the move.
    Frames(12);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(drag->Moving());
    EXPECT_FLOAT_EQ(drag->Position().x, 10.f);
    bool back = false;
    // The focus was given a position and no activity, so the test fills this in itself before
    // going back.
    drag->lastFocusedActivity = eng::Ref<NActivityController>(activity);
    drag->ResetToStateBeforeFocusSmoothly([&] { back = true; });
    EXPECT_TRUE(drag->ResettingFocus());
    // 12 frames are 0.6 s: enough for the settings' focusTime of 0.5, too short for the focus's
    // own second.
    Frames(12);
    EXPECT_TRUE(back);
    EXPECT_FLOAT_EQ(drag->Position().x, 0.f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.f);
}

TEST_F(CameraDragWorld, InitializeTakesTheScenesLensAndPlaceAndStopsAMove) {
    CameraSettings scene;
    scene.position = {4.f, 1.f, -12.f};
    scene.fov = 50.f;
    scene.nearClipPlane = 0.5f;
    scene.farClipPlane = 300.f;
    scene.cullingMask = 6;
    scene.frontMoveBounds = {{-20.f, -10.f, 0.f}, {20.f, 10.f, 0.f}};
    FocusSettings focus(1.f, EasingCurves::List::Linear, 30.f, CameraDrag::FocusAxis::X);
    // Left running on purpose: Initialize has to cancel it, or its later steps would pull the
    // camera off the scene's place.
    drag->FocusSmoothly({50.f, 0.f, 0.f}, focus, [] {});
    drag->Initialize(scene);
    EXPECT_FALSE(drag->Moving());
    EXPECT_FALSE(drag->Focusing());
    EXPECT_EQ(drag->Position(), (eng::Vector3{4.f, 1.f, -12.f}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
    EXPECT_EQ(camera->cullingMask, 6);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.f);
    // Half the view's height at a distance of 12 with a 50 degree lens: 12 * tan(25°), about 5.6.
    const float halfHeight = 12.f * std::tan(25.f * eng::Quaternion::kDegToRad);
    EXPECT_NEAR(drag->orthographicSize, halfHeight, 1e-3f);
    // The bounds shrink by half the view's width, 2 * 5.6 at aspect 2, leaving about 8.8 of 20, so
    // the edge of the view stays inside the scene.
    EXPECT_NEAR(drag->movementBounds.max.x, 20.f - 2.f * halfHeight, 1e-3f);
    // 1.5 s, longer than the cancelled move would have needed.
    Frames(30);
    EXPECT_EQ(drag->Position(), (eng::Vector3{4.f, 1.f, -12.f})) << "the stopped move never comes back";
}

}  // namespace
}  // namespace bm::test
