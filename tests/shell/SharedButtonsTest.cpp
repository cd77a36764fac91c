/*
 * Checks the shell's animated widgets frame by frame: buttons, selectable options, the transition
 * curtain, the global canvas and the pager dots. The button tests build their object in code
 * through MakeButton, from a JSON template, or with AddTuftButton, then send presses and read back
 * positions, scales and tap counts. Movement is sampled by stepping the engine for a set time, so
 * expected values depend on both the durations and the frame length. Some effects must show at
 * once, without a step, and those are checked right after the call.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "shell/widgets/TuftButton.h"
#include "tests/shell/SpineTestSupport.h"

namespace {

// A button with a container and a body, made inactive so its designer values are set before
// its creation step, then switched on. 0.05 s frames.
class SharedButtons : public bm::test::SpineWorld {
protected:
    // Builds the button, or a type derived from it, with a container below it and a body below the
    // container. The body starts at (10, 10) so that a press has to move it relative to its own
    // place, not set a fixed position. The tap handler captures the fixture, so the button must
    // not be pressed once the fixture is gone.
    template <class B = bm::TuftButton>
    B* MakeButton(bool startHidden = false, eng::Vector2 hidePosition = {0.f, -200.f}) {
        eng::GameObject* object = eng::GameObject::Create("Button");
        object->SetActive(false);
        object->AddComponent<eng::RectTransform>();
        auto* button = object->AddComponent<B>();
        button->containerRectTransform = eng::GameObject::Create("Container", object)->template AddComponent<eng::RectTransform>();
        button->bodyRectTransform = eng::GameObject::Create("Body", button->containerRectTransform->gameObject())
                                        ->template AddComponent<eng::RectTransform>();
        button->bodyRectTransform->anchoredPosition = {10.f, 10.f};
        button->startHidden = startHidden;
        button->hidePosition = hidePosition;
        object->SetActive(true);
        button->onTap.Add([this] { ++taps; });
        return button;
    }
    eng::Vector2 Container(bm::TuftButton* b) const { return b->containerRectTransform->anchoredPosition; }
    int taps = 0;
};

TEST_F(SharedButtons, HiddenButtonFiresNothingAndFiresAtOnceAfterShow) {
    bm::TuftButton* button = MakeButton(true);
    // No frame has run yet: a button that starts hidden is put at its hide position as soon as its
    // object is switched on.
    EXPECT_EQ(Container(button), eng::Vector2(0.f, -200.f));
    button->Press();
    EXPECT_EQ(taps, 0);
    button->Show();
    button->Press();   // before the slide has ended
    EXPECT_EQ(taps, 1);
}

TEST_F(SharedButtons, ShowOvershootsThenSettlesAndHideWindsUpThenDrops) {
    bm::TuftButton* button = MakeButton(true);
    button->Show();
    // Five frames of 0.05 s reach the middle of the slide, where the container stands 20 units
    // above its resting place. The second 0.25 s brings it back down to 0.
    engine->StepFor(0.25);
    EXPECT_NEAR(Container(button).y, 20.f, 1e-3f);
    engine->StepFor(0.25);
    EXPECT_NEAR(Container(button).y, 0.f, 1e-3f);
    button->Hide();
    // Hide turns the button off at the call itself, so a tap during the slide out cannot fire.
    EXPECT_FALSE(button->interactable);
    // Hiding uses the same two halves in reverse order: up from 0 to 20 first, then down to the
    // hide position at -200.
    engine->StepFor(0.25);
    EXPECT_NEAR(Container(button).y, 20.f, 1e-3f);
    engine->StepFor(0.25);
    EXPECT_NEAR(Container(button).y, -200.f, 1e-3f);
    // A second hide while hidden does nothing.
    button->Hide();
    engine->StepFor(0.5);
    EXPECT_NEAR(Container(button).y, -200.f, 1e-3f);
}

TEST_F(SharedButtons, ShowOnAShownButtonLeavesTheInteractableFlag) {
    bm::TuftButton* button = MakeButton(false);
    button->ToggleIsInteractable(false);
    // Show makes a hidden button pressable, but here there is nothing to show. It must not undo an
    // interactable flag that a caller turned off on purpose.
    button->Show();
    EXPECT_FALSE(button->interactable);
}

TEST_F(SharedButtons, HidePositionAtTheShownPlaceMovesNothing) {
    bm::TuftButton* button = MakeButton(false, {0.f, 0.f});
    // Hide place and shown place are the same point. After 0.6 s, longer than the 0.5 s slides
    // above, the container must be at exactly zero, hence the exact comparison.
    button->Hide();
    engine->StepFor(0.6);
    EXPECT_EQ(Container(button), eng::Vector2(0.f, 0.f));
}

TEST_F(SharedButtons, PressSquashesAndSinksAndReleaseRestores) {
    bm::TuftButton* button = MakeButton();
    eng::PointerEvents::Down(*button->gameObject());
    // The body jumps by (2, -4) from (10, 10) within the pointer event, before any frame; only the
    // squash of the container takes time.
    EXPECT_EQ(button->bodyRectTransform->anchoredPosition, eng::Vector2(12.f, 6.f));
    // One frame is enough for the full squash, 1.1 wide and 1.05 high. The way back takes two, so
    // after the first frame the scale is still above 1.
    engine->StepFor(0.05);
    const eng::Vector3 squashed = button->containerRectTransform->transform().localScale;
    EXPECT_NEAR(squashed.x, 1.1f, 1e-4f);
    EXPECT_NEAR(squashed.y, 1.05f, 1e-4f);
    eng::PointerEvents::Up(*button->gameObject());
    EXPECT_EQ(button->bodyRectTransform->anchoredPosition, eng::Vector2(10.f, 10.f));
    engine->StepFor(0.05);
    EXPECT_GT(button->containerRectTransform->transform().localScale.x, 1.f);   // halfway back
    engine->StepFor(0.05);
    EXPECT_NEAR(button->containerRectTransform->transform().localScale.x, 1.f, 1e-4f);
}

TEST_F(SharedButtons, SelectedOptionIgnoresTapsAndUnselectGivesTheUnselectedLook) {
    auto* option = MakeButton<bm::TuftButtonOption>();
    // The image is assigned after the object was switched on, so the colours have to be applied to
    // it later, by the press and by Unselect.
    option->bodyImage = option->gameObject()->AddComponent<eng::Image>();
    option->selectedBodyColor = eng::Color(1.f, 0.f, 0.f);
    option->unselectedBodyColor = eng::Color(0.f, 0.f, 1.f);
    int offs = 0;
    option->onSelectionOff.Add([&] { ++offs; });
    option->Press();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(option->IsSelected());
    // The option is already selected, so this press must not reach onTap and the count stays at 1.
    option->Press();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(option->bodyImage->color, eng::Color(1.f, 0.f, 0.f));
    option->Unselect();
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(option->bodyImage->color, eng::Color(0.f, 0.f, 1.f));
}

TEST_F(SharedButtons, CurtainHidesAboveItsVisiblePlaceAndSlidesOnItsDurations) {
    MakeGlobals();
    // Waits until the first scene is on the stack and navigation is idle, so that later curtain
    // movement comes from the calls in this test alone.
    ASSERT_TRUE(engine->StepUntil([this] { return navigation->scenesStack.size() == 1 && !navigation->busy; }, 300));
    engine->StepFor(0.6);   // the room's opening sent the curtain up
    auto* rect = curtain->GetComponent<eng::RectTransform>();
    // MakeGlobals gives the curtain a height of 1000, so a resting place at 1200 keeps it beyond
    // its own height above the visible place at 0.
    EXPECT_EQ(curtain->HiddenPlace(), eng::Vector2(0.f, 1200.f));
    EXPECT_EQ(rect->anchoredPosition, curtain->HiddenPlace());   // its first frame put it there
    curtain->Show();
    EXPECT_TRUE(curtain->IsShowing());
    // MakeGlobals sets both durations to 0.5 s. Halfway through, the curtain must still be above
    // 0, which rules out a jump straight to the end.
    engine->StepFor(0.25);
    EXPECT_GT(rect->anchoredPosition.y, 0.f);
    engine->StepFor(0.25);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.f, 1e-3f);
    curtain->Hide();
    EXPECT_FALSE(curtain->IsShowing());
    engine->StepFor(0.5);
    EXPECT_NEAR(rect->anchoredPosition.y, 1200.f, 1e-3f);
}

}  // namespace

#include "framework/ui/QuarnDisplay.h"
#include "shell/global/GlobalCanvasManager.h"

namespace {

TEST(GlobalCanvas, GivesItsFourPanelsTheSharedDurationsOnItsFirstFrame) {
    eng::Engine engine;
    auto* holder = eng::GameObject::Create("GlobalCanvas");
    auto* canvas = holder->AddComponent<bm::GlobalCanvasManager>();
    bm::QuarnDisplay* panels[4];
    for (auto*& panel : panels) {
        panel = eng::GameObject::Create("Panel", holder)->AddComponent<bm::QuarnDisplay>();
        // Starts from 1 s, so the 0.35 s found after the step can only have come from the canvas
        // manager.
        panel->showDuration = panel->hideDuration = 1.f;
    }
    // The panels are assigned before the first step because that is the frame in which the manager
    // hands out the durations.
    canvas->navigationDisplay = panels[0];
    canvas->dailyTasksDisplay = panels[1];
    canvas->hUDDisplay = panels[2];
    canvas->currencyDisplay = panels[3];
    engine.Step();
    for (auto* panel : panels) {
        EXPECT_FLOAT_EQ(panel->showDuration, 0.35f);
        EXPECT_FLOAT_EQ(panel->hideDuration, 0.35f);
    }
}

}  // namespace

#include "platform/engine/Template.h"
#include "platform/ui/UiTemplateTypes.h"

namespace {

class Pager : public ::testing::Test {
protected:
    // Registers the component types first, because the dot template names its components by text.
    // The template gives the TuftDot no settings, yet the test expects dotImage to be filled, so
    // the link to the Image does not come from the template.
    void SetUp() override {
        eng::RegisterUiTemplateTypes();
        bm::RegisterWidgetTemplateTypes();
        auto dot = std::make_shared<eng::Template>();
        dot->root.name = "Dot";
        dot->root.components = {{"Image", true, eng::Json::object()}, {"TuftDot", true, eng::Json::object()}};
        pager = eng::GameObject::Create("Pager")->AddComponent<bm::TuftPager>();
        pager->dotTemplate = dot;
    }
    eng::Engine engine;
    bm::TuftPager* pager = nullptr;
};

TEST_F(Pager, MakesOneDotPerPageSelectsTheFirstAndRemovesOldDotsOnePerFrame) {
    pager->RefreshPagerDots(3);
    ASSERT_EQ(pager->instanciatedDots.size(), 3u);
    ASSERT_NE(pager->instanciatedDots[0], nullptr);
    ASSERT_NE(pager->instanciatedDots[0]->dotImage, nullptr);
    pager->instanciatedDots[0]->selectedColor = eng::Color(1.f, 0.f, 0.f);
    // The colour was changed after the dots were made, so the first dot is selected again to paint
    // it.
    pager->SelectDot(0);
    EXPECT_EQ(pager->instanciatedDots[0]->dotImage->color, eng::Color(1.f, 0.f, 0.f));
    // The list is empty at once, while the dot objects leave over the following frames. Five steps
    // are more than the three dots need.
    pager->RefreshPagerDots(0);
    EXPECT_TRUE(pager->instanciatedDots.empty());
    for (int i = 0; i < 5; ++i) engine.Step();
    EXPECT_EQ(pager->gameObject()->ChildCount(), 0);
}

}  // namespace

#include "platform/ui/Text.h"

namespace {

// References are paths from the button's own object, such as Container/Body. The values differ
// from those of a button built in code, for example a body offset of (1, -2) against (2, -4), so a
// setting that was not read would be noticed.
constexpr const char* kDesignedButton = R"({"name": "Buy", "components": [{"type": "RectTransform"},
  {"type": "TuftButton", "interactable": false, "containerRectTransform": "Container",
   "bodyRectTransform": "Container/Body", "newBadge": "Container/Badge", "newBadgeText": "Container/Badge/Count",
   "buttonPressedBodyOffset": [1, -2], "buttonSquashValues": [1.2, 1.1, 1], "startHidden": true,
   "showDuration": 0.4, "showInertiaDistance": 10, "hidePosition": [0, -300], "hideDuration": 0.6}],
 "children": [{"name": "Container", "components": [{"type": "RectTransform"}], "children": [
   {"name": "Body", "components": [{"type": "RectTransform"}]},
   {"name": "Badge", "components": [{"type": "RectTransform"}],
    "children": [{"name": "Count", "components": [{"type": "Text"}]}]}]}]})";

class ButtonTemplates : public bm::test::SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        eng::RegisterUiTemplateTypes();
        bm::RegisterWidgetTemplateTypes();
    }
};

TEST_F(ButtonTemplates, ATemplateSetsEveryDesignerValueOfTheAnimatedButton) {
    const eng::Template asset = eng::Json::parse(kDesignedButton).get<eng::Template>();
    eng::GameObject* copy = eng::Instantiate(asset);
    auto* button = copy->GetComponent<bm::TuftButton>();
    ASSERT_NE(button, nullptr);
    eng::GameObject* container = copy->GetChild(0);
    EXPECT_EQ(button->containerRectTransform, container->GetComponent<eng::RectTransform>());
    EXPECT_EQ(button->bodyRectTransform, container->GetChild(0)->GetComponent<eng::RectTransform>());
    EXPECT_EQ(button->newBadge, container->GetChild(1));
    EXPECT_EQ(button->newBadgeText, container->GetChild(1)->GetChild(0)->GetComponent<eng::Text>());
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->buttonPressedBodyOffset, eng::Vector2(1.f, -2.f));
    EXPECT_FLOAT_EQ(button->buttonSquashValues.x, 1.2f);
    EXPECT_FLOAT_EQ(button->buttonSquashValues.y, 1.1f);
    EXPECT_FLOAT_EQ(button->showDuration, 0.4f);
    EXPECT_FLOAT_EQ(button->showInertiaDistance, 10.f);
    EXPECT_FLOAT_EQ(button->hideDuration, 0.6f);
    // No frame has run since Instantiate, so startHidden and hidePosition must already have been
    // set when the button's creation step used them.
    EXPECT_TRUE(button->IsHidden()) << "it started hidden, as its template says";
    EXPECT_EQ(button->containerRectTransform->anchoredPosition, eng::Vector2(0.f, -300.f));
    button->NewBadgeCounter(4);
    EXPECT_EQ(button->newBadgeText->text, "4");
}

TEST_F(ButtonTemplates, AButtonBuiltInCodeHasAContainerThatSquashesAndABodyThatSinks) {
    bm::TuftButton* button = bm::AddTuftButton(*eng::GameObject::Create("Back"));
    ASSERT_NE(button->containerRectTransform, nullptr);
    ASSERT_NE(button->bodyRectTransform, nullptr);
    EXPECT_EQ(button->bodyRectTransform->gameObject()->Parent(), button->containerRectTransform->gameObject());
    eng::PointerEvents::Down(*button->gameObject());
    // This body starts at zero, so the press offset can be read directly as its position.
    EXPECT_EQ(button->bodyRectTransform->anchoredPosition, eng::Vector2(2.f, -4.f));
    engine->StepFor(0.05);
    EXPECT_NEAR(button->containerRectTransform->transform().localScale.x, 1.1f, 1e-4f);
    eng::PointerEvents::Up(*button->gameObject());
    EXPECT_EQ(button->bodyRectTransform->anchoredPosition, eng::Vector2(0.f, 0.f));
}

}  // namespace
