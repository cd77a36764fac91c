/*
 * Plays macros through ReadReplayInputs in a small world and checks what the interface, the touch
 * input and the listeners notice. The fixture puts two halves on a canvas, and both write their
 * pointer events to one shared log, so its order shows the order of play. A macro of taps alone is
 * over when StartReadingFile returns; one with a wait, swipe or pinch goes on as the test steps
 * the engine. Screen size and the reading event outlive a single test, so the fixture has to undo
 * its changes to them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/DevtoolsTestSupport.h"

namespace {

using bm::ReadReplayInputs;
using eng::GameObject;

// Writes each pointer event as the object's name and a word, such as "L down". The log pointer has
// to be set before the first event, as the handlers use it unchecked.
class Heard : public eng::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Note("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { Note("begin"); }
    void OnDrag(eng::PointerEventData&) override {
        // A run of drags on the same object is noted once, because their number depends on how
        // many frames the swipe takes.
        if (log->empty() || log->back() != gameObject()->name + " drag") Note("drag");
    }
    void OnEndDrag(eng::PointerEventData&) override { Note("end"); }

private:
    void Note(const std::string& what) { log->push_back(gameObject()->name + " " + what); }
};

// Put before a macro body, since a macro that does not start with its resolution is refused. It
// has the same aspect ratio as the test display.
constexpr const char* Recorded = "Resolution 1080 x 1920 @ 60Hz\n";

// A 720 x 1280 display, the recorded 1080 x 1920 scaled down: its left and right halves hear the pointer.
class Player : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        shown.Start();
        eng::Screen::SetResolution(720, 1280);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {720.f, 1280.f};
        // Each half is 360 wide with its centre 180 from the middle, so L covers x from 0 to 360
        // on the display and R from 360 to 720.
        for (const auto& [name, x] : {std::pair{"L", -180.f}, std::pair{"R", 180.f}}) {
            GameObject* half = GameObject::Create(name, canvas);
            auto* rect = half->AddComponent<eng::RectTransform>();
            rect->sizeDelta = {360.f, 1280.f};
            rect->anchoredPosition = {x, 0.f};
            half->AddComponent<eng::Image>();
            half->AddComponent<Heard>()->log = &log;
        }
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        player = GameObject::Create("Replay")->AddComponent<ReadReplayInputs>();
        // The event belongs to the class and not to this player, and the handler captures the
        // fixture, so TearDown must remove it before the fixture is gone.
        reading = ReadReplayInputs::OnReading().Add([this](bool on) { readings.push_back(on); });
        Frames(1);
    }
    void TearDown() override {
        ReadReplayInputs::OnReading().Remove(reading);
        shown.Stop();
        // A macro may have changed the display's size, which would otherwise carry over into the
        // next test.
        eng::Screen::ResetForTests();
        DevWorld::TearDown();
    }
    // Reduces the log to the names of the clicked objects in order: "R click" becomes "R". The
    // name is cut at the first blank, so object names must not hold one.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const std::string& line : log)
            if (line.ends_with(" click")) clicks.push_back(line.substr(0, line.find(' ')));
        return clicks;
    }

    devtest::UiAndLog shown;
    ReadReplayInputs* player = nullptr;
    std::vector<std::string> log;
    std::vector<bool> readings;
    eng::EventHandle reading = 0;
};

TEST_F(Player, ConsecutiveTapsActInTheSameFrameRescaledToTheDisplay) {
    // Recorded x is scaled by 720 / 1080: 270 becomes 180 on L, 810 becomes 540 on R, and 300
    // becomes 200 on L again. No frame is stepped before the checks, so all three taps happen
    // within this call.
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Tap 270 960\nTap 810 960\nTap 300 100\n"));
    EXPECT_EQ(log, (std::vector<std::string>{"L down", "L up", "L click", "R down", "R up", "R click", "L down", "L up", "L click"}));
    EXPECT_FALSE(player->IsReading());
    EXPECT_EQ(shown.Toasts(), (std::vector<std::string>{"Replay is playing", "Replay has ended / stopped"}));
    // The same aspect ratio: the display keeps its size.
    EXPECT_EQ(eng::Screen::width(), 720);
    EXPECT_EQ(eng::Screen::height(), 1280);
    // The player keeps the recorded width, not that of the display it plays on.
    EXPECT_EQ(player->widthSaved, 1080);
}

TEST_F(Player, ATapOnALabelReachesTheButtonBelowIt) {
    GameObject* label = GameObject::Create("Label", GameObject::Find("R"));
    // The label sits in the middle of R and covers the tapped point, but has no handler of its
    // own. The events go up to its parent, which also becomes the selected object.
    label->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 100.f};
    label->AddComponent<eng::Image>();
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Tap 810 960\n"));
    EXPECT_EQ(log, (std::vector<std::string>{"R down", "R up", "R click"}));
    EXPECT_EQ(eng::PointerEvents::Selected(), GameObject::Find("R"));
}

TEST_F(Player, AnotherAspectRatioTakesTheRecordedResolution) {
    // 1080 x 2340 is a different shape from 720 x 1280, so points cannot be scaled evenly and the
    // display takes the recorded size instead.
    ASSERT_TRUE(player->StartReadingFile("Resolution 1080 x 2340 @ 60Hz\nTap 1000 100\n"));
    EXPECT_EQ(eng::Screen::width(), 1080);
    EXPECT_EQ(eng::Screen::height(), 2340);
}

TEST_F(Player, AWaitHoldsTheNextLineOnGameTime) {
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Wait 0.5\nTap 810 960\n"));
    EXPECT_TRUE(player->IsReading());
    EXPECT_EQ(readings, (std::vector<bool>{true}));
    // 0.4 seconds is short of the wait, and the further 0.2 passes it. The false in the readings
    // comes only once the tap after the wait has been played.
    engine->StepFor(0.4);
    EXPECT_TRUE(log.empty());
    engine->StepFor(0.2);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"R"}));
    EXPECT_EQ(readings, (std::vector<bool>{true, false}));
}

struct WaitCase {
    float seconds;
    int64_t ms;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.seconds; }
class WaitLength : public ::testing::TestWithParam<WaitCase> {};
TEST_P(WaitLength, IsCutToWholeMilliseconds) { EXPECT_EQ(ReadReplayInputs::WaitMilliseconds(GetParam().seconds), GetParam().ms); }
// The fraction is dropped, not rounded: 1.9999 seconds is 1999.9 milliseconds and gives 1999, and
// half a millisecond gives no wait at all.
INSTANTIATE_TEST_SUITE_P(Lengths, WaitLength,
                         ::testing::Values(WaitCase{0.0005f, 0}, WaitCase{1.9999f, 1999}, WaitCase{0.f, 0}, WaitCase{2.5f, 2500}));

struct LoopCase {
    const char* name;
    const char* body;
    std::vector<std::string> clicks;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
// The fixture already is a GoogleTest test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second test base.
class PlayerLoops : public Player, public ::testing::WithParamInterface<LoopCase> {};
TEST_P(PlayerLoops, PlayTheirBlockAsOftenAsTheyCount) {
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + GetParam().body));
    EXPECT_EQ(Clicks(), GetParam().clicks);
    EXPECT_FALSE(player->IsReading());
}
// Nested plays L and then three times R, and that twice, which makes eight clicks. A count of 0
// still plays the block once, and the tap after the empty line is not part of the macro.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PlayerLoops,
    ::testing::Values(LoopCase{"Twice", "While 2\nTap 270 960\nEnd\nTap 810 960\n", {"L", "L", "R"}},
                      LoopCase{"ZeroIsOnce", "While 0\nTap 270 960\nEnd\n", {"L"}},
                      LoopCase{"Nested", "While 2\nTap 270 960\nWhile 3\nTap 810 960\nEnd\nEnd\n", {"L", "R", "R", "R", "L", "R", "R", "R"}},
                      LoopCase{"EndsAtTheEmptyLine", "While 1\nTap 270 960\nEnd\n\nTap 810 960\n", {"L"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, AFieldLineFillsTheSelectedFieldWithItsBlanksAndEnd) {
    GameObject* object = GameObject::Create("Name");
    auto* field = object->AddComponent<eng::InputField>();
    Frames(1);
    // A Field line names no target, so the field has to be selected before the macro starts.
    eng::PointerEvents::SetSelected(object);
    // The text holds a keyword, a double blank and an escaped line feed; the tap that follows
    // shows that the "End" did not break the line apart.
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Field hello End  world\\nbye\nTap 810 960\n"));
    EXPECT_EQ(field->text, "hello End  world\nbye");
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"R"}));
}

TEST_F(Player, ASwipeDragsForOneSecondWithoutAClick) {
    // Scaled to the display the swipe runs from about x 67 to 333, so it stays within L. The tap
    // on R has to wait until the finger is lifted after one second.
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Swipe 100 960 500 960\nTap 810 960\n"));
    engine->StepFor(0.9);
    EXPECT_TRUE(player->IsReading());
    EXPECT_EQ(log, (std::vector<std::string>{"L down", "L begin", "L drag"}));
    engine->StepFor(0.3);
    // The release after a drag gives an end and an up but no click, unlike a tap.
    EXPECT_EQ(log, (std::vector<std::string>{"L down", "L begin", "L drag", "L end", "L up", "R down", "R up", "R click"}));
    EXPECT_FALSE(player->IsReading());
}

TEST_F(Player, APinchHoldsTwoFingersAndAStopLiftsThem) {
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Pinch 100 100 50 50 900 900 1000 1000\n"));
    Frames(3);
    EXPECT_EQ(eng::Input::TouchCount(), 2);
    // Stopping in the middle reports the end of reading at once; the two fingers are then gone
    // within the next two frames.
    player->StopReadingFile();
    EXPECT_EQ(readings, (std::vector<bool>{true, false}));
    Frames(2);
    EXPECT_EQ(eng::Input::TouchCount(), 0);
}

// What the pointer did in each frame, as a game's world input polls it.
class PointerFrames : public eng::Component {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        // An idle frame adds an empty string, and a press and release in the same frame would add
        // "downup".
        frames.push_back(std::string(eng::Input::GetPointerDown() ? "down" : "") + (eng::Input::GetPointerUp() ? "up" : ""));
    }
};

// A tap on no element is a finger that goes down in one frame and lifts in the next, also when
// another player (the game's own beside a run's) updates after the one that tapped.
TEST_F(Player, AWorldTapIsDownOneFrameAndUpTheNextWhateverPlayerUpdatesAfterIt) {
    // With both halves off, the tap meets no interface element and is left to the world's input.
    GameObject::Find("L")->SetActive(false);
    GameObject::Find("R")->SetActive(false);
    GameObject::Create("OtherReplay")->AddComponent<ReadReplayInputs>();
    auto* watch = GameObject::Create("Watch")->AddComponent<PointerFrames>();
    // The tap is played inside a frame, after a wait, as in a run.
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "Wait 0.1\nTap 540 960\n"));
    engine->StepFor(0.3);
    std::vector<std::string> pressed;
    // Skips the idle frames before the press but keeps those after it, so that finding "up" at
    // index 1 proves the release came in the very next frame.
    for (const std::string& frame : watch->frames)
        if (!frame.empty() || !pressed.empty()) pressed.push_back(frame);
    ASSERT_GE(pressed.size(), 2u);
    EXPECT_EQ(pressed[0], "down");
    EXPECT_EQ(pressed[1], "up");
    EXPECT_EQ(eng::Input::TouchCount(), 0);
}

struct RefusedCase {
    const char* name;
    const char* macro;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
class PlayerRefuses : public Player, public ::testing::WithParamInterface<RefusedCase> {};
// The unknown keyword comes after a good Tap, and still nothing is touched: the whole macro is
// checked before its first line is played. Reading is not announced either, only a single toast
// appears.
TEST_P(PlayerRefuses, AFaultyMacroWithAToastAndNoTouch) {
    EXPECT_FALSE(player->StartReadingFile(GetParam().macro));
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(player->IsReading());
    EXPECT_TRUE(readings.empty());
    ASSERT_EQ(shown.Toasts().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix and leaves the line number open.
    EXPECT_EQ(shown.Toasts()[0].rfind("The macro can not be played: Line ", 0), 0u) << shown.Toasts()[0];
}
INSTANTIATE_TEST_SUITE_P(Faults, PlayerRefuses,
                         ::testing::Values(RefusedCase{"UnknownKeyword", "Resolution 1080 x 1920 @ 60Hz\nTap 270 960\nJump 1 2\n"},
                                           RefusedCase{"NoResolution", "Tap 270 960\n"},
                                           RefusedCase{"BadNumber", "Resolution 1080 x 1920 @ 60Hz\nTap 270 9x0\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, EndlessNestingIsCutAtTheStepBound) {
    // The loops nest to 10000 * 10000, a hundred million rounds without a wait, which would hold
    // up the calling frame. The macro is valid, so the start succeeds and the step bound ends it.
    ASSERT_TRUE(player->StartReadingFile(std::string(Recorded) + "While 10000\nWhile 10000\nEnd\nEnd\n"));
    EXPECT_FALSE(player->IsReading());
    // The step that goes past the bound is counted too, hence the one extra.
    EXPECT_EQ(player->StepsPlayed(), ReadReplayInputs::MaxSteps + 1);
    EXPECT_TRUE(shown.log->Contains("was stopped"));
}

TEST_F(Player, TheKeptMacroPlaysOrIsEmpty) {
    auto* kept = GameObject::Create("Kept")->AddComponent<bm::SaveReplayInputs>();
    Frames(1);
    // With nothing kept yet the call fails with a toast; once a text is written to the keeping
    // component, the same call plays it.
    EXPECT_FALSE(player->ReadCurrentMacro());
    EXPECT_EQ(shown.Toasts().back(), "Macro is Empty");
    kept->WriteReplayMacroAsString(std::string(Recorded) + "Tap 810 960\n");
    EXPECT_TRUE(player->ReadCurrentMacro());
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"R"}));
}

struct ZoomCase {
    const char* name;
    float size;
    eng::Vector2 p0, d0, p1, d1;
    float expected;
};
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }
class Zoom : public ::testing::TestWithParam<ZoomCase> {};
TEST_P(Zoom, StaysWithinItsBounds) {
    const ZoomCase& c = GetParam();
    EXPECT_FLOAT_EQ(bm::PanZoom::Zoomed(c.size, c.p0, c.d0, c.p1, c.d1, 1, 8), c.expected);
}
// The expected sizes fit a change of 0.01 per pixel of gap between the two points. In Apart the
// gap grows from 100 to 200, so 5 becomes 4; in Together it shrinks from 200 to 100, giving 6.
// FarApart would reach -5 and FarTogether 25, so they end at the bounds 1 and 8.
INSTANTIATE_TEST_SUITE_P(Sizes, Zoom,
                         ::testing::Values(ZoomCase{"Apart", 5, {0, 0}, {0, 0}, {200, 0}, {100, 0}, 4},
                                           ZoomCase{"Together", 5, {0, 0}, {0, 0}, {100, 0}, {-100, 0}, 6},
                                           ZoomCase{"FarApart", 5, {0, 0}, {0, 0}, {2000, 0}, {1000, 0}, 1},
                                           ZoomCase{"FarTogether", 5, {0, 0}, {0, 0}, {10, 0}, {-2000, 0}, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
