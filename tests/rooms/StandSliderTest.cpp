/*
 * Checks the sliding shelf of stands by feeding it pointer moves frame by frame and reading its
 * position and state. A press takes the shelf from idle to sliding. A release either snaps to the
 * tapped stand at once or passes through inertia, which slows the shelf and then hands over to
 * snapping, and snapping ends in idle. Stands keep fixed local positions while the shelf itself
 * moves, so a stand is centred when the shelf's x is the negative of the stand's local x.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/rooms/StoreTestSupport.h"

namespace bm::test {
namespace {

// Four stands 1.5 apart on a focused shelf, stand 0 centred; frames are 0.05 s.
class Shelf : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        stands = MakeStands(4);
        slider->SetSliderStands(stands);
        // The shelf ignores the pointer until it is focused, so without this no drag in these
        // tests would start.
        slider->FocusSlider(true);
        engine->Step();
    }
    float StandX(int i) const { return stands[static_cast<size_t>(i)]->transform().position().x; }
    // Drags from world x 0 by `step` per frame for `frames` frames, then releases.
    void Flick(float step, int frames) {
        // Positions are measured from the start, not added up: a step of -0.2 over 3 frames visits
        // -0.2, -0.4 and -0.6. At 0.05 s a frame that is a speed of -4 units per second.
        PressAt(0.f);
        for (int i = 1; i <= frames; ++i) MoveTo(step * static_cast<float>(i));
        Release();
    }

    std::vector<eng::Ref<BaseStandController>> stands;
};

TEST_F(Shelf, FourStandsAtOffsetOnePointFiveSpanFourPointFiveWithStandTwoAtThree) {
    // Stand i sits at 1.5 * i, so the last of four is at 3 * 1.5 = 4.5.
    EXPECT_FLOAT_EQ(slider->MaxXPosition(), 4.5f);
    EXPECT_FLOAT_EQ(StandX(2), 3.f);
    EXPECT_FLOAT_EQ(StandX(3), 4.5f);
    EXPECT_EQ(slider->SelectedStand(), stands[0].Get());
    EXPECT_FLOAT_EQ(ShelfX(), 0.f);
}

TEST_F(Shelf, TheDefaultStandIsCentredAndAnInactiveStandTakesNoSlot) {
    // The index counts inactive stands but the layout does not. Index 2 is therefore the third
    // stand, yet it takes the second slot at 1.5, and the shelf moves to -1.5 to centre it.
    slider->defaultStandFocusIndex = 2;
    std::vector<eng::Ref<BaseStandController>> again = MakeStands(3);
    again[1]->gameObject()->SetActive(false);
    again[1]->transform().localPosition.x = 9.f;
    slider->SetSliderStands(again);
    EXPECT_FLOAT_EQ(again[1]->transform().localPosition.x, 9.f);
    EXPECT_FLOAT_EQ(again[2]->transform().localPosition.x, 1.5f);
    EXPECT_EQ(slider->SelectedStand(), again[2].Get());
    EXPECT_FLOAT_EQ(ShelfX(), -1.5f);
    EXPECT_EQ(slider->Stands().size(), 3u);
}

TEST_F(Shelf, ARestockWhileTheShelfIsMovedLaysTheStandsOutAsBefore) {
    // With the shelf at -3, a layout worked out in world space would shift the stands. Their local
    // positions must come out the same, and the shelf must return to 0.
    shelf->transform().SetPosition({-3.f, 0.f, 0.f});
    slider->SetSliderStands(stands);
    EXPECT_FLOAT_EQ(stands[2]->transform().localPosition.x, 3.f);
    EXPECT_FLOAT_EQ(ShelfX(), 0.f);
    EXPECT_FLOAT_EQ(StandX(2), 3.f);
}

TEST_F(Shelf, APressThatMovesAHundredthPerFrameStaysATapAndCentresTheStandInAQuarterSecond) {
    stands[2]->SetFirstTapped(true);
    PressAt(3.f);
    ASSERT_TRUE(InSlider(slider->SliderSlidingState()));
    // The shelf moves 0.03 in total but only 0.01 in any one frame. The tap survives because the
    // limit applies to each frame's movement, not to the sum.
    for (int i = 1; i <= 3; ++i) MoveTo(3.f + 0.01f * static_cast<float>(i));
    EXPECT_TRUE(slider->SliderSlidingState()->shouldTap);
    EXPECT_TRUE(stands[2]->StandIsFirstTapped());
    EXPECT_NEAR(ShelfX(), 0.03f, 1e-4f);   // the shelf follows the finger
    Release();
    ASSERT_TRUE(InSlider(slider->SliderSnappingState()));
    EXPECT_EQ(slider->SliderSnappingState()->standToSnap.Get(), stands[2].Get());
    EXPECT_FLOAT_EQ(slider->SliderSnappingState()->snapDuration, 0.25f);
    // 0.2 s falls short of the 0.25 s snap and 0.3 s lies past it, so the two checks bracket its
    // length.
    engine->StepFor(0.2);
    EXPECT_TRUE(InSlider(slider->SliderSnappingState()));
    engine->StepFor(0.1);
    EXPECT_TRUE(InSlider(slider->SliderIdleState()));
    EXPECT_FLOAT_EQ(ShelfX(), -3.f);
    EXPECT_FLOAT_EQ(StandX(2), 0.f);
}

TEST_F(Shelf, OneFrameMovingTwoHundredthsTurnsTheTapIntoADragAndClearsTheStandsFirstTap) {
    stands[2]->SetFirstTapped(true);
    PressAt(3.f);
    MoveTo(3.01f);
    // This frame moves 0.02 after one of 0.01, which is enough to turn the press into a drag. The
    // stand must then forget its first tap, or the release could still open a popup.
    MoveTo(3.03f);
    EXPECT_FALSE(slider->SliderSlidingState()->shouldTap);
    EXPECT_FALSE(stands[2]->StandIsFirstTapped());
    MoveTo(3.03f);
    MoveTo(3.03f);   // held still: no speed left for inertia
    Release();
    EXPECT_TRUE(InSlider(slider->SliderInertiaState()));
    EXPECT_EQ(slider->standToSnap.Get(), nullptr);
}

TEST_F(Shelf, AFlickCarriesOnSlowingByTheDecelerationAndSnapsBelowTheThresholdInAnEighthSecond) {
    Flick(-0.2f, 3);   // 4 units per second to the left
    ASSERT_TRUE(InSlider(slider->SliderInertiaState()));
    float speed = slider->speed;
    EXPECT_NEAR(speed, -4.f, 1e-3f);
    float x = ShelfX();
    engine->Step();
    // Speed drops before the shelf moves. One frame scales it by 1 - 0.05 * 2.5 = 0.875, so -4
    // becomes -3.5, and the shelf then travels -3.5 * 0.05 = -0.175.
    EXPECT_NEAR(slider->speed, speed * (1.f - 0.05f * 2.5f), 1e-4f);
    EXPECT_NEAR(ShelfX(), x + slider->speed * 0.05f, 1e-4f);
    int frames = 0;
    // Keeps the speed from before each step, so after the loop it holds the last value that was
    // still at or above the 0.75 limit. Starting from 4, that is about 0.81, and the next slowdown
    // to about 0.71 starts the snap. The frame count stops the loop if inertia never ends.
    while (InSlider(slider->SliderInertiaState()) && frames++ < 100) {
        speed = slider->speed;
        engine->Step();
    }
    ASSERT_TRUE(InSlider(slider->SliderSnappingState()));
    EXPECT_GE(std::fabs(speed), 0.75f);
    EXPECT_LT(std::fabs(speed * (1.f - 0.05f * 2.5f)), 0.75f);
    EXPECT_FLOAT_EQ(slider->SliderSnappingState()->snapDuration, 0.125f);
    const BaseStandController* target = slider->SliderSnappingState()->standToSnap.Get();
    ASSERT_NE(target, nullptr);
    engine->StepFor(0.2);
    EXPECT_TRUE(InSlider(slider->SliderIdleState()));
    EXPECT_FLOAT_EQ(ShelfX(), -target->transform().localPosition.x);
    EXPECT_NE(target, stands[0].Get()) << "the flick moved the shelf past the first stand";
}

TEST_F(Shelf, HoldingStillForATenthOfASecondZeroesTheSpeedSoTheReleaseSnapsWithoutInertia) {
    PressAt(0.f);
    MoveTo(-0.2f);
    MoveTo(-0.4f);
    EXPECT_NEAR(slider->speed, -4.f, 1e-3f);
    MoveTo(-0.4f);
    EXPECT_NEAR(slider->speed, -4.f, 1e-3f) << "0.05 s still keeps the speed";
    // The second still frame brings the pause to 0.1 s, and only then is the speed dropped.
    MoveTo(-0.4f);
    EXPECT_EQ(slider->speed, 0.f);
    Release();
    const float x = ShelfX();
    engine->Step();
    EXPECT_TRUE(InSlider(slider->SliderSnappingState()));
    // The shelf rests at -0.4, nearer to stand 0 at 0 than to stand 1 at -1.5, so it snaps back to
    // 0.
    EXPECT_FLOAT_EQ(slider->SliderSnappingState()->targetPosition.x, 0.f);
    EXPECT_NEAR(ShelfX(), x, 1e-5f) << "no inertia step moved the shelf";
}

TEST_F(Shelf, AFlickOffTheEndOfTheShelfSnapsBackWithoutMoving) {
    Flick(0.2f, 3);   // to the right, past the first stand
    ASSERT_TRUE(InSlider(slider->SliderInertiaState()));
    const float x = ShelfX();
    // The shelf was dragged to the right of 0, where the first stand is centred. Inertia must give
    // way to the snap at once instead of carrying it further out.
    engine->Step();
    EXPECT_TRUE(InSlider(slider->SliderSnappingState()));
    EXPECT_FLOAT_EQ(ShelfX(), x);
    engine->StepFor(0.2);
    EXPECT_FLOAT_EQ(ShelfX(), 0.f);
}

TEST_F(Shelf, APressOnAnInterfaceElementStartsNoDrag) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    eng::GameObject* button = eng::GameObject::Create("Button", canvas);
    auto* rect = button->AddComponent<eng::RectTransform>();
    // The button fills the whole canvas, so the press lands on it wherever it falls. Since the
    // press is not taken, the move that follows cannot start a drag.
    rect->sizeDelta = {1080.f, 1920.f};
    button->AddComponent<eng::Image>();
    PressAt(0.f);
    EXPECT_FALSE(slider->Pressed());
    MoveTo(-1.f);
    EXPECT_TRUE(InSlider(slider->SliderIdleState()));
    EXPECT_FLOAT_EQ(ShelfX(), 0.f);
}

TEST_F(Shelf, AnUnfocusedShelfIgnoresThePointer) {
    slider->FocusSlider(false);
    PressAt(0.f);
    MoveTo(-1.f);
    EXPECT_TRUE(InSlider(slider->SliderIdleState()));
    EXPECT_FLOAT_EQ(ShelfX(), 0.f);
}

TEST_F(Shelf, ClearingDestroysTheStandsAndEmptiesTheListAtTheEndOfTheFrame) {
    // Starting the routine clears the selection at once, but the list still holds four stands
    // until the frame has run. Code that runs in between must not take a filled list to mean the
    // stands will stay.
    const eng::RoutineHandle clear = slider->StartRoutine(slider->ClearSlider());
    EXPECT_EQ(slider->SelectedStand(), nullptr);
    EXPECT_EQ(slider->Stands().size(), 4u);
    engine->Step();
    EXPECT_TRUE(clear.Done());
    EXPECT_FALSE(slider->ContainsStands());
    for (const auto& stand : stands) EXPECT_EQ(stand.Get(), nullptr);
}

}  // namespace
}  // namespace bm::test
