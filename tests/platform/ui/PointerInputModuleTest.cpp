/*
 * Feeds injected pointer events through an input module on a 100 x 80 screen and checks which
 * interface objects hear them and in what order. One fixture has a single listening image and
 * covers taps and drags. The other nests a cover in a button in a panel and checks which ancestor
 * takes the press, release and click. Each injected event is followed by one engine step, and
 * handlers write to a log owned by the fixture. Both fixtures change the global screen size, so
 * both reset it in TearDown.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using eng::GameObject;

// Leaves out the object's name, since its fixture has a single listener.
class Heard : public eng::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(eng::PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(eng::PointerEventData&) override { log->push_back("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { log->push_back("begin"); }
    // The cast to int keeps the entry short: a delta of 16 is written as "drag 16" and not with
    // six decimals.
    void OnDrag(eng::PointerEventData& d) override { log->push_back("drag " + std::to_string(int(d.delta.x))); }
    void OnEndDrag(eng::PointerEventData&) override { log->push_back("end"); }
};

// A canvas over the whole of a 100 x 80 screen.
GameObject* ScreenCanvas() {
    // The resolution is global state and would carry over into later tests, so a fixture that
    // calls this must reset the screen in TearDown.
    eng::Screen::SetResolution(100, 80);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
    return canvas;
}

// A 100 x 80 screen whose left half is an image that hears the pointer.
class PointerInput : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = ScreenCanvas();
        GameObject* half = GameObject::Create("Half", canvas);
        auto* rect = half->AddComponent<eng::RectTransform>();
        rect->sizeDelta = {50.f, 80.f};
        // Shifts the centre 25 to the left, so the image covers x 0..50. A press at x = 20 is on
        // it, one at x = 80 is not.
        rect->anchoredPosition = {-25.f, 0.f};
        half->AddComponent<eng::Image>();
        half->AddComponent<Heard>()->log = &log;
        // The module lives on an object of its own, outside the canvas.
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
    }
    void TearDown() override { eng::Screen::ResetForTests(); }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::vector<std::string> log;
};

TEST_F(PointerInput, ATapOnAnElementPressesReleasesAndClicksIt) {
    eng::Input::InjectPointerDown(20.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerUp(20.f, 40.f);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
    log.clear();
    eng::Input::InjectPointerDown(80.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerUp(80.f, 40.f);
    engine.Step();
    EXPECT_TRUE(log.empty()) << "a press beside every element is the world's";
}

TEST_F(PointerInput, AMoveBeyondTheThresholdDragsAndIsNoClick) {
    eng::Input::InjectPointerDown(10.f, 40.f);
    engine.Step();
    // A move of 4 stays within the drag threshold and logs nothing.
    eng::Input::InjectPointerMove(14.f, 40.f);
    engine.Step();
    // Now 20 from the press, the pointer starts the drag. The first drag event reports 16, the
    // movement since the last position (30 - 14), and not the 20 since the press.
    eng::Input::InjectPointerMove(30.f, 40.f);
    engine.Step();
    // The release is still over the image, yet no click follows, because a drag has begun. The
    // drag ends before the up is sent.
    eng::Input::InjectPointerUp(30.f, 40.f);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 16", "end", "up"}));
}

// Writes each event it hears with its object's name.
class Named : public eng::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(eng::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(eng::PointerEventData& d) override { Note("click", d); }
    // Drag and end-drag events are not overridden here, so a drag shows up in this log as "begin"
    // alone.
    void OnBeginDrag(eng::PointerEventData& d) override { Note("begin", d); }

private:
    void Note(const std::string& what, const eng::PointerEventData& d) {
        log->push_back(gameObject()->name + " " + what);
        // The event names the object that took the press and the one the press hit.
        EXPECT_EQ(d.pointerPress, gameObject());
        // The object that was hit may be a child of this one, as with the cover on the button, so
        // only its presence is checked.
        ASSERT_NE(d.rawPointerPress, nullptr);
    }
};

// What lies over the button's middle: a label or an image without a handler of its own, or a label
// that has one.
enum class Cover { Label, Image, LabelThatHears };
struct BubbleCase {
    const char* name;
    Cover cover;
    // When false, the panel's handler is switched off too, so that nobody in the chain hears the
    // pointer.
    bool buttonHears;
    eng::Vector2 release;   // the press is always on the cover
    std::vector<std::string> heard;
};
// googletest calls this to show the case by its name in failure messages.
void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.name; }

// A 60 x 60 button image in the middle of a 100 x 80 screen, with a 20 x 20 cover over its middle
// (40..60 across, 30..50 up), under a panel that hears the pointer too.
class PointerBubble : public ::testing::TestWithParam<BubbleCase> {
protected:
    void SetUp() override {
        GameObject* canvas = ScreenCanvas();
        panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
        // The panel has no image, so the presses in these tests reach its handler by climbing from
        // the cover.
        panel->AddComponent<Named>()->log = &log;
        button = GameObject::Create("Button", panel);
        // Covers x 20..80 and y 10..70. So (65, 40) is on the button beside the cover, while (58,
        // 75) is above the button, over the panel alone.
        button->AddComponent<eng::RectTransform>()->sizeDelta = {60.f, 60.f};
        button->AddComponent<eng::Image>();
        cover = GameObject::Create("Cover", button);
        cover->AddComponent<eng::RectTransform>()->sizeDelta = {20.f, 20.f};
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
    }
    void TearDown() override { eng::Screen::ResetForTests(); }
    // Takes two points so that a case can release somewhere other than where it pressed. The step
    // in between makes them two separate frames.
    void Tap(eng::Vector2 down, eng::Vector2 up) {
        eng::Input::InjectPointerDown(down.x, down.y);
        engine.Step();
        eng::Input::InjectPointerUp(up.x, up.y);
        engine.Step();
    }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::vector<std::string> log;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    GameObject* cover = nullptr;
};

TEST_P(PointerBubble, ThePressAndClickGoToTheNearestObjectUpFromTheHitThatHearsThem) {
    const BubbleCase& c = GetParam();
    if (c.cover == Cover::Image) cover->AddComponent<eng::Image>();
    else cover->AddComponent<eng::Text>()->text = "Go";
    if (c.cover == Cover::LabelThatHears) cover->AddComponent<Named>()->log = &log;
    // Without a handler on the button the press would climb on to the panel, so the case in which
    // nothing hears must silence the panel as well.
    if (c.buttonHears) button->AddComponent<Named>()->log = &log;
    else panel->GetComponent<Named>()->SetEnabled(false);
    // Close to the cover's right edge at x = 60. The release at (65, 40) is therefore on another
    // element but only 7 away, which is still a tap, while (58, 75) is 35 away and becomes a drag.
    const eng::Vector2 onCover{58.f, 40.f};
    // Stops the case unless the press really lands on the cover; otherwise a press straight on the
    // button would pass without any climbing.
    ASSERT_EQ(eng::InterfaceScreen::ElementAt(onCover), cover);
    Tap(onCover, c.release);
    EXPECT_EQ(log, c.heard);
}

// A click needs the press and the release to lead to the same handler. From the silent label and
// from the button's own image the climb ends at Button, so that case clicks. From the hearing
// label it ends at Cover and from the button's image at Button, so only down and up are heard,
// both by Cover. The case names become part of the test names, so they must be unique and plain
// letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerBubble,
    ::testing::Values(BubbleCase{"LabelOverButton", Cover::Label, true, {58.f, 40.f}, {"Button down", "Button up", "Button click"}},
                      BubbleCase{"ImageWithoutHandlerOverButton", Cover::Image, true, {58.f, 40.f}, {"Button down", "Button up", "Button click"}},
                      BubbleCase{"HandlerOnTheHitItself", Cover::LabelThatHears, true, {58.f, 40.f}, {"Cover down", "Cover up", "Cover click"}},
                      BubbleCase{"NothingUpTheChainHears", Cover::Label, false, {58.f, 40.f}, {}},
                      BubbleCase{"PressOnLabelReleaseOnButtonImage", Cover::Label, true, {65.f, 40.f}, {"Button down", "Button up", "Button click"}},
                      BubbleCase{"DragOffTheButtonGoesToItAndIsNoClick", Cover::Label, true, {58.f, 75.f}, {"Button down", "Button begin", "Button up"}},
                      BubbleCase{"PressOnHearingLabelReleaseOnButton", Cover::LabelThatHears, true, {65.f, 40.f}, {"Cover down", "Cover up"}}),
    [](const ::testing::TestParamInfo<BubbleCase>& info) { return std::string(info.param.name); });

TEST_F(PointerBubble, ATapOnAButtonsLabelClicksTheButtonOnce) {
    cover->AddComponent<eng::Text>()->text = "Go";
    // The button component hears the pointer itself, so no Named is needed on the object.
    auto* pressable = button->AddComponent<eng::Button>();
    int clicks = 0;
    pressable->onClick.Add([&] { ++clicks; });
    Tap({50.f, 40.f}, {50.f, 40.f});
    EXPECT_EQ(clicks, 1);
    // The tap also makes the button the selected object, not the label that was hit.
    EXPECT_EQ(eng::PointerEvents::Selected(), button);
    EXPECT_TRUE(log.empty()) << "the button keeps the tap from the panel";
}

TEST_F(PointerBubble, AButtonThatTakesNoInputStillKeepsTheTapFromWhatIsAboveIt) {
    cover->AddComponent<eng::Text>()->text = "Go";
    auto* pressable = button->AddComponent<eng::Button>();
    // The component stays enabled, so it still takes the press and stops the climb; only onClick
    // is withheld.
    pressable->interactable = false;
    int clicks = 0;
    pressable->onClick.Add([&] { ++clicks; });
    Tap({50.f, 40.f}, {50.f, 40.f});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    // A switched-off button component hears nothing, so the tap goes on to the panel.
    pressable->SetEnabled(false);
    Tap({50.f, 40.f}, {50.f, 40.f});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel down", "Panel up", "Panel click"}));
}

}  // namespace
