/*
 * Checks the developer overlays: the pointer overlay with its frame rate line, the clock readout
 * with its time offset, and the touch marker with its cross and fade. Text formatting is tested
 * through static functions that need no engine, while behaviour is tested on components that a
 * stepped engine updates. The clock tests share NTimeManager's global offset, which the base
 * fixture sets back to zero before and after each test. The marker fixture builds on the overlay
 * one and adds a small object tree of line, pointer and label.
 */
#include <gtest/gtest.h>

#include <string>

#include "DevtoolsTestSupport.h"
#include "devtools/DebugOverlays.h"
#include "framework/clock/NTimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <vector>

namespace {

using bm::PointerInput;
using bm::TimeDebug;
using eng::TimeSpan;

// The measured rate keeps one decimal even when it is whole (30.0), while the refresh rate is
// printed as an integer.
TEST(PointerOverlayText, NamesResolutionRefreshAndFrameRate) {
    EXPECT_EQ(PointerInput::FpsLine(1080, 2340, 60, 59.8f), "1080 x 2340 @ 60Hz 59.8 FPS");
    EXPECT_EQ(PointerInput::FpsLine(720, 1280, 30, 30.f), "720 x 1280 @ 30Hz 30.0 FPS");
}

TEST(ClockReadout, MarksOnlyAPositiveHoursComponent) {
    const eng::DateTime when(2024, 3, 5, 9, 30, 15);
    // The plus sign depends on the hours component, not on the total. 30 hours is 1 day and 6
    // hours, so 6 gives a plus; 24 hours is 1 day and 0 hours, so there is none; -3 hours brings
    // its own minus. The date is printed as passed in, without the offset being added.
    EXPECT_EQ(TimeDebug::Readout(when, TimeSpan::FromHours(30)), "2024/03/05 09:30:15 (+1.06:00:00)");
    EXPECT_EQ(TimeDebug::Readout(when, TimeSpan::FromHours(24)), "2024/03/05 09:30:15 (1.00:00:00)");
    EXPECT_EQ(TimeDebug::Readout(when, TimeSpan::FromHours(-3)), "2024/03/05 09:30:15 (-03:00:00)");
}

class Overlays : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        DevWorld::TearDown();
    }
    devtest::UiAndLog shown;
};

TEST_F(Overlays, ThePointerOverlayHidesOnItsFirstFrameAndTogglesOnCall) {
    // Before the overlay exists a switch goes nowhere.
    PointerInput::SetActive(true, false);
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Warning, "The pointer overlay is not ready"), 1);

    eng::GameObject* object = eng::GameObject::Create("Pointers");
    eng::GameObject* line = eng::GameObject::Create("Fps");
    auto* text = line->AddComponent<eng::Text>();
    auto* overlay = object->AddComponent<PointerInput>();
    overlay->txtFps = text;
    // After this one frame the component is both the shared instance and hidden, so the toggles
    // below start from a known state.
    Frames(1);
    EXPECT_EQ(PointerInput::Instance(), overlay);
    EXPECT_FALSE(PointerInput::Visible());

    // The call sets a state rather than flipping it; the caller makes the toggle by passing the
    // negated visibility. The second argument ends up in OnlyPointers.
    PointerInput::SetActive(!PointerInput::Visible(), true);
    EXPECT_TRUE(PointerInput::Visible());
    EXPECT_TRUE(overlay->OnlyPointers);
    engine->StepFor(1.0);
    // The stepped engine runs 30 frames a second at the display's 30 Hz; the measurement carries
    // the remainder of each quarter second over, so it reads about 30.
    EXPECT_NEAR(overlay->fps, 30.f, 3.f);
    // The expected line is built from the overlay's own measured rate, so the text can be compared
    // exactly although the rate itself is only known within 3.
    EXPECT_EQ(text->text, PointerInput::FpsLine(eng::Screen::width(), eng::Screen::height(), 30, overlay->fps));
    // rfind with position 0 can match only at the start, which makes this a prefix test that
    // leaves the measured rate out.
    EXPECT_EQ(text->text.rfind(std::to_string(eng::Screen::width()) + " x " + std::to_string(eng::Screen::height()) + " @ 30Hz ", 0), 0u);
    PointerInput::SetActive(!PointerInput::Visible(), false);
    EXPECT_FALSE(PointerInput::Visible());
    eng::Destroy(object);
    Frames(1);
    EXPECT_EQ(PointerInput::Instance(), nullptr);
}

