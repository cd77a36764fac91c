/*
 * Tests buttons pressed from code: when a press turns into a click, which finger it shows on
 * screen, what it logs if a real finger could not reach the button, and which looks it passes
 * through. Objects are built by hand as small trees under a live engine, since blocking groups,
 * hit order and alpha all depend on parents and siblings. Touches appear with engine steps, while
 * clicks, warnings and looks are there as soon as Press returns. Screen size is static and is
 * reset by the tests that set it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RectTransform.h"

namespace {

// Ways to stop a press, on the button itself or on an object above it; the last one sets a block
// and lifts it again halfway down.
enum class Blocker { None, OwnFlag, Inactive, Disabled, GroupAbove, GroupAboveIgnored };
struct PressCase {
    Blocker blocker;
    bool clicks;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << "blocker " << static_cast<int>(c.blocker); }

class ButtonPress : public ::testing::TestWithParam<PressCase> {
protected:
    eng::Engine engine;
};

TEST_P(ButtonPress, ReachesTheClickOnlyWhenNothingBlocksIt) {
    const PressCase c = GetParam();
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    // The middle object gives the ignoring group a place between the blocked panel and the button.
    eng::GameObject* inner = eng::GameObject::Create("Inner", panel);
    eng::GameObject* go = eng::GameObject::Create("Ok", inner);
    auto* button = go->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    switch (c.blocker) {
        case Blocker::None: break;
        case Blocker::OwnFlag: button->interactable = false; break;
        // Switches off the top of the tree and not the button, so the press has to take its
        // parents into account.
        case Blocker::Inactive: panel->SetActive(false); break;
        case Blocker::Disabled: button->SetEnabled(false); break;
        case Blocker::GroupAbove: panel->AddComponent<eng::CanvasGroup>()->interactable = false; break;
        case Blocker::GroupAboveIgnored:
            panel->AddComponent<eng::CanvasGroup>()->interactable = false;
            // This group stays interactable and cuts off the ones above it, so the panel's block
            // does not reach the button.
            inner->AddComponent<eng::CanvasGroup>()->ignoreParentGroups = true;
            break;
    }
    // Press reports whether it clicked, and the counter confirms that the handler ran exactly once
    // or not at all.
    EXPECT_EQ(button->Press(), c.clicks);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonPress,
                         ::testing::Values(PressCase{Blocker::None, true}, PressCase{Blocker::OwnFlag, false},
                                           PressCase{Blocker::Inactive, false}, PressCase{Blocker::Disabled, false},
                                           PressCase{Blocker::GroupAbove, false},
                                           PressCase{Blocker::GroupAboveIgnored, true}));


// A press in code shows the finger that would have made it, where the button is what a finger hits.
TEST(ButtonPressFinger, ShowsAtAPointWhereTheButtonIsOnTop) {
    eng::Engine engine;
    // The same size as the canvas below, so rectangle units can be read as screen points.
    eng::Screen::SetResolution(1000, 1000);
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1000.f, 1000.f};
    eng::GameObject* ok = eng::GameObject::Create("Ok", canvas);
    auto* rect = ok->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {200.f, 100.f};   // (400, 450) to (600, 550)
    ok->AddComponent<eng::Image>();
    auto* button = ok->AddComponent<eng::Button>();
    // Its label covers the middle third.
    eng::GameObject* label = eng::GameObject::Create("Label", ok);
    // Spans x from 460 to 540, over the button's centre at 500. A finger shown at the centre would
    // hit the label, so a point beside it has to be found.
    label->AddComponent<eng::RectTransform>()->sizeDelta = {80.f, 100.f};
    label->AddComponent<eng::Image>();

    ASSERT_TRUE(button->Press());
    EXPECT_EQ(eng::Input::TouchCount(), 0) << "the finger shows with the next frame";
    engine.Step();
    ASSERT_EQ(eng::Input::TouchCount(), 1);
    const eng::Touch finger = eng::Input::GetTouch(0);
    EXPECT_EQ(finger.fingerId, eng::Input::ShownFingerId);
    EXPECT_EQ(eng::InterfaceScreen::ElementAt(finger.position), ok) << finger.position.x << "," << finger.position.y;
    // The shown finger is there to be seen; it must not read as pointer input, or the press could
    // act a second time.
    EXPECT_FALSE(eng::Input::GetPointerDown());
    engine.Step();
    // The finger lives for two frames here: shown on the first, ended on the second.
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);

    // A label over the whole of its button hands the pointer on: the finger shows where the label is.
    eng::GameObject* covered = eng::GameObject::Create("Covered", canvas);
    // 300 units from the centre, clear of the first button, which reaches just 50 units that way.
    covered->AddComponent<eng::RectTransform>()->anchoredPosition = {0.f, -300.f};
    covered->GetComponent<eng::RectTransform>()->sizeDelta = {100.f, 100.f};
    covered->AddComponent<eng::Image>();
    eng::GameObject* cover = eng::GameObject::Create("Cover", covered);
    // As large as its parent, so no point is left where the button itself is on top.
    cover->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 100.f};
    cover->AddComponent<eng::Image>();
    ASSERT_TRUE(covered->AddComponent<eng::Button>()->Press());
    engine.Step();
    ASSERT_EQ(eng::Input::TouchCount(), 1);
    EXPECT_EQ(eng::InterfaceScreen::ElementAt(eng::Input::GetTouch(0).position), cover);
    // Lets this finger end, so that it is not counted in the check for the bare button.
    engine.Step();

    // Without a rectangle there is no place to show it.
    eng::GameObject::Create("Bare")->AddComponent<eng::Button>()->Press();
    engine.Step();
    engine.Step();
    EXPECT_EQ(eng::Input::TouchCount(), 0);
    // The resolution is static and would otherwise carry over into later tests.
    eng::Screen::ResetForTests();
}

// A press in code on an element that no finger reaches where it stands says so, naming the element
// and why; a press a finger could make, or on an object on no canvas, says nothing.
enum class Stand { Reached, Covered, NoGraphic, NoRectangle, OnNoCanvas };
// The warning is compared as a whole sentence, so changing its wording in the button code means
// changing this table too.
struct StandCase {
    const char* name;
    Stand stand;
    std::string warning;   // empty: none
};
void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }
class CodePressWarning : public ::testing::TestWithParam<StandCase> {};

TEST_P(CodePressWarning, NamesTheElementAFingerMissesAndWhy) {
    eng::Engine engine;
    eng::Screen::SetResolution(1000, 1000);
    auto log = eng::LogCapture::Start();
    const StandCase& c = GetParam();
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1000.f, 1000.f};
    // With a null parent the object stands outside the canvas, which is the case that must stay
    // silent.
    eng::GameObject* ok = eng::GameObject::Create("Ok", c.stand == Stand::OnNoCanvas ? nullptr : canvas);
    if (c.stand != Stand::NoRectangle && c.stand != Stand::OnNoCanvas) ok->AddComponent<eng::RectTransform>();
    // An image is what takes hits, so NoGraphic keeps the rectangle but leaves this out.
    if (c.stand != Stand::NoGraphic && c.stand != Stand::NoRectangle && c.stand != Stand::OnNoCanvas) ok->AddComponent<eng::Image>();
    auto* button = ok->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    if (c.stand == Stand::Covered) {
        eng::GameObject* other = eng::GameObject::Create("Close", canvas);
        // A sibling made after Ok and centred on the same spot, so it lies on top. It has its own
        // button and is no child of Ok, so its hits are not handed on as a label's would be.
        other->AddComponent<eng::RectTransform>()->sizeDelta = {300.f, 300.f};
        other->AddComponent<eng::Image>();
        other->AddComponent<eng::Button>();
    }

    EXPECT_TRUE(button->Press()) << "a press in code still clicks";
    EXPECT_EQ(clicks, 1);
    std::vector<std::string> warnings;
    for (const eng::LogEntry& e : log->Entries())
        if (e.level == eng::LogLevel::Warning) warnings.push_back(e.text);
    // Comparing the full list also fails on a second or unrelated warning, and the empty list
    // demands silence.
    EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    log->Stop();
    eng::Screen::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(
    Stands, CodePressWarning,
    ::testing::Values(StandCase{"Reached", Stand::Reached, ""},
                      StandCase{"Covered", Stand::Covered, "No finger reaches Ok where it stands: Close takes its hits"},
                      StandCase{"NoGraphic", Stand::NoGraphic, "No finger reaches Ok where it stands: nothing there takes its hits"},
                      StandCase{"NoRectangle", Stand::NoRectangle, "No finger reaches Ok where it stands: it has no rectangle"},
                      StandCase{"OnNoCanvas", Stand::OnNoCanvas, ""}),
    [](const ::testing::TestParamInfo<StandCase>& info) { return std::string(info.param.name); });

// The inner object gets 0.5 * 0.5 = 0.25, while the outer one keeps 0.5: alpha passes down to
// children and not up.
TEST(CanvasGroupAlpha, MultipliesDownTheTree) {
    eng::Engine engine;
    eng::GameObject* outer = eng::GameObject::Create("Outer");
    eng::GameObject* inner = eng::GameObject::Create("Inner", outer);
    outer->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectiveAlpha(*inner), 0.25f);
    EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectiveAlpha(*outer), 0.5f);
}

}  // namespace

namespace {

// Records what reaches a button subclass through the pointer events.
class LookRecorder : public eng::Button {
public:
    std::vector<eng::SelectionState> looks;

protected:
    // Does not call the base class, so the looks are recorded in order without being drawn.
    void DoStateTransition(eng::SelectionState next, bool) override { looks.push_back(next); }
};

TEST(ButtonPointer, PressRunsThePointerEventsAndTheLooksInOrder) {
    eng::Engine engine;
    auto* go = eng::GameObject::Create("Ok");
    auto* button = go->AddComponent<LookRecorder>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
    using S = eng::SelectionState;
    // The press goes through Highlighted and Pressed and back to Highlighted, then settles on
    // Selected, because the pressed object stays the selected one.
    EXPECT_EQ(button->looks, (std::vector<S>{S::Highlighted, S::Pressed, S::Highlighted, S::Selected}));
    EXPECT_EQ(eng::PointerEvents::Selected(), go);
}

TEST(ButtonPointer, NotInteractableButtonStaysDisabledAndFiresNoClick) {
    eng::Engine engine;
    auto* go = eng::GameObject::Create("Locked");
    auto* button = go->AddComponent<LookRecorder>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->SetInteractable(false);
    EXPECT_EQ(button->CurrentState(), eng::SelectionState::Disabled);
    // The look stays Disabled, but the object still becomes the selected one, which shows once the
    // button is made interactable again.
    eng::PointerEvents::Down(*go);
    EXPECT_EQ(button->CurrentState(), eng::SelectionState::Disabled);
    eng::PointerEvents::Up(*go);
    // The pointer events are sent by hand here, so the click handler must be held back on this
    // path as well as in Press.
    eng::PointerEvents::Click(*go);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Press());
    button->SetInteractable(true);
    EXPECT_EQ(button->CurrentState(), eng::SelectionState::Selected);   // the last pressed object
}

}  // namespace
