/*
 * Drives the static Input by injecting events, steps an engine one frame at a time and reads back
 * the fingers and the pointer which that frame shows. Injected events wait until engine.Step()
 * takes them in, so the tests inject first, step, then look. Real touches are checked by hand in
 * the plain tests. The table of ShownCase entries replays pointer input and taps made in code, and
 * compares the text that Fingers() builds for each frame with the expected line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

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

    // Two moves before one step fold into a single change measured from the last frame's position:
    // (130, 180) less (100, 200) gives (30, -20), and the stop at (110, 190) leaves no trace.
    Input::InjectTouchMove(0, 110.f, 190.f);
    Input::InjectTouchMove(0, 130.f, 180.f);
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vector2(30.f, -20.f));

    // A frame without events for a finger that is still down turns it Stationary and clears its
    // movement, so an old delta is not read twice.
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

    // The second finger is moved first, so a pointer that followed the first event or the last
    // listed finger would end at (520, 500) instead of (15, 10).
    Input::InjectTouchMove(7, 520.f, 500.f);
    Input::InjectTouchMove(3, 15.f, 10.f);
    engine.Step();
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(15.f, 10.f));

    Input::InjectTouchUp(3, 15.f, 10.f);
    engine.Step();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerHeld());
    // The lifted finger 3 leaves the list a frame after its release, and finger 7 slides from
    // index 1 to index 0. Code that follows a finger across frames must go by fingerId and not by
    // index.
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_FALSE(Input::GetPointerHeld()) << "the finger left behind does not take the pointer over";
    // A default touch reads as Began, so the phase alone does not tell a caller that the index was
    // wrong; compare it with TouchCount() first.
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


// What the fingers show in one frame: "-" for none, else each finger as id:phase@x,y.
std::string Fingers() {
    if (Input::TouchCount() == 0) return "-";
    std::string out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const eng::Touch t = Input::GetTouch(i);
        // Indexed by the number of the phase, so the order here has to match the enumerators of
        // TouchPhase.
        static const char* const phases[] = {"began", "moved", "still", "ended", "cancelled"};
        // Coordinates are cut to whole numbers to keep the expected text short, so the cases use
        // whole positions.
        out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    }
    return out;
}

// Injected pointer input and taps made in code, frame by frame: what is injected before each frame
// and the fingers that frame shows.
struct ShownCase {
    const char* name;
    // One entry for each frame from the first. An empty function injects nothing, and the list may
    // be shorter than fingers.
    std::vector<std::function<void()>> before;
    // Its length decides how many frames the case runs.
    std::vector<std::string> fingers;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
class ShownFingers : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownFingers, ShowInjectedPointerInputAsAFingerOfItsOwnFramesWithoutPressingThePointerAgain) {
    eng::Engine engine;
    std::vector<std::string> seen;
    int pointerDowns = 0;
    for (size_t frame = 0; frame < GetParam().fingers.size(); ++frame) {
        // The size is tested before the entry is read, and the entry before it is called, because
        // calling an empty std::function throws.
        if (frame < GetParam().before.size() && GetParam().before[frame]) GetParam().before[frame]();
        engine.Step();
        seen.push_back(Fingers());
        pointerDowns += Input::GetPointerDown() ? 1 : 0;
    }
    EXPECT_EQ(seen, GetParam().fingers);
    // One press is right for the cases that inject a pointer press, a tap or a real touch, none
    // for taps that are merely shown. A second one would mean that the shown finger was fed back
    // into the pointer.
    EXPECT_LE(pointerDowns, 1) << "the shown finger presses nothing of its own";
}

const std::string Shown = std::to_string(Input::ShownFingerId);
INSTANTIATE_TEST_SUITE_P(
    Inputs, ShownFingers,
    ::testing::Values(
        ShownCase{"ATapLiftsTheFrameAfter", {[] { Input::InjectTap(30.f, 40.f); }}, {Shown + ":began@30,40", Shown + ":ended@30,40", "-"}},
        ShownCase{"APressFollowsThePointerToItsRelease",
                  {[] { Input::InjectPointerDown(10.f, 20.f); }, [] { Input::InjectPointerMove(15.f, 20.f); }, nullptr,
                   [] { Input::InjectPointerUp(15.f, 25.f); }},
                  {Shown + ":began@10,20", Shown + ":moved@15,20", Shown + ":still@15,20", Shown + ":ended@15,25", "-"}},
        ShownCase{"TapsShownTogetherFollowOneAnother",
                  {nullptr, [] {
                       Input::ShowTap(1.f, 2.f);
                       Input::ShowTap(3.f, 4.f);
                   }},
                  {"-", Shown + ":began@1,2", Shown + ":ended@1,2", Shown + ":began@3,4", Shown + ":ended@3,4", "-"}},
        ShownCase{"ARealFingerBesideAShownTapKeepsThePointer",
                  {[] {
                      Input::ShowTap(5.f, 5.f);
                      Input::InjectTouchDown(0, 50.f, 60.f);
                  },
                   [] { Input::InjectTouchUp(0, 50.f, 60.f); }},
                  {"0:began@50,60 " + Shown + ":began@5,5", "0:ended@50,60 " + Shown + ":ended@5,5", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownFingersAlone, AShownTapMovesNoPointer) {
    eng::Engine engine;
    // Puts the pointer at a known place away from the tap, so that a tap that dragged it along
    // would show in the last check.
    Input::InjectPointerMove(7.f, 8.f);
    engine.Step();
    Input::ShowTap(100.f, 100.f);
    engine.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(7.f, 8.f));
}

}  // namespace
