/*
 * Drives the HUD's level badge from saved experience through readiness, the level-up animation and
 * its rewards, and then the popup that sets the player's name. Each test writes a level record and
 * sends the data-loaded event, after which the HUD and the badge follow the level manager. Gained
 * experience is queued as fill rounds for the bars, but the real level rises only when a tap has
 * played the animation through. Time passes by frames, so the checks fall at chosen moments of the
 * animation.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "activities/catalogues/ActivityRecords.h"   // the cooking ingredients the level grants
#include "economy/levels/HUDUIController.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/events/GameEvent.h"
#include "platform/tween/Tween.h"
#include "shell/popups/SetNameOnboardingPopup.h"
#include "tests/economy/RewardsTestSupport.h"

namespace bm::test {
namespace {

// A HUD with its badge, bars and places, over a level table of the test's own: levels 1 to 4 with
// targets 100, 100, 200, 300; level 3 grants 5 coins and two cooking ingredients.
class Hud : public RewardsWorld {
protected:
    void SetUp() override {
        RewardsWorld::SetUp();
        auto table = std::make_shared<LevelsDatabase>();
        const int targets[] = {100, 100, 200, 300};
        for (int i = 0; i < 4; ++i) {
            Level row;
            row.level = i + 1;
            row.levelUpExperience = targets[i];
            table->levels.push_back(row);
        }
        // Index 2 is level 3, as the rows start at level 1. These are the rewards for reaching
        // level 3.
        table->levels[2].softCurrency = 5;
        table->levels[2].cookingIngredients = {
            eng::AssetRef<SellablePartnerItemData>("ScriptableObjectsRuntime/Activities/Cooking/Ingredients/Berries"),
            eng::AssetRef<SellablePartnerItemData>("ScriptableObjectsRuntime/Activities/Cooking/Ingredients/Flour")};
        // Replaces the shipped table before any record is loaded, so the targets the tests count
        // with do not depend on the game's data.
        levels->levelDatabase = table;

        eng::GameObject* object = eng::GameObject::Create("HUD");
        hud = object->AddComponent<HUDUIController>();
        eng::GameObject* badgeObject = eng::GameObject::Create("Badge", object);
        badge = badgeObject->AddComponent<LevelBadgeController>();
        badge->levelTMP = eng::GameObject::Create("Level", badgeObject)->AddComponent<eng::Text>();
        badge->frontBarImage = eng::GameObject::Create("Front", badgeObject)->AddComponent<eng::Image>();
        badge->backBarImage = eng::GameObject::Create("Back", badgeObject)->AddComponent<eng::Image>();
        badge->frontBarPivotTransform = eng::GameObject::Create("FrontPivot", badgeObject);
        badge->levelManager = levels;
        hud->levelBadgeController = badge;
        hud->levelBadge = badgeObject;
        hud->levelTMP = badge->levelTMP;
        hud->nameTMP = eng::GameObject::Create("Name", object)->AddComponent<eng::Text>();
        hud->levelHighlightImage = eng::GameObject::Create("Glow", object)->AddComponent<eng::Image>();
        hud->levelBadgeUpBadgePoint = eng::GameObject::Create("Up", object);
        hud->levelBadgeUpBadgePoint->transform().SetPosition({0.f, 500.f, 0.f});
        hud->levelBadgeFixedPoint = eng::GameObject::Create("Home", object);
        hud->levelManager = levels;
        hud->rewardsManager = rewards;
        hud->sceneNavigation = navigation;
        hud->ads = &videos;
        // The HUD waits for this event, so a test can still change the table or the saved name
        // before it calls Start.
        hud->ListenTo(dataLoaded);
    }
    // The order matters: the record is stored, the level manager reads it, and only then is the
    // HUD told. Sent earlier, the event would make the HUD show the level from before the load.
    void Start(const char* record) {
        SaveManager::SetPersistentVariable<std::string>(*eng::Guid::Parse("7bd7678b-b521-4f73-b95b-ecd9a0b9b221"), record);
        levels->Load();
        dataLoaded.Send();
    }
    // Null when nothing is shown or when the top popup is of another kind, so a test checks it
    // before use.
    RewardsPopup* Shown() const { return dynamic_cast<RewardsPopup*>(popups->Top()); }

    GameEvent dataLoaded;
    HUDUIController* hud = nullptr;
    LevelBadgeController* badge = nullptr;
};

TEST_F(Hud, TheBadgePulsesOnlyOnceTheTargetIsReached) {
    Start(R"({"version":"1.0","experience":90,"level":1})");
    EXPECT_FALSE(hud->isReadyForLevelUp);
    EXPECT_EQ(badge->levelTMP->text, "1");
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(HUDUIController::HighlightTweenId)), 0);
    // Goes from 90 to exactly 100, so meeting the target is enough and it need not be exceeded.
    levels->BoostExperience(10, {}, ParticlesOrigin::Canvas);
    EXPECT_TRUE(hud->isReadyForLevelUp);
    EXPECT_EQ(hud->Experience(), 100);
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(HUDUIController::HighlightTweenId)), 1);
}

TEST_F(Hud, ALevelWhoseTargetIsNotPositiveIsNeverReady) {
    // Changed before Start. With a target of 0 any experience would satisfy a plain comparison, 40
    // here, and the badge would pulse for a level that has no target.
    levels->levelDatabase->levels[0].levelUpExperience = 0;
    Start(R"({"version":"1.0","experience":40,"level":1})");
    EXPECT_FALSE(hud->isReadyForLevelUp);
    hud->OnLevelButtonTap();
    EXPECT_FALSE(hud->IsShowingLevelUp());
}

TEST_F(Hud, AGainOverSeveralLevelsFillsOneRoundPerLevelASecondEach) {
    Start(R"({"version":"1.0","experience":30,"level":2})");
    levels->BoostExperience(250, {}, ParticlesOrigin::Canvas);
    // 30 plus 250 is 280. Level 2 takes 100 of it and fills up, and the remaining 180 stay below
    // level 3's target of 200, so there are two rounds and no third.
    ASSERT_EQ(badge->levelBuffer.size(), 2u);
    EXPECT_EQ(badge->levelBuffer[0].level, 2);
    EXPECT_EQ(badge->levelBuffer[0].accumulatedExperience, 100);
    EXPECT_EQ(badge->levelBuffer[1].level, 3);
    EXPECT_EQ(badge->levelBuffer[1].accumulatedExperience, 180);
    EXPECT_EQ(badge->levelBuffer[1].levelUpExperience, 200);

    Frames(1);   // the first round starts from 30 of 100
    // The bar begins where the experience stood, at 0.3 of a full bar, and not at zero. The upper
    // bound leaves room for one frame of movement.
    EXPECT_GE(badge->frontBarImage->fillAmount, 0.3f * LevelBadgeController::fullBarFillValue);
    EXPECT_LT(badge->frontBarImage->fillAmount, 0.45f * LevelBadgeController::fullBarFillValue);
    Frames(18);   // near its second's end it is full
    EXPECT_NEAR(badge->frontBarImage->fillAmount, LevelBadgeController::fullBarFillValue, 0.02f);
    Frames(25);   // the second round, from 0 to 180 of 200, the first shown full behind it
    // 180 of 200 is 0.9 of a full bar. Full is fullBarFillValue and not 1, so each expected share
    // is scaled by it.
    EXPECT_NEAR(badge->frontBarImage->fillAmount, 0.9f * LevelBadgeController::fullBarFillValue, 0.01f);
    EXPECT_NEAR(badge->backBarImage->fillAmount, LevelBadgeController::fullBarFillValue, 0.001f);
    // The front bar lies over a full back bar, so without different colours its progress could not
    // be seen.
    EXPECT_NE(badge->frontBarImage->color.b, badge->backBarImage->color.b);
    EXPECT_EQ(levels->Level(), 2);   // the real level waits for the tap
}

TEST_F(Hud, ATapPlaysTheLevelUpWhileNavigationWaitsThenGrantsTheRewards) {
    Start(R"({"version":"1.0","experience":130,"level":2})");
    ASSERT_TRUE(hud->isReadyForLevelUp);
    hud->OnLevelButtonTap();
    // The second tap falls into the running animation and must be ignored. If it counted, the
    // level would rise twice or the rewards would be granted again.
    hud->OnLevelButtonTap();
    EXPECT_TRUE(hud->IsShowingLevelUp());
    EXPECT_TRUE(navigation->isShowingLevelUp);
    EXPECT_FALSE(hud->nameTMP->gameObject()->ActiveSelf());
    Frames(25);   // after 1 s the badge shows the new level
    EXPECT_EQ(badge->levelTMP->text, "3");
    // The badge runs ahead of the data here: it shows 3 while the level manager still holds 2
    // until the animation ends.
    EXPECT_EQ(levels->Level(), 2);
    Frames(50);   // 1.1 s, 0.55 s and 0.5 s later the level is raised and the rewards come
    EXPECT_FALSE(hud->IsShowingLevelUp());
    EXPECT_FALSE(navigation->isShowingLevelUp);
    EXPECT_EQ(levels->Level(), 3);
    // Reaching level 3 costs level 2's target: 130 less 100 leaves 30.
    EXPECT_EQ(levels->Experience(), 30);

    // A wearable, the two ingredients and the level's coins, which the full batch still pays.
    EXPECT_EQ(Soft(), 1000 + 5 * 200 / 2);
    ASSERT_NE(Shown(), nullptr);
    // Four entries are one more than the batch's usual limit of 3. The level-up must fit them in
    // without the warning checked below, and the popup must show all four.
    EXPECT_EQ(rewards->CurrentBatch().size(), 4u);
    EXPECT_EQ(Shown()->Count(), 4);
    EXPECT_EQ(Count(eng::LogLevel::Warning, "the limit of the batch of rewards is 3"), 0);
    EXPECT_TRUE(Item("ingredient-berries")->GetAmount() > 0);
}

TEST_F(Hud, ATapAtTheLastLevelDoesNothing) {
    Start(R"({"version":"1.0","experience":900,"level":4})");
    // 900 is over level 4's target of 300, so the badge is ready, but the table has no fifth row
    // to rise to and the tap ends there.
    ASSERT_TRUE(hud->isReadyForLevelUp);
    hud->OnLevelButtonTap();
    EXPECT_FALSE(hud->IsShowingLevelUp());
    EXPECT_FALSE(navigation->isShowingLevelUp);
}

TEST_F(Hud, TheNamePopupHidesItsSubtitleAndTheHudShowsTheNewNameAsTyped) {
    Start(R"({"version":"1.0","experience":0,"level":1})");
    hud->OpenNamePopup();
    Frames(1);
    auto* popup = dynamic_cast<SetNameOnboardingPopup*>(popups->Top());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->subtitle);
    EXPECT_FALSE(popup->subtitle->ActiveSelf());
    // Typed with tags on purpose. The name is saved exactly as typed, and only the label wraps it
    // so that the text renderer shows the tags.
    ASSERT_TRUE(popup->input && popup->input->Type("<b>Moss</b>"));
    ASSERT_TRUE(popup->_acceptButton && popup->_acceptButton->Press());
    EXPECT_EQ(popups->NavigationStackCount(), 0);
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(std::string_view("User:PartnerName"), std::string()),
              "<b>Moss</b>");
    EXPECT_EQ(hud->nameTMP->text, "<noparse><b>Moss</b></noparse>") << "the tags are shown, not read as bold";
}

TEST_F(Hud, EveryOpeningOfTheNamePopupClosesOnlyItself) {
    Start(R"({"version":"1.0","experience":0,"level":1})");
    ProjectPopup* below = popups->GetPopup<WelcomeMessagePopup>(WelcomeMessagePopup::PopupName);
    ASSERT_NE(below, nullptr);
    // A popup underneath makes a surplus close visible, as it would take this one away too.
    below->Present();
    // One opening would not be enough. A listener left on the accept button by an earlier opening
    // would act only from the second round on, closing twice on a single press.
    for (int opening = 0; opening < 3; ++opening) {
        hud->OpenNamePopup();
        Frames(1);
        auto* popup = dynamic_cast<SetNameOnboardingPopup*>(popups->Top());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->_acceptButton && popup->_acceptButton->Press());
        EXPECT_EQ(popups->Top(), below) << "opening " << opening;
    }
}

TEST_F(Hud, AnEmptySavedNameShowsNothing) {
    SaveManager::SetPersistentVariable<std::string>(std::string_view("User:PartnerName"), std::string());
    Start(R"({"version":"1.0","experience":0,"level":1})");
    EXPECT_EQ(hud->nameTMP->text, "");
}

// A placement of -1 or 0 counts as 200, so base 5 gives 5 * 200 / 2 = 500. Other placements are
// used as they are and the half is rounded down: 5 * 3 / 2 is 7, while 4 * 3 / 2 is exactly 6.
struct CurrencyCase {
    int base;
    int placement;
    int expected;
};
void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << "base " << c.base << ", placement " << c.placement; }
class LevelUpCurrency : public ::testing::TestWithParam<CurrencyCase> {};
TEST_P(LevelUpCurrency, IsTheBaseTimesThePlacementHalved) {
    EXPECT_EQ(HUDUIController::LevelUpCurrency(GetParam().base, GetParam().placement), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, LevelUpCurrency,
                         ::testing::Values(CurrencyCase{5, -1, 500}, CurrencyCase{5, 0, 500}, CurrencyCase{5, 3, 7},
                                           CurrencyCase{4, 3, 6}));

}  // namespace
}  // namespace bm::test