TEST_F(Overlays, TheClockReadoutSetsWholeHoursAndShowsTheOffset) {
    eng::GameObject* object = eng::GameObject::Create("Clock");
    auto* readout = object->AddComponent<TimeDebug>();
    auto* text = eng::GameObject::Create("Text")->AddComponent<eng::Text>();
    auto* hours = eng::GameObject::Create("Hours")->AddComponent<eng::InputField>();
    readout->DateTimeUI = text;
    readout->OverwritenHours = hours;
    // Text that is not a number must leave no offset. The offset was zero beforehand, so this does
    // not tell keeping the old value from setting zero.
    hours->SetTextWithoutNotify("abc");
    readout->OverwriteHours();
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), TimeSpan::Zero());
    hours->SetTextWithoutNotify("30");
    readout->OverwriteHours();
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), TimeSpan::FromHours(30));
    Frames(2);
    // CurrentTime already includes the offset, so the readout shows the shifted time with the
    // offset beside it.
    EXPECT_EQ(text->text, TimeDebug::Readout(bm::NTimeManager::CurrentTime(), TimeSpan::FromHours(30)));
    EXPECT_NE(text->text.find("(+1.06:00:00)"), std::string::npos);
}

// The readout makes its text again only when the second or the offset moves; each fixed step still
// puts it on both labels.
TEST_F(Overlays, TheClockReadoutFollowsTheSecondsTheOffsetAndItsLabels) {
    auto* readout = eng::GameObject::Create("Clock")->AddComponent<TimeDebug>();
    auto* plain = eng::GameObject::Create("Text")->AddComponent<eng::Text>();
    auto* rich = eng::GameObject::Create("Rich")->AddComponent<eng::Text>();
    readout->DateTimeUI = plain;
    readout->DateTime = rich;
    // This local lambda hides the fixture's member of the same name for the rest of the test.
    const auto shown = [] { return TimeDebug::Readout(bm::NTimeManager::CurrentTime(), bm::NTimeManager::OverwrittenTime()); };
    engine->Tick(0.1);
    EXPECT_EQ(plain->text, "2024/03/05 09:30:00 (00:00:00)");
    EXPECT_EQ(rich->text, plain->text);

    plain->SetText("elsewhere");   // within the same second
    engine->Tick(0.1);
    EXPECT_EQ(plain->text, "2024/03/05 09:30:00 (00:00:00)");

    // Only 0.2 s have passed, so the second has not changed and the offset alone must cause the
    // new text.
    bm::NTimeManager::OverwriteCurrentTime(TimeSpan::FromHours(2));
    engine->Tick(0.1);
    EXPECT_EQ(plain->text, "2024/03/05 11:30:00 (+02:00:00)");
    EXPECT_EQ(rich->text, plain->text);

    // Three ticks came before; eight more make 11 x 0.1 = 1.1 s, which moves the clock from
    // 11:30:00 to 11:30:01.
    for (int i = 0; i < 8; ++i) engine->Tick(0.1);   // 1.1 s in
    EXPECT_EQ(plain->text, "2024/03/05 11:30:01 (+02:00:00)");
    EXPECT_EQ(plain->text, shown());
    EXPECT_EQ(rich->text, shown());
}

}  // namespace

