#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace {

using eng::Input;
using eng::TouchPhase;

TEST(Touches, FingersGoThroughTheirPhasesWithTheirMovementSinceTheLastFrame) {
    eng::Engine engine;
    Input::InjectTouchDown(0, 100.f, 200.f);
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, eng::Vector2(100.f, 200.f));

    Input::InjectTouchMove(0, 110.f, 190.f);
    Input::InjectTouchMove(0, 130.f, 180.f);
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vector2(30.f, -20.f));

    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vector2(0.f, 0.f));

    Input::InjectTouchUp(0, 130.f, 180.f);
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1) << "a lifted finger counts in its frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Touches, TwoFingersKeepTheirOrderAndOnlyTheFirstDrivesThePointer) {
    eng::Engine engine;
    Input::InjectTouchDown(3, 10.f, 10.f);
    engine.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerHeld());
    Input::InjectTouchDown(7, 500.f, 500.f);
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_FALSE(Input::GetPointerDown()) << "the second finger presses nothing";

    Input::InjectTouchMove(7, 520.f, 500.f);
    Input::InjectTouchMove(3, 15.f, 10.f);
    engine.Step();
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(15.f, 10.f));

    Input::InjectTouchUp(3, 15.f, 10.f);
    engine.Step();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerHeld());
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_FALSE(Input::GetPointerHeld()) << "the finger left behind does not take the pointer over";
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began) << "out of range: a default touch";
}

TEST(Touches, EventsOfAFingerThatIsNotDownAreIgnored) {
    eng::Engine engine;
    Input::InjectTouchMove(1, 10.f, 10.f);
    Input::InjectTouchUp(1, 10.f, 10.f);
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetPointerUp());
}

}  // namespace
