/*
 * Checks a single food object without the eating scene around it: the squash and bounce of a
 * press, the conditions for being consumed, the swap between whole and bitten models, and the way
 * it is held in a hand. The fixture makes the food from its template and takes one step, then each
 * test calls the food directly and steps the engine where a movement needs time.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "activities/inroom/EatingActivity.h"
#include "activities/inroom/WorldInteractiveFoodConsumable.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "tests/services/ServicesTestSupport.h"

namespace bm::test {
namespace {

// Compares each axis to within 0.001, since tweened scales seldom land on exact values. The text
// names the phase that failed.
void ExpectScale(const eng::Transform& t, eng::Vector3 expected, const char* when) {
    EXPECT_NEAR(t.localScale.x, expected.x, 1e-3f) << when;
    EXPECT_NEAR(t.localScale.y, expected.y, 1e-3f) << when;
    EXPECT_NEAR(t.localScale.z, expected.z, 1e-3f) << when;
}

// A food made from the game's apple template, on its own.
class WorldFood : public servicestest::ServicesWorld {
protected:
    // The template's component types are registered before it is loaded and instantiated. A failed
    // assertion here also keeps the test body from running, so tests can use food without a null
    // check.
    void SetUp() override {
        ServicesWorld::SetUp();
        RegisterEatingTemplateTypes();
        const auto prefab = eng::Resources::Load<eng::Template>("InRoom/Prefabs/Apple");
        ASSERT_NE(prefab, nullptr);
        food = eng::Instantiate(*prefab)->GetComponent<WorldInteractiveFoodConsumable>();
        ASSERT_NE(food, nullptr);
        engine->Step();
    }
    // The world goes first, so the food is gone before the assets it was made from are unloaded.
    void TearDown() override {
        ServicesWorld::TearDown();
        eng::DataAssets::UnloadAll();
    }
    WorldInteractiveFoodConsumable* food = nullptr;
};

TEST_F(WorldFood, PressSquashesAndReleaseBouncesBack) {
    eng::Transform& t = food->transform();
    food->OnPointerDown();
    engine->StepFor(0.2);
    ExpectScale(t, {1.2f, 0.8f, 1.2f}, "pressed");
    // The release puts the scale back to 1 within the call, before any step, and stretches from
    // there, not from the squashed shape.
    food->OnPointerUp();
    ExpectScale(t, {1.f, 1.f, 1.f}, "a release starts from the rest scale");
    engine->StepFor(0.15);
    ExpectScale(t, {0.8f, 1.2f, 0.8f}, "stretched after 0.15 s");
    engine->StepFor(0.15);
    ExpectScale(t, {1.f, 1.f, 1.f}, "at rest after 0.1 s more");
}

TEST_F(WorldFood, APressDuringAReleaseRestartsFromRest) {
    eng::Transform& t = food->transform();
    food->OnPointerUp();
    // Part of the way through the stretch, y is already above 1.05 on its way to 1.2.
    engine->StepFor(0.1);
    EXPECT_GT(t.localScale.y, 1.05f);
    food->OnPointerDown();
    ExpectScale(t, {1.f, 1.f, 1.f}, "the release was killed");
    // Long enough for both movements to have ended. A release still running would have pulled the
    // scale back towards 1 instead of leaving the pressed shape.
    engine->StepFor(0.3);
    ExpectScale(t, {1.2f, 0.8f, 1.2f}, "the press ran alone");
}

// Both refusals are quiet: neither the consume event nor the failure event is raised, so listeners
// can't tell that a call was made.
TEST_F(WorldFood, ConsumeOfAFoodNotAvailableOrWithoutAControllerIsSilent) {
    int consumed = 0, failed = 0;
    food->onConsume.Add([&] { ++consumed; });
    food->onConsumeFails.Add([&] { ++failed; });
    food->Consume();   // unavailable since it was made
    food->OnSpawn();   // available, but no controller owns it
    food->Consume();
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(failed, 0);
}

TEST_F(WorldFood, ABiteSwapsTheModelsAndASpawnPutsTheWholeOneBack) {
    ASSERT_NE(food->fullModel, nullptr);
    ASSERT_NE(food->bittenModel, nullptr);
    EXPECT_FALSE(food->bittenModel->ActiveSelf());
    food->Bite();
    EXPECT_FALSE(food->fullModel->ActiveSelf());
    EXPECT_TRUE(food->bittenModel->ActiveSelf());
    // Spawning resets the look, so a food that was bitten can be used again as a whole one.
    food->OnSpawn();
    EXPECT_TRUE(food->fullModel->ActiveSelf());
    EXPECT_FALSE(food->bittenModel->ActiveSelf());
}

TEST_F(WorldFood, AttachedToThePartnerItsAttachPointLiesOnTheHand) {
    eng::GameObject* hand = eng::GameObject::Create("Hand");
    hand->transform().SetPosition({1.f, 2.f, 3.f});
    // A scale other than 1 is set first, so the check shows that attaching resets it and doesn't
    // just keep it.
    food->transform().localScale = {2.f, 2.f, 2.f};
    food->AttachToPartner(hand->transform());
    EXPECT_EQ(food->transform().parent(), &hand->transform());
    ExpectScale(food->transform(), {1.f, 1.f, 1.f}, "held at its own size");
    // It is the attach point, not the food's own origin, that must meet the hand at (1, 2, 3), so
    // the food is shifted by the offset between the two.
    const eng::Vector3 point = food->partnerAttachPoint->position();
    EXPECT_NEAR(point.x, 1.f, 1e-4f);
    EXPECT_NEAR(point.y, 2.f, 1e-4f);
    EXPECT_NEAR(point.z, 3.f, 1e-4f);
}

}  // namespace
}  // namespace bm::test