namespace {

// A marker on a 1080 x 1920 canvas: half sizes 540 and 960.
class Marker : public Overlays {
protected:
    void SetUp() override {
        Overlays::SetUp();
        eng::GameObject* object = eng::GameObject::Create("Marker");
        // The tree is put together while inactive, so the marker has its line, pointer and label
        // assigned before it is activated.
        object->SetActive(false);
        group = object->AddComponent<eng::CanvasGroup>();
        marker = object->AddComponent<bm::TouchPoint>();
        marker->Line = eng::GameObject::Create("Line", object)->AddComponent<bm::UILineSegments>();
        marker->Pointer = eng::GameObject::Create("Pointer", object);
        marker->Text = eng::GameObject::Create("Coordinates", object)->AddComponent<eng::Text>();
        object->SetActive(true);
        Frames(1);
    }
    eng::CanvasGroup* group = nullptr;
    bm::TouchPoint* marker = nullptr;
};

TEST_F(Marker, CrossesTheWholeCanvasThroughThePointAndNamesItsCoordinates) {
    // The point is moved to a centred origin by subtracting the half sizes: 100.25 - 540 = -439.75
    // and 1900 - 960 = 940. The first two line points span the full width at y 940, the last two
    // the full height at x -439.75.
    marker->SetPoint(540.f, 960.f, {100.25f, 1900.f}, false);
    EXPECT_TRUE(marker->visible);
    const std::vector<eng::Vector2> expected = {{540.f, 940.f}, {-540.f, 940.f}, {-439.75f, 960.f}, {-439.75f, -960.f}};
    ASSERT_EQ(marker->Line->Points.size(), 4u);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(marker->Line->Points[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(marker->Line->Points[i].y, expected[i].y) << i;
    }
    EXPECT_FLOAT_EQ(marker->Pointer->transform().localPosition.x, -439.75f);
    EXPECT_FLOAT_EQ(marker->Pointer->transform().localPosition.y, 940.f);
    EXPECT_EQ(marker->Text->text, "-439.8 X 940");
    // Setting four points costs one redraw, not one for each point.
    EXPECT_EQ(marker->Line->redraws, 1);

    // Only the pointer: no cross and no coordinates.
    marker->SetPoint(540.f, 960.f, {0.f, 0.f}, true);
    EXPECT_FALSE(marker->Line->gameObject()->ActiveSelf());
    EXPECT_FALSE(marker->Text->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(marker->Pointer->transform().localPosition.x, -540.f);

    // The line's object is inactive here, yet the colour must still reach it.
    marker->SetCrossColor(PointerInput::crossColors[7]);
    EXPECT_EQ(marker->Line->color, eng::Color(1, 0, 0));
}

TEST_F(Marker, FadesOutInASixthOfASecondAndComesBackWhenPlacedAgain) {
    marker->SetPoint(540.f, 960.f, {10.f, 10.f}, false);
    marker->Desapair();
    EXPECT_FALSE(marker->visible);
    // At 30 frames a second two frames are about 0.07 s, inside the fade of about 0.17 s, so alpha
    // lies strictly between 1 and 0. The next 0.2 s carry it past the end. The visible flag, in
    // contrast, drops at once.
    Frames(2);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    engine->StepFor(0.2);
    EXPECT_EQ(group->alpha, 0.f);
    marker->Desapair();   // gone already: nothing starts again
    marker->SetPoint(540.f, 960.f, {10.f, 10.f}, false);
    // No frame is stepped after SetPoint, so full alpha has to be restored within the call itself.
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(marker->visible);
}

TEST(MarkerCoordinates, KeepOneDecimalAtMost) {
    // Values are rounded to one decimal and a trailing zero is dropped: -3.04 gives -3 and 7.96
    // gives 8. A value that rounds to zero from below, such as -0.04, loses its minus sign. The
    // third component does not appear.
    EXPECT_EQ(bm::TouchPoint::Coordinates({12.f, -3.04f, 0.f}), "12 X -3");
    EXPECT_EQ(bm::TouchPoint::Coordinates({12.35f, 7.96f, 0.f}), "12.4 X 8");
    EXPECT_EQ(bm::TouchPoint::Coordinates({-0.04f, 0.f, 0.f}), "0 X 0");
}

}  // namespace
