/*
 * Drives the widgets of the interface kit through an engine that the tests step by hand, so that
 * time passes only when a test asks for frames. Most tests create one component, attach listeners
 * that count or record, call it, and then compare what was recorded. Displays are built inactive,
 * configured and then activated, and their slide and fade are read from the rectangle and the
 * canvas group after a known number of frames. The launch formula is plain arithmetic and runs
 * without an engine.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnControls.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A stepped engine of 0.05 s frames.
class InterfaceKit : public ::testing::Test {
protected:
    // The press cue belongs to the class, not to one button, so a lambda left in place would keep
    // a reference to a local of a finished test and run in the next one.
    void TearDown() override { bm::QuarnButton::SetPressCue(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.05);
    }
    // A display on its own panel, hidden or shown by its first frame.
    template <class D = bm::QuarnDisplay>
    D* MakeDisplay(bm::QuarnDisplay::Direction direction, bool visibleOnStart) {
        eng::GameObject* panel = eng::GameObject::Create("Panel");
        // The panel stays inactive until the direction and the start flag are set, so that the
        // display wakes up with them already in place.
        panel->SetActive(false);
        panel->AddComponent<eng::RectTransform>()->anchoredPosition = {0.f, 0.f};
        panel->AddComponent<eng::CanvasGroup>();
        D* display = panel->AddComponent<D>();
        display->showDirection = direction;
        display->isVisibleOnStart = visibleOnStart;
        panel->SetActive(true);
        Frames(1);
        return display;
    }
    eng::Vector2 At(bm::QuarnDisplay* d) const { return d->rectTransform->anchoredPosition; }

    eng::Engine engine;
};

struct BadgeCase {
    int value;
    const char* text;
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.value; }
class BadgeText : public ::testing::TestWithParam<BadgeCase> {};
TEST_P(BadgeText, ShowsTheNumberWithAPlusFromAHundred) {
    EXPECT_EQ(bm::QuarnButton::BadgeText(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, BadgeText,
                         ::testing::Values(BadgeCase{99, "99"}, BadgeCase{100, "100+"}, BadgeCase{250, "250+"},
                                           BadgeCase{0, "0"}));

TEST_F(InterfaceKit, BadgesRaiseTheirEventsAndSkipIndexesOutsideTheArrays) {
    auto* button = eng::GameObject::Create("B")->AddComponent<bm::QuarnButton>();
    std::vector<std::string> seen;
    button->onBadgeChanged.Add([&](std::string t) { seen.push_back("main " + t); });
    // One custom event exists, at index 0; indexes 3 and 5 used below lie outside and must leave
    // no trace in the record.
    button->onCustomBadgesChanged.resize(1);
    button->onCustomBadgesChanged[0].Add([&](std::string t) { seen.push_back("custom " + t); });
    button->ChangeBadgeValue(100);
    button->ChangeCustomBadgeValue(0, 7);
    button->ChangeCustomBadgeValue(3, 7);
    button->EnableCustomBadge(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"main 100+", "custom 7"}));
}

TEST_F(InterfaceKit, LockingTwiceChangesTheInteractableFlagOnce) {
    auto* button = eng::GameObject::Create("B")->AddComponent<bm::QuarnButton>();
    int disabled = 0;
    button->onDisabled.Add([&] { ++disabled; });
    button->Lock(true);
    // The second lock finds the button locked already, so the disabled event must not be raised
    // again.
    button->Lock(true);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(button->interactable);
    button->Lock(false);
    EXPECT_TRUE(button->interactable);
}

TEST_F(InterfaceKit, PressCuePlaysOnEveryPressEvenOnALockedButton) {
    int cues = 0;
    bm::QuarnButton::SetPressCue([&] { ++cues; });
    auto* button = eng::GameObject::Create("B")->AddComponent<bm::QuarnButton>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->Press();
    button->Lock(true);
    button->Press();
    // The cue sounds before or apart from the lock check: two presses give two cues, while the
    // locked one adds no click.
    EXPECT_EQ(cues, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceKit, SelectorWrapsBothWaysAndSetValueRaisesNothing) {
    auto* select = eng::GameObject::Create("S")->AddComponent<bm::QuarnSelect>();
    select->label = select->gameObject()->AddComponent<eng::Text>();
    select->options = {"en", "es", "fr"};
    std::vector<int> changes;
    select->onChange.Add([&](int i) { changes.push_back(i); });
    // Setting a value moves the index and the label, but leaves change listeners alone; Next and
    // Previous do report.
    select->SetValue(2);
    EXPECT_EQ(select->label->text, "fr");
    EXPECT_TRUE(changes.empty());
    // With three options, stepping on from index 2 lands on 0, and stepping back from 0 lands on
    // 2.
    select->Next();
    EXPECT_EQ(select->index, 0);
    select->Previous();
    EXPECT_EQ(select->index, 2);
    EXPECT_EQ(changes, (std::vector<int>{0, 2}));
    EXPECT_EQ(select->label->text, "fr");
    select->options.clear();
    // An empty list gives nothing to wrap around, so the step must end without an event.
    select->Next();
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(InterfaceKit, DisplayHidesTowardTheOppositeSideAndShowsBack) {
    auto* display = MakeDisplay(bm::QuarnDisplay::Direction::Right, true);
    EXPECT_EQ(display->state, bm::QuarnDisplay::State::Visible);
    display->Hide();
    EXPECT_FALSE(display->canvasGroup->interactable);
    Frames(7);   // 0.35 s
    // A display that shows toward the right hides to the left: its x goes from 0 to -100 while
    // alpha falls to 0.
    EXPECT_NEAR(At(display).x, -100.f, 1e-3f);
    EXPECT_NEAR(display->canvasGroup->alpha, 0.f, 1e-3f);
    display->Hide();   // already hidden: nothing
    display->Show();
    Frames(7);
    EXPECT_NEAR(At(display).x, 0.f, 1e-3f);
    EXPECT_NEAR(display->canvasGroup->alpha, 1.f, 1e-3f);
}

TEST_F(InterfaceKit, SnackbarShowsHoldsThenHidesAndClosesOnTime) {
    auto* bar = MakeDisplay<bm::QuarnSnackbar>(bm::QuarnDisplay::Direction::Down, false);
    int closes = 0;
    bar->onClose = [&] { ++closes; };
    bar->Show();
    Frames(7);   // 0.35 s: fully shown
    EXPECT_NEAR(bar->canvasGroup->alpha, 1.f, 1e-3f);
    Frames(49);   // 2.45 s of the 2.5 s hold
    EXPECT_EQ(bar->state, bm::QuarnDisplay::State::Visible);
    // These frames bring the total to 0.35 + 2.45 + 0.10 = 2.9 s. The state is Hidden by then, but
    // the close callback has not run; it has run by 3.3 s, so the two must not be taken for the
    // same moment.
    Frames(2);
    EXPECT_EQ(bar->state, bm::QuarnDisplay::State::Hidden);
    EXPECT_EQ(closes, 0);
    Frames(8);
    EXPECT_EQ(closes, 1);

    bar->Show();
    Frames(20);
    // Twenty frames are 1 s, well inside the hold. The 5 s that follow outlast a full show, so a
    // hold timer that was still running would raise a second close here.
    bar->Hide();   // hiding in between raises no close
    Frames(100);
    EXPECT_EQ(closes, 1);
}

TEST_F(InterfaceKit, LeavingTheDisabledLookDoesNotAnimate) {
    auto* controller = eng::GameObject::Create("C")->AddComponent<bm::QuarnButtonGroupAnimationController>();
    controller->container = eng::GameObject::Create("Container");
    // One step takes the scale to 2 in 0.1 s, so five frames (0.25 s) are enough to tell whether
    // it was played.
    controller->normalAnimationScaleOptions.sequence = {{0.1f, {2.f, 2.f, 2.f}, eng::Ease::Linear}};
    controller->OnDisabled();
    // Coming from the disabled look, the state changes to Normal but the sequence is not played
    // and the scale stays 1. Coming from the pressed look below, the same call plays it and ends
    // at 2.
    controller->OnNormal();
    EXPECT_EQ(controller->currentState, bm::QuarnButtonGroupAnimationController::State::Normal);
    Frames(5);
    EXPECT_FLOAT_EQ(controller->container->transform().localScale.x, 1.f);
    controller->OnPressed();
    controller->OnNormal();
    Frames(5);
    EXPECT_FLOAT_EQ(controller->container->transform().localScale.x, 2.f);
}

TEST(KinematicEquations, LaunchPeaksAndLandsOnTheTarget) {
    // The peak is 2 high, so the upward speed is sqrt(2 × 9.81 × 2) = 6.264. Rising takes 6.264 /
    // 9.81 = 0.639 s and falling as long, 1.277 s together, and covering 4 in that time needs 4 /
    // 1.277 = 3.132 sideways.
    const auto launch = bm::KinematicEquations::CalculateLaunchData(2.f, -9.81f, {0, 0, 0}, {4, 0, 0});
    EXPECT_NEAR(launch.timeToTarget, 1.277f, 1e-3f);
    EXPECT_NEAR(launch.initialVelocity.x, 3.132f, 1e-3f);
    EXPECT_NEAR(launch.initialVelocity.y, 6.264f, 1e-3f);
    // Feeding the result back in closes the loop: after the whole flight the displacement must
    // equal the target, with the height back at 0.
    const auto landing = bm::KinematicEquations::CalculateDisplacementAtTime(launch.initialVelocity, launch.timeToTarget,
                                                                             {0.f, -9.81f, 0.f});
    EXPECT_NEAR(landing.x, 4.f, 1e-3f);
    EXPECT_NEAR(landing.y, 0.f, 1e-3f);
}

}  // namespace
