/*
 * Drives the recorder with injected touches and compares the text it leaves in the
 * SaveReplayInputs beside it on the same object. A test starts the recording, lets the one second
 * delay run out, injects touches frame by frame through eng::Input and then reads the macro back,
 * mostly through Gestures(), which drops the timing lines. Touches made before the delay has
 * passed leave no line, so the order start, wait, touch matters in every recording test. The timer
 * texts at the end are checked without any world.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/devtools/DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "devtools/replay/VirtualKeyBoard.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace {

using bm::SaveReplayInputs;
using bm::WriteReplayInputs;

class Recorder : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        shown.Start();
        eng::Screen::ResetForTests();
        eng::GameObject* object = eng::GameObject::Create("Recorder");
        recorder = object->AddComponent<WriteReplayInputs>();
        kept = object->AddComponent<SaveReplayInputs>();
        Frames(1);
    }
    void TearDown() override {
        shown.Stop();
        DevWorld::TearDown();
    }
    void StartRecording() {
        recorder->StartRecording();
        // The extra 0.1 s carries the recording past its one second delay; touches injected any
        // earlier would leave no line.
        engine->StepFor(1.1);
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_TRUE(recorder->isWriting);
    }
    // Lines after the Resolution line, Wait lines left out.
    std::vector<std::string> Gestures() const {
        std::vector<std::string> lines;
        size_t start = 0;
        const std::string& text = kept->GetReplayAsString();
        // Relies on every line ending in a line feed: start then lands exactly on text.size()
        // after the last one. For "Tap 5 5\n" the feed is at 7, start becomes 8, which is the
        // size, and the loop ends.
        while (start < text.size()) {
            const size_t feed = text.find('\n', start);
            const std::string line = text.substr(start, feed - start);
            // rfind with position 0 is a starts-with test, so a Field line whose typed text
            // contains "Wait " is still kept.
            if (line.rfind("Wait ", 0) != 0 && line.rfind("Resolution ", 0) != 0) lines.push_back(line);
            start = feed + 1;
        }
        return lines;
    }
    // Press and release fall in separate frames, so the recorder has a frame in which the finger
    // is down.
    void Tap(float x, float y) {
        eng::Input::InjectTouchDown(0, x, y);
        Frames(1);
        eng::Input::InjectTouchUp(0, x, y);
        Frames(1);
    }
    // Press, halfway point and lift each get a frame of their own. For {100, 500} to {500, 100}
    // the move goes to (300, 300), and the line must carry the two ends, not that point.
    void Drag(int finger, eng::Vector2 from, eng::Vector2 to) {
        eng::Input::InjectTouchDown(finger, from.x, from.y);
        Frames(1);
        eng::Input::InjectTouchMove(finger, (from.x + to.x) / 2, (from.y + to.y) / 2);
        Frames(1);
        eng::Input::InjectTouchUp(finger, to.x, to.y);
        Frames(1);
    }

    devtest::UiAndLog shown;
    WriteReplayInputs* recorder = nullptr;
    SaveReplayInputs* kept = nullptr;
};

TEST_F(Recorder, WritesResolutionWaitAndGestureLinesAfterTheOneSecondDelay) {
    recorder->StartRecording();
    EXPECT_EQ(shown.Toasts().back(), "Recording starts in 1 second...");
    Tap(10, 10);   // still in the delay: nothing
    // The tap's two frames count towards the delay too: with 0.4 s the total is still under one
    // second, and the next 0.6 s takes it over.
    engine->StepFor(0.4);
    EXPECT_FALSE(recorder->isWriting);
    engine->StepFor(0.6);
    ASSERT_TRUE(recorder->isWriting);
    engine->StepFor(0.5);
    Tap(540, 960);
    Frames(1);
    const std::string macro = kept->GetReplayAsString();
    // The refresh rate is read from CheatsManager, so the expected line follows whatever rate it
    // reports.
    const std::string resolution = "Resolution 1080 x 1920 @ " + std::to_string(bm::CheatsManager::RefreshRate()) + "Hz\nWait ";
    ASSERT_EQ(macro.rfind(resolution, 0), 0u) << macro;
    EXPECT_NE(macro.find("\nTap 540 960\n"), std::string::npos) << macro;
    EXPECT_EQ(macro.back(), '\n');
    // The Wait line holds the time since the recording began.
    const float wait = std::stof(macro.substr(macro.find("Wait ") + 5));
    // The 0.5 s step comes before the tap, and the few frames around it add a little, hence a
    // range instead of an exact value.
    EXPECT_GT(wait, 0.5);
    EXPECT_LT(wait, 0.7);
    // The upload's creation time: when the recording began, on the game clock.
    EXPECT_EQ(kept->dateTimeNow.Year(), 2024);
    EXPECT_EQ(kept->dateTimeNow.Month(), 3);
}

TEST_F(Recorder, TellsTapsFromSwipesByTheDistanceTravelled) {
    StartRecording();
    // Both ends lie about 510 px from the origin while the finger travels about 566 px. Comparing
    // the two lengths would give zero; only the length of the difference shows the swipe.
    Drag(0, {100, 500}, {500, 100});   // equally far from the origin at both ends, yet a swipe
    // 30 px on each axis is about 42 px of travel, and the line takes the lifting point, not (300,
    // 300).
    Drag(0, {300, 300}, {330, 330});   // under 50 px: a tap where it lifted
    Drag(0, {300, 300}, {300, 300});
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"Swipe 100 500 500 100", "Tap 330 330", "Tap 300 300"}));
}

TEST_F(Recorder, TwoFingersMakeOnePinchAndThreeMakeNothing) {
    StartRecording();
    eng::Input::InjectTouchDown(0, 100, 100);
    eng::Input::InjectTouchDown(1, 400, 400);
    Frames(1);
    eng::Input::InjectTouchMove(0, 50, 50);
    eng::Input::InjectTouchMove(1, 600, 600);
    Frames(1);
    eng::Input::InjectTouchUp(0, 50, 50);
    eng::Input::InjectTouchUp(1, 600, 600);
    Frames(2);
    // One line holds both fingers: start and end of finger 0, then start and end of finger 1.
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"Pinch 100 100 50 50 400 400 600 600"}));

    // Without this the pinch line would still be in the text and the check for no gestures below
    // could not hold.
    kept->ClearReplayMacro();
    recorder->sb.clear();
    // The fingers start at x 100, 300 and 500 and each travels 500 px, far enough for a swipe, so
    // the empty result comes from the number of fingers and not from short travel.
    for (int f = 0; f < 3; ++f) eng::Input::InjectTouchDown(f, 100.f + 200 * f, 100);
    Frames(1);
    for (int f = 0; f < 3; ++f) eng::Input::InjectTouchMove(f, 100.f + 200 * f, 600);
    Frames(1);
    for (int f = 0; f < 3; ++f) eng::Input::InjectTouchUp(f, 100.f + 200 * f, 600);
    Frames(2);
    EXPECT_TRUE(Gestures().empty()) << kept->GetReplayAsString();
}

TEST_F(Recorder, WritesNothingWhileItsPanelIsHeldOrAfterAStop) {
    StartRecording();
    recorder->IsWriteAllowed = false;   // the floating panel is pressed
    // About 1131 px of travel would be a swipe line if writing were allowed.
    Drag(0, {100, 100}, {900, 900});
    EXPECT_TRUE(kept->IsReplayMacroEmpty());
    recorder->IsWriteAllowed = true;
    recorder->StopRecording();
    EXPECT_EQ(shown.Toasts().back(), "Recording has being stopped");
    EXPECT_EQ(recorder->timer, 0);
    Tap(1, 1);
    Frames(1);
    EXPECT_TRUE(kept->IsReplayMacroEmpty());
    // With nothing recorded the result tests as false and the reason goes to the log.
    EXPECT_FALSE(kept->GetCurrentMacro());
    EXPECT_TRUE(shown.log->Contains("Macro is Empty"));
}

TEST_F(Recorder, AnEditedFieldGivesOneFieldLineWithEscapedLineFeeds) {
    eng::GameObject* object = eng::GameObject::Create("Field");
    auto* field = object->AddComponent<eng::InputField>();
    int ownEnds = 0;
    field->onEndEdit.Add([&ownEnds](const std::string&) { ++ownEnds; });
    Frames(1);
    StartRecording();
    // The field is selected before the tap, so the recorder finds it in use when the gesture is
    // written and begins to follow it.
    field->Select();
    Tap(20, 20);
    Tap(25, 25);   // tapped again in the same edit: still one listener
    EXPECT_EQ(bm::VirtualKeyBoard::Instance()->legacyField.Get(), field) << "the keyboard holds the followed field";
    // The typed text holds a real line feed, but the macro has one command per line, so it must
    // come out as a backslash and an n.
    field->Type("two\nlines here");
    field->Deselect();
    field->Select();
    field->Deselect();   // not followed any more: no second line
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"Tap 20 20", "Tap 25 25", "Field two\\nlines here"}));
    // One call for each of the two Deselect() calls: when the recorder stops following the field
    // it must remove its own listener alone.
    EXPECT_EQ(ownEnds, 2);   // the field's own listener stays
    EXPECT_FALSE(bm::VirtualKeyBoard::Instance()->legacyField) << "the keyboard follows no field after the edit";
}

TEST_F(Recorder, StartingAgainBeginsAnEmptyMacro) {
    StartRecording();
    Tap(5, 5);
    Frames(1);
    // Makes sure there is something to discard; otherwise the empty macro after the restart would
    // prove nothing.
    ASSERT_FALSE(kept->IsReplayMacroEmpty());
    // The first recording was not stopped, so a start must also reset one that is still running.
    StartRecording();
    EXPECT_TRUE(kept->IsReplayMacroEmpty());
    Tap(7, 7);
    Frames(1);
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"Tap 7 7"}));
}

struct TimerCase {
    float seconds;
    const char* text;
};
// Lets a failing case print its seconds instead of the raw bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.seconds; }
class RecorderTimer : public ::testing::TestWithParam<TimerCase> {};
// Fractions are cut off, not rounded: 59.99 stays "0:59" and 65.4 gives "1:05". Seconds are padded
// to two digits, minutes are not.
TEST_P(RecorderTimer, ReadsMinutesAndSeconds) { EXPECT_EQ(WriteReplayInputs::TimerText(GetParam().seconds), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Texts, RecorderTimer,
                         ::testing::Values(TimerCase{0.f, "0:00"}, TimerCase{65.4f, "1:05"}, TimerCase{59.99f, "0:59"},
                                           TimerCase{600.f, "10:00"}));

}  // namespace
