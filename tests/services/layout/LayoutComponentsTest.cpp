/*
 * Covers layout pieces that act on scene objects or on plain numbers: a pager that is dragged and
 * snaps to pages, values chosen by screen shape, objects switched when an animation ends, and the
 * area a camera is clamped to. Tests that need a scene share the Layout fixture, whose engine
 * advances in steps of 0.05 seconds, while the camera tests pass in a CameraView and need no
 * engine. The pager and shape tables fill in a component while its object is inactive and then
 * activate it, so that it wakes with its final settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "services/layout/AnimationEnd.h"
#include "services/layout/CameraSettings.h"
#include "services/layout/OrientationComponents.h"
#include "services/layout/ScreenShape.h"
#include "services/layout/UIDragger.h"

namespace bm {
namespace {

class Layout : public ::testing::Test {
protected:
    void TearDown() override {
        // The engine is held by pointer so that it can be destroyed here, before the screen's
        // shared state is reset. A plain member would still be alive at that point.
        engine.reset();
        eng::Screen::ResetForTests();
    }
    std::unique_ptr<eng::Engine> engine =
        std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
};

struct DragCase {
    const char* name;
    float startX;
    float dragBy;      // pointer movement to the right
    float lastDelta;   // the pointer's movement in the release frame
    float expectedX;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class PagerSnap : public Layout, public ::testing::WithParamInterface<DragCase> {};

// The expected pages follow from adding 400 in the direction of the drag, plus the last movement,
// and rounding to the nearest 1000. From 0, a drag of 150 gives 550 and so page 1; from 1000, a
// drag of -150 gives 850 - 400 = 450 and so page 0.
TEST_P(PagerSnap, SnapsToTheNearestPageLeaningTheWayOfTheDrag) {
    const DragCase c = GetParam();
    eng::GameObject* content = eng::GameObject::Create("Content");
    content->transform().localPosition = {c.startX, 5.f, 0.f};
    // Designer values are in place before the pager wakes.
    eng::GameObject* holder = eng::GameObject::Create("Pager");
    holder->SetActive(false);
    auto* pager = holder->AddComponent<UIDragger>();
    pager->DragTarget = content;
    holder->SetActive(true);
    engine->Step();
    EXPECT_FLOAT_EQ(content->transform().localPosition.x, c.startX);   // at rest it stays put
    // The drag starts at 200 rather than 0, so the content has to follow the pointer's offset from
    // the start, not its position. The 30 units of vertical movement must leave y at 5.
    pager->OnBeginDrag({200.f, 0.f});
    pager->OnDrag({200.f + c.dragBy, 30.f});
    EXPECT_FLOAT_EQ(content->transform().localPosition.x, c.startX + c.dragBy);
    pager->OnEndDrag(c.lastDelta);
    // The target is known as soon as the drag is released; the content itself gets there during
    // the steps that follow.
    EXPECT_FLOAT_EQ(pager->EndTargetVector.x, c.expectedX);
    engine->StepFor(0.3);   // a snap lasts a quarter of a second
    EXPECT_FLOAT_EQ(content->transform().localPosition.x, c.expectedX);
    EXPECT_FLOAT_EQ(content->transform().localPosition.y, 5.f);
}

// The flick ends at 50, just like right50StaysOnPage0, but its last movement of 60 lifts the sum
// to 50 + 400 + 60 = 510, just over half a page.
INSTANTIATE_TEST_SUITE_P(
    Releases, PagerSnap,
    ::testing::Values(DragCase{"right150GoesToPage1", 0.f, 150.f, 0.f, 1000.f},
                      DragCase{"right50StaysOnPage0", 0.f, 50.f, 0.f, 0.f},
                      DragCase{"leftFromPage1By150GoesToPage0", 1000.f, -150.f, 0.f, 0.f},
                      DragCase{"leftFromPage1By50Stays", 1000.f, -50.f, 0.f, 1000.f},
                      // (100 + 400) / 1000 is half a page: the even page 0 wins.
                      DragCase{"halfGoesToTheEvenPage", 0.f, 100.f, 0.f, 0.f},
                      DragCase{"aFlickCarriesOver", 0.f, 50.f, 60.f, 1000.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Layout, AnUnloopedPagerStopsAtItsLimitButAFakeSwipeDoesNot) {
    eng::GameObject* content = eng::GameObject::Create("Content");
    auto* pager = eng::GameObject::Create("Pager")->AddComponent<UIDragger>();
    pager->DragTarget = content;
    // Rounding alone would aim at page 1, as 200 + 400 = 600. With looping off, MaxX cuts that
    // 1000 down to 500.
    pager->Looped = false;
    pager->MinX = -500.f;
    pager->MaxX = 500.f;
    pager->OnBeginDrag({0.f, 0.f});
    pager->OnDrag({200.f, 0.f});
    pager->OnEndDrag(0.f);
    EXPECT_FLOAT_EQ(pager->EndTargetVector.x, 500.f);

    // The content starts beyond MaxX and the swipe moves it by 25 itself. The target of 1000 then
    // shows that the limit is not applied on this path, although Looped is still false.
    content->transform().localPosition = {900.f, 0.f, 0.f};
    pager->FakeSwipeRight();   // (925 + 400 + 25) / 1000 rounds to page 1
    EXPECT_FLOAT_EQ(pager->EndTargetVector.x, 1000.f);
    // Content and target both return to 0 at once, with no engine step in between.
    pager->ResetContent();
    EXPECT_FLOAT_EQ(content->transform().localPosition.x, 0.f);
    EXPECT_FLOAT_EQ(pager->EndTargetVector.x, 0.f);
}

struct ShapeCase {
    int width;
    int height;
    // Equal sides count as portrait: the 1000 x 1000 case expects false.
    bool landscape;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class ScreenShapeCases : public Layout, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ScreenShapeCases, OrientationComponentsPickTheirValuesByShape) {
    const ShapeCase c = GetParam();
    EXPECT_EQ(IsLandscape(c.width, c.height), c.landscape);
    eng::Screen::SetResolution(c.width, c.height);
    eng::GameObject* go = eng::GameObject::Create("Logo");
    // The object stays inactive while the fields are filled in. The results are read straight
    // after activation without a step, so the component has to apply them as it is activated.
    go->SetActive(false);
    auto* change = go->AddComponent<ChangeTransformDependingScreenOrientation>();
    change->scaleLandscape = 2.f;
    change->scalePortrait = 0.5f;
    change->positionLandscape = {10.f, 0.f, 0.f};
    change->positionPortrait = {0.f, 20.f, 0.f};
    go->SetActive(true);
    const float scale = c.landscape ? 2.f : 0.5f;
    EXPECT_EQ(go->transform().localScale, (eng::Vector3{scale, scale, scale}));
    const eng::Vector3 expected = c.landscape ? eng::Vector3{10.f, 0.f, 0.f} : eng::Vector3{0.f, 20.f, 0.f};
    EXPECT_EQ(go->transform().localPosition, expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeCases,
                         ::testing::Values(ShapeCase{1920, 1080, true}, ShapeCase{1080, 1920, false},
                                           ShapeCase{1000, 1000, false}));

TEST_F(Layout, TheAnimationEndRelaySetsItsFlagAndSwitchesItsObjects) {
    eng::GameObject* on = eng::GameObject::Create("On");
    on->SetActive(false);
    eng::GameObject* off = eng::GameObject::Create("Off");
    auto* relay = eng::GameObject::Create("Splash")->AddComponent<AnimationEnd>();
    relay->turnOnOnEnd = {on};
    relay->turnOffOnEnd = {off};
    eng::GameObject* gone = eng::GameObject::Create("Gone");
    // Listed while it still exists and destroyed afterwards, which leaves an entry in the list
    // whose object is gone.
    relay->turnOnOnEnd.emplace_back(gone);
    eng::Destroy(gone);
    engine->Step();
    // A passing frame does not raise the flag; the call to AnimationHasEnded does.
    EXPECT_FALSE(relay->animationEnded);
    relay->AnimationHasEnded();   // a destroyed entry is passed over
    EXPECT_TRUE(relay->animationEnded);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST(CameraSettingsBounds, ADragAreaNarrowerThanTheViewKeepsTheCameraAtItsMin) {
    CameraSettings settings;
    EXPECT_FALSE(settings.HasSetBounds());
    // 90 degrees at distance 10 shows 20 units high; a square screen shows 20 wide.
    CameraView camera{.position = {0.f, 0.f, -10.f}, .fieldOfView = 90.f, .pixelWidth = 100, .pixelHeight = 100};
    settings.frontMoveBounds = {{-10.f, -10.f, 0.f}, {10.f, 10.f, 0.f}};
    // The area is exactly as large as the view, 20 by 20, so the camera has no room to move and
    // min meets max.
    const Bounds exact = settings.GetBoundsForCamera(camera);
    EXPECT_NEAR(exact.max.x - exact.min.x, 0.f, 1e-4f);
    EXPECT_NEAR(exact.max.y - exact.min.y, 0.f, 1e-4f);

    settings.frontMoveBounds = {{-5.f, -50.f, 0.f}, {5.f, 50.f, 0.f}};
    const Bounds narrow = settings.GetBoundsForCamera(camera);
    // Half the view, 10, comes off both sides of an area 10 wide: min.x = -5 + 10 = 5 and max.x =
    // 5 - 10 = -5. The crossed pair is kept as it is.
    EXPECT_GT(narrow.min.x, narrow.max.x);
    // With crossed limits min wins, from whichever side x comes. std::clamp requires its low bound
    // not to exceed the high one, so it cannot stand in for this rule.
    for (float x : {-100.f, 0.f, 100.f})
        EXPECT_FLOAT_EQ(CameraSettings::GetClampedPosition({x, 0.f, 3.f}, narrow).x, narrow.min.x);
    const eng::Vector3 inside = CameraSettings::GetClampedPosition({0.f, 100.f, 3.f}, narrow);
    // The height has room: 50 - 10 = 40 is the upper limit. The z value passes through unchanged.
    EXPECT_NEAR(inside.y, 40.f, 1e-4f);
    EXPECT_FLOAT_EQ(inside.z, 3.f);
}

TEST(CameraSettingsBounds, RecordingTheSidesStartsFromTheCurrentView) {
    CameraSettings settings;
    CameraView camera{.position = {0.f, 0.f, -10.f}, .fieldOfView = 90.f, .pixelWidth = 100, .pixelHeight = 100};
    settings.SetSideOfBounds(camera, CameraSettings::Side::Left);
    // One recorded side is enough for the bounds to count as set.
    EXPECT_TRUE(settings.HasSetBounds());
    EXPECT_NEAR(settings.frontMoveBounds.min.x, -10.f, 1e-4f);
    // From x = 30 the view reaches 30 + 10 = 40 on the right. Recording that side must not disturb
    // the left one taken earlier.
    camera.position.x = 30.f;
    settings.SetSideOfBounds(camera, CameraSettings::Side::Right);
    EXPECT_NEAR(settings.frontMoveBounds.min.x, -10.f, 1e-4f);
    EXPECT_NEAR(settings.frontMoveBounds.max.x, 40.f, 1e-4f);
}

}  // namespace
}  // namespace bm
