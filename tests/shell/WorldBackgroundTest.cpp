/*
 * Checks the world's scrolling background, the drag rotation of an object and a few small scene
 * components by stepping an engine by hand and reading their public fields. The background tests
 * switch between two pattern records and follow the cross-fade; the rotator tests feed a scripted
 * pointer one frame at a time. Both fixtures use steps of 0.05 seconds, so durations and
 * tolerances in the assertions are to be read in multiples of that step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/tween/Tween.h"
#include "shell/world/WorldBackgroundController.h"
#include "shell/world/WorldComponents.h"

namespace bm {
namespace {

// Builds a record whose red channel is shared by all three colours, so that one number tells which
// record an image shows. The pattern's alpha is 0.8 rather than 1, which lets the fade tests tell
// the record's own alpha from full opacity.
std::shared_ptr<const BackgroundPattern> Look(float r, const char* texture, float width = 1.f) {
    auto look = std::make_shared<BackgroundPattern>();
    look->uvRectSpeed = {0.1f, 0.f};
    look->width = width;
    look->patternColor = {r, 0.5f, 0.5f, 0.8f};
    look->gradientColor = {r, 0.2f, 0.2f, 1.f};
    look->backgroundColor = {r, 0.f, 0.f, 1.f};
    look->texture = texture;
    return look;
}

class WorldBackground : public ::testing::Test {
protected:
    void SetUp() override {
        // 1000 by 2000 gives an aspect ratio of 0.5, the factor by which the expected pattern
        // widths are scaled.
        eng::Screen::SetResolution(1000, 2000);
        eng::GameObject* root = eng::GameObject::Create("World");
        const auto layer = [root](const char* n) { return eng::GameObject::Create(n, root); };
        auto* c = layer("Color")->AddComponent<eng::Image>();
        auto* bg = layer("BackGradient")->AddComponent<eng::Image>();
        auto* fg = layer("FrontGradient")->AddComponent<eng::Image>();
        auto* bp = layer("BackPattern")->AddComponent<eng::RawImage>();
        auto* fp = layer("FrontPattern")->AddComponent<eng::RawImage>();
        // The root stays inactive while the controller receives its record and images, and is
        // activated once all are set, so that the controller does not start with null references.
        root->SetActive(false);
        world = root->AddComponent<WorldBackgroundController>();
        world->defaultPatternBackground = first;
        world->transitionDuration = 0.5f;
        world->colorImage = c;
        world->backGradientImage = bg;
        world->frontGradientImage = fg;
        world->backPatternImage = bp;
        world->frontPatternImage = fp;
        root->SetActive(true);
    }
    // The resolution is global state and would otherwise carry over into later tests.
    void TearDown() override { eng::Screen::ResetForTests(); }

    // Declared first, so the engine is built before SetUp creates objects in it and destroyed
    // after the records below.
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::shared_ptr<const BackgroundPattern> first = Look(0.2f, "A", 1.f);
    std::shared_ptr<const BackgroundPattern> second = Look(0.9f, "B", 2.f);
    WorldBackgroundController* world = nullptr;
};

TEST_F(WorldBackground, StartsOnTheDefaultRecordScaledToTheScreen) {
    EXPECT_FLOAT_EQ(world->aspectRatio, 0.5f);
    EXPECT_EQ(world->frontPatternImage->texture, "A");
    // Record width 1 times the aspect ratio 0.5.
    EXPECT_FLOAT_EQ(world->frontRect.width, 0.5f);
    EXPECT_FLOAT_EQ(world->colorImage->color.r, 0.2f);
    engine.StepFor(1.0);
    // The tolerance is just over one step of scrolling, 0.1 x 0.05 = 0.005, so being one frame
    // early or late is accepted.
    EXPECT_NEAR(world->frontPatternImage->uvRect.x, 0.1f, 0.006f);   // 0.1 UV a second
}

TEST_F(WorldBackground, ASwitchFadesTheNewPatternInOverTheTransition) {
    engine.StepFor(1.0);
    // Taken before the switch, because the front rectangle is reused for the new pattern and
    // starts again from 0.
    const float x = world->frontRect.x;
    world->SwitchPattern(second);
    EXPECT_TRUE(world->inTransition);
    EXPECT_FLOAT_EQ(world->backRect.x, x);   // the outgoing pattern goes on where it was
    EXPECT_EQ(world->backPatternImage->texture, "A");
    EXPECT_EQ(world->frontPatternImage->texture, "B");
    EXPECT_FLOAT_EQ(world->frontRect.x, 0.f);
    EXPECT_FLOAT_EQ(world->frontRect.width, 1.f);   // 2 x 0.5
    EXPECT_FLOAT_EQ(world->frontPatternImage->color.a, 0.f);
    // Half of the 0.5 second transition. The alpha is checked only to lie strictly between 0 and
    // 0.8, which leaves the easing curve free to change.
    engine.StepFor(0.25);
    EXPECT_TRUE(world->inTransition);
    EXPECT_GT(world->frontPatternImage->color.a, 0.f);
    EXPECT_LT(world->frontPatternImage->color.a, 0.8f);
    // Brings the total to 0.6 seconds, past the end of the transition, so the final values can be
    // compared exactly.
    engine.StepFor(0.35);
    EXPECT_FALSE(world->inTransition);
    EXPECT_FLOAT_EQ(world->frontPatternImage->color.a, 0.8f);
    EXPECT_FLOAT_EQ(world->backPatternImage->color.a, 0.f);
    EXPECT_FLOAT_EQ(world->colorImage->color.r, 0.9f);
}

TEST_F(WorldBackground, SwitchingToTheCurrentRecordDoesNothing) {
    world->SwitchPattern(first);
    EXPECT_FALSE(world->inTransition);
    // No tween may be started either: a fade from a record to itself would still count as playing.
    EXPECT_EQ(eng::Tweens::PlayingCount(), 0);
}

class Rotator : public ::testing::Test {
protected:
    void SetUp() override {
        target = eng::GameObject::Create("Target");
        rotator = eng::GameObject::Create("Rotator")->AddComponent<DragRotator>();
        rotator->target = target;
        // The rotator asks this function for its input, so it sees whatever Frame stored last.
        rotator->pointerSource = [this] { return pointer; };
    }
    // Plays one frame: the pointer is stored first and the engine stepped after, so the step reads
    // the new values. With both flags false the pointer is neither pressed nor released in that
    // frame, which continues a drag already begun.
    void Frame(bool down, bool released, float x) {
        pointer = {down, released, {x, 0.f, 0.f}};
        engine.Step();
    }
    float Yaw() const { return target->transform().eulerAngles().y; }

    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    eng::GameObject* target = nullptr;
    DragRotator* rotator = nullptr;
    DragRotator::Pointer pointer;
};

TEST_F(Rotator, ADragTurnsOneDegreePerPixelReachedOverAFewFrames) {
    Frame(true, false, 100.f);
    Frame(false, false, 190.f);
    // The target follows the pointer at once, 190 - 100 = 90 degrees, while the shown rotation
    // lags behind it. After one frame it is somewhere between the two.
    EXPECT_FLOAT_EQ(rotator->targetRotationValue, 90.f);
    EXPECT_GT(rotator->rotationValue, 0.f);
    EXPECT_LT(rotator->rotationValue, 90.f);
    // Sixty frames are three seconds, enough for the rotation to settle on its target.
    for (int i = 0; i < 60; ++i) Frame(false, false, 190.f);
    EXPECT_NEAR(rotator->rotationValue, 90.f, 0.01f);
    EXPECT_NEAR(Yaw(), 90.f, 0.05f);
    Frame(false, true, 190.f);
    EXPECT_EQ(rotator->currentState, DragRotator::State::Unpressed);
}

TEST_F(Rotator, APressOnTheInterfaceStartsNoDrag) {
    // The check refuses the press itself, so the 200 pixel move in the next frame has no drag to
    // continue.
    rotator->tapValidity = [](const eng::Vector3&) { return false; };
    Frame(true, false, 100.f);
    Frame(false, false, 300.f);
    EXPECT_EQ(rotator->currentState, DragRotator::State::Unpressed);
    EXPECT_FLOAT_EQ(rotator->targetRotationValue, 0.f);
}

TEST_F(Rotator, ResetTurnsBackTheShortWay) {
    rotator->rotationValue = 350.f;
    rotator->targetRotationValue = 350.f;
    rotator->ResetRotation();
    Frame(false, false, 0.f);
    EXPECT_NEAR(rotator->rotationValue, 355.f, 0.01f);   // half of the 10 degrees forward, not 175 back
    for (int i = 0; i < 60; ++i) Frame(false, false, 0.f);
    // The turn went forward and ends on a whole turn near 360, not on 0; the remainder makes both
    // count as home.
    EXPECT_NEAR(std::fmod(rotator->rotationValue, 360.f), 0.f, 0.01f);
}

// One row of the table: the start and end angles in degrees, the share of the way to go and the
// angle expected.
struct ShortWayCase {
    float from, to, share, expected;
};
// GoogleTest finds this by its name and argument type, and prints a failing row in words instead
// of raw bytes.
void PrintTo(const ShortWayCase& c, std::ostream* os) { *os << c.from << " to " << c.to << " by " << c.share; }
class ShortWay : public ::testing::TestWithParam<ShortWayCase> {};
TEST_P(ShortWay, TakesTheSmallerTurn) {
    const ShortWayCase c = GetParam();
    EXPECT_NEAR(DragRotator::TowardsShortWay(c.from, c.to, c.share), c.expected, 1e-4f);
}
// Results are not wrapped into 0 to 360: 350 to 0 gives 360, and 10 to 350 goes back 20 degrees to
// -10. A half turn is a tie and goes forward, so half of 0 to 180 is 90. From 0 to 190 the shorter
// way is 170 back, and equal angles stay put.
INSTANTIATE_TEST_SUITE_P(Table, ShortWay,
                         ::testing::Values(ShortWayCase{350.f, 0.f, 1.f, 360.f}, ShortWayCase{10.f, 350.f, 1.f, -10.f},
                                           ShortWayCase{0.f, 180.f, 0.5f, 90.f}, ShortWayCase{0.f, 190.f, 1.f, -170.f},
                                           ShortWayCase{90.f, 90.f, 0.5f, 90.f}));

TEST(WorldObjects, AnActivatorSwitchesItsObjectsAndASetterParentsThemWithOrWithoutReset) {
    eng::Engine engine(eng::Engine::Options{.stepped = true});
    eng::GameObject* a = eng::GameObject::Create("A");
    eng::GameObject* b = eng::GameObject::Create("B");
    auto* activator = eng::GameObject::Create("Activator")->AddComponent<ObjectActivator>();
    activator->gameObjects = {a, b};
    activator->SetActive(false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    activator->SetActive(true);
    EXPECT_TRUE(a->ActiveSelf());

    eng::GameObject* home = eng::GameObject::Create("Home");
    eng::GameObject* hand = eng::GameObject::Create("Hand");
    hand->transform().SetPosition({5.f, 0.f, 0.f});
    auto* setter = eng::GameObject::Create("Setter")->AddComponent<ParentSetter>();
    setter->gameObjects = {hand};
    setter->defaultParent = home;
    // False asks for no reset, so the object changes parent without moving in the world.
    setter->Parent(&a->transform(), false);
    EXPECT_EQ(hand->transform().parent(), &a->transform());
    EXPECT_FLOAT_EQ(hand->transform().position().x, 5.f);   // the world placement is kept
    // Set away from 1 so that the scale check below proves a reset, not a value nobody touched.
    hand->transform().localScale = {2.f, 2.f, 2.f};
    // Returning to the default parent does reset: local position goes to 0 and local scale to 1,
    // and the old world position is given up.
    setter->ParentToDefault();
    EXPECT_EQ(hand->transform().parent(), &home->transform());
    EXPECT_FLOAT_EQ(hand->transform().localPosition.x, 0.f);
    EXPECT_FLOAT_EQ(hand->transform().localScale.x, 1.f);
}

TEST(InteractiveSwitchToggle, FiresOnThenOff) {
    eng::Engine engine(eng::Engine::Options{.stepped = true});
    auto* sw = eng::GameObject::Create("Switch")->AddComponent<InteractiveSwitch>();
    std::vector<std::string> fired;
    auto on = sw->onEvent.Subscribe([&] { fired.push_back("on"); });
    auto off = sw->offEvent.Subscribe([&] { fired.push_back("off"); });
    sw->Toggle();
    sw->Toggle();
    // A new switch counts as off, so the first toggle fires the on event. The order of the list
    // matters as much as its content.
    EXPECT_EQ(fired, (std::vector<std::string>{"on", "off"}));
}

}  // namespace
}  // namespace bm
