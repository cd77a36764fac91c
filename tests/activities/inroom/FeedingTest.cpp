/*
 * Plays the feeding scene from button tap to payment by stepping the engine. A tap on a food
 * button buys the food if needed and selects it, Consume on the selected food spends it and enters
 * the eating state, and the celebration then leads through the reward state to the coins and back
 * to idle. FeedingWorld registers the scene and offers helpers that work through the controller
 * which Open stores in scene. The later tests interrupt this path with level-ups, refused taps and
 * failed purchases, and the last group checks how the buttons look.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "activities/inroom/EatingActivity.h"
#include "activities/inroom/EatingActivityDatabaseManager.h"
#include "activities/inroom/WorldInteractiveFoodConsumable.h"
#include "economy/quests/Quest.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "tests/activities/inroom/InRoomTestSupport.h"

namespace bm::test {
namespace {

// The feeding built as its scene load builds it, over the game's foods: Apple (10 coins), Carrot
// (1 ticket) and Cupcake (premium, earned with a video).
class FeedingWorld : public InRoomWorld {
protected:
    // Foods start with none owned, so a test that wants the owned path sets the amount before
    // Open, or refreshes the button afterwards as FeedApple does. The log is cleared last to keep
    // setup messages out of the counts.
    void SetUp() override {
        InRoomWorld::SetUp();
        eng::SceneManager::RegisterScene(TempEatingActivityController::SceneName, -1, [](eng::Scene&) { BuildEatingScene(); });
        for (const char* food : {"food-apple", "food-carrot", "food-cupcake"}) SetOwned(food, 0);
        log->Clear();
    }

    // Fills scene, which the helpers below dereference without a check, so a test has to assert
    // Open before using them.
    bool Open() { return OpenScene(TempEatingActivityController::SceneName, scene); }
    FoodButton* ButtonOf(const std::string& name) const {
        // The controller's list is typed by the base button, so the cast picks out the food
        // buttons. The name has to match exactly; without a match the result is null and Tap
        // returns false.
        for (const eng::Ref<TuftButton>& b : scene->UiController()->consumableButtons)
            if (auto* food = dynamic_cast<FoodButton*>(b.Get()); food != nullptr && food->Data() && food->Data()->name == name) return food;
        return nullptr;
    }
    std::shared_ptr<FoodConsumableData> Food(const std::string& name) const { return scene->catalogue->GetFoodConsumableDataByName(name); }
    // Counts the objects waiting in the pool, not the amount owned. For Apple it reads 1 while one
    // object is in the room and 2 once that object is back.
    size_t Pooled(const std::string& name) { return scene->foodDictionary[Food(name)].Count(); }
    // True means that the button took the press, not that a food was chosen: taps outside idle,
    // without enough coins or with an empty pool also return true, so callers check SelectedFood
    // themselves.
    bool Tap(const std::string& name) {
        FoodButton* button = ButtonOf(name);
        return button != nullptr && button->Press();
    }
    State* Current() const { return scene->StateMachine()->CurrentState(); }
    // The frame limit turns a state that is never reached into a false result instead of an
    // endless loop.
    bool StepUntilState(const State* state, int frames = 200) {
        return engine->StepUntil([&] { return Current() == state; }, frames);
    }
    // Chooses the owned apple and taps it in the room.
    void FeedApple() {
        // Owning the apple first avoids the purchase, so the coins stay at 100 and the later sums
        // start from there. A failed ASSERT leaves just this helper, and the calling test would
        // carry on.
        SetOwned("food-apple", 1);
        ButtonOf("Apple")->Refresh();
        ASSERT_TRUE(Tap("Apple"));
        ASSERT_NE(scene->SelectedFood(), nullptr);
        scene->SelectedFood()->Consume();
        ASSERT_EQ(Current(), scene->EatingState());
    }

    TempEatingActivityController* scene = nullptr;
};

TEST_F(FeedingWorld, AFoodBoughtWithItsButtonIsEatenSpentCountedAndPaidAfterTheCelebration) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(scene->UiController()->consumableButtons.size(), 3u);
    // Kept as a baseline so that the check below measures the change and not an assumed starting
    // progress.
    const int snacks = daily.Progress(Quest::Eat1Snack);
    ASSERT_TRUE(Tap("Apple"));
    // 100 coins less the apple's price of 10. The purchase also selects the food, so one tap is
    // enough to reach the room.
    EXPECT_EQ(Soft(), 90);
    EXPECT_EQ(Item("food-apple")->GetAmount(), 1);
    EXPECT_EQ(ButtonOf("Apple")->Amount(), 1);   // owned look after the purchase
    EXPECT_EQ(recorder->Count("Food_Item_Purchased"), 1);
    WorldInteractiveFoodConsumable* food = scene->SelectedFood();
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->transform().parent(), scene->dequeuePoint);
    EXPECT_EQ(tuftling->NextFood(), food);

    // Spending happens here, not at selection: the amount was still 1 with the apple in the room,
    // and it drops to 0 while the meal has only begun.
    food->Consume();
    EXPECT_EQ(Current(), scene->EatingState());
    EXPECT_EQ(Item("food-apple")->GetAmount(), 0);
    EXPECT_EQ(daily.Progress(Quest::Eat1Snack), snacks + 1);
    EXPECT_EQ(ButtonOf("Apple")->Amount(), 0);   // the button refreshed to its buy look

    bool celebrating = false;
    const eng::Subscription heard = channels->start.Subscribe([&] { celebrating = true; });
    ASSERT_TRUE(engine->StepUntil([&] { return celebrating; }, 200));
    EXPECT_EQ(Current(), scene->ShowingRewardState());
    EXPECT_EQ(food->transform().parent(), scene->enqueuePoint);   // the last bite gave it back
    // The two steps bracket the payment delay, counted from the celebration. At 2.4 seconds the
    // balance is still 90; at 2.6 seconds the reward of 20 has arrived, giving 110.
    engine->StepFor(2.4);
    EXPECT_EQ(Soft(), 90);
    engine->StepFor(0.2);
    EXPECT_EQ(Soft(), 110);
    EXPECT_TRUE(StepUntilState(scene->IdleState()));
    engine->StepFor(1.0);
    EXPECT_EQ(Soft(), 110);   // once
}

TEST_F(FeedingWorld, ASecondFoodSendsTheFirstBackToItsPoolUnspent) {
    SetOwned("food-apple", 1);
    SetOwned("food-carrot", 1);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tap("Apple"));
    WorldInteractiveFoodConsumable* apple = scene->SelectedFood();
    ASSERT_NE(apple, nullptr);
    // One of the two apple objects is out in the room. Choosing the carrot must bring it back, or
    // the pool would shrink with each change of mind.
    EXPECT_EQ(Pooled("Apple"), 1u);
    ASSERT_TRUE(Tap("Carrot"));
    EXPECT_EQ(apple->transform().parent(), scene->enqueuePoint);
    EXPECT_EQ(Pooled("Apple"), 2u);
    ASSERT_NE(scene->SelectedFood(), nullptr);
    EXPECT_EQ(scene->SelectedFood()->Data()->name, "Carrot");
    EXPECT_EQ(tuftling->NextFood(), scene->SelectedFood());
    EXPECT_EQ(Item("food-apple")->GetAmount(), 1);
    EXPECT_EQ(Item("food-carrot")->GetAmount(), 1);
}

TEST_F(FeedingWorld, ButtonTapsOutsideIdlePlayTheWrongActionSoundAndChangeNothing) {
    ASSERT_TRUE(Open());
    FeedApple();
    SetOwned("food-carrot", 1);
    ButtonOf("Carrot")->Refresh();
    ASSERT_TRUE(Tap("Carrot"));
    EXPECT_TRUE(Playing("MENU_CLOSE"));
    // Eating already ended the apple's selection, so null here shows that the carrot tap put
    // nothing in its place.
    EXPECT_EQ(scene->SelectedFood(), nullptr);
    EXPECT_EQ(Item("food-carrot")->GetAmount(), 1);
    scene->GoMainRoom();   // back only in idle
    // Half a second gives a wrongly accepted request time to start; the idle navigation and the
    // controller still being found then show that the scene stayed open.
    engine->StepFor(0.5);
    EXPECT_FALSE(navigation->busy);
    EXPECT_EQ(eng::GameObject::FindObjectOfType<TempEatingActivityController>(), scene);
}

TEST_F(FeedingWorld, AFailedPurchaseFailsLoudlyAndSelectsNothing) {
    // Five coins against a price of 10. The sound checked below is the same one a wrong action
    // plays, so the callback count and the log line are what identify a failed purchase.
    Item("cur-soft")->SetAmount(5);
    ASSERT_TRUE(Open());
    int failures = 0;
    ButtonOf("Apple")->onFailToBuy.Add([&] { ++failures; });
    ASSERT_TRUE(Tap("Apple"));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Playing("MENU_CLOSE"));
    EXPECT_EQ(log->Count("<color=red> DINEROS NEEDED: </color>Apple<color=#ADFF2F> [ADD MONEYS]</color>"), 1);
    EXPECT_EQ(scene->SelectedFood(), nullptr);
    EXPECT_EQ(Soft(), 5);
}

// Pairs the outcome fed to the ad service with what the game should make of it: completed decides
// the reported flag, the item, the selection and the failure callback.
struct VideoCase {
    eng::AdVideoOutcome outcome;
    bool completed;
};
// GoogleTest finds this overload by argument type and uses it to describe the parameter in failure
// messages, instead of dumping its bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << (c.completed ? "watched" : "closed early"); }

class FeedingVideos : public FeedingWorld, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(FeedingVideos, AVideoFoodReportsItsAdAndIsGivenOnlyWhenWatched) {
    ASSERT_TRUE(Open());
    int failures = 0;
    ButtonOf("Cupcake")->onFailToBuy.Add([&] { ++failures; });
    // Has to be set before the tap, because the tap is what requests the video. The item and the
    // event are checked after PlayVideo has run it.
    eng::AdMediation::SetNextVideoOutcome(GetParam().outcome);
    ASSERT_TRUE(Tap("Cupcake"));
    EXPECT_EQ(eng::AdMediation::Calls().back(), "showRewardedVideo Consumable_BuyFood");
    PlayVideo();
    const EventRecorder::Sent* ad = recorder->Last("Ad_Watched");
    ASSERT_NE(ad, nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Ad_Name", "BuyFood"}, {"Reward_type", "item"}, {"Reward", "Cupcake"}, {"Completed", GetParam().completed ? "True" : "False"}};
    // Looks up each pair separately, so the order of the entries and any additional ones do not
    // matter.
    for (const auto& entry : expected) EXPECT_NE(std::find(ad->data.begin(), ad->data.end(), entry), ad->data.end()) << entry.first;
    EXPECT_EQ(Item("food-cupcake")->GetAmount(), GetParam().completed ? 1 : 0);
    EXPECT_EQ(scene->SelectedFood() != nullptr, GetParam().completed);
    EXPECT_EQ(failures, GetParam().completed ? 0 : 1);
    EXPECT_EQ(Soft(), 100);
}
INSTANTIATE_TEST_SUITE_P(Outcomes, FeedingVideos,
                         ::testing::Values(VideoCase{eng::AdVideoOutcome::Rewarded, true},
                                           VideoCase{eng::AdVideoOutcome::ClosedWithoutReward, false}),
                         [](const auto& info) { return std::string(info.param.completed ? "Watched" : "ClosedEarly"); });

TEST_F(FeedingWorld, AFoodWhoseObjectsAreAllOutIsRefusedWithALog) {
    SetOwned("food-apple", 2);
    ASSERT_TRUE(Open());
    // Empties the pool while the inventory still says 2, which separates owning a food from having
    // an object to show for it. The refused tap must leave that 2 untouched.
    while (scene->foodDictionary[Food("Apple")].Take() != nullptr) {
    }
    ASSERT_TRUE(Tap("Apple"));
    EXPECT_EQ(scene->SelectedFood(), nullptr);
    EXPECT_EQ(log->Count("]<color=red> is left to choose</color>"), 1);
    EXPECT_EQ(Item("food-apple")->GetAmount(), 2);
}

TEST_F(FeedingWorld, TappingTheRoomFoodOutsideIdleIsRefusedWithTheWrongActionSound) {
    SetOwned("food-apple", 1);
    SetOwned("food-carrot", 1);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tap("Apple"));
    WorldInteractiveFoodConsumable* apple = scene->SelectedFood();
    int fails = 0;
    apple->onConsumeFails.Add([&] { ++fails; });
    // A level-up leaves idle while the apple stays selected. Eating would not do here, since it
    // would use up the food this test needs to tap.
    scene->OnStartLevelUp();
    apple->Consume();
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(Playing("MENU_CLOSE"));
    EXPECT_EQ(Item("food-apple")->GetAmount(), 1);
    scene->OnEndLevelUp();
    EXPECT_EQ(Current(), scene->IdleState());
}

// A level-up shown while the partner eats: the celebration that arrives meanwhile waits, the meal
// pays once, and the scene ends in idle and can close.
TEST_F(FeedingWorld, ALevelUpDuringAMealLosesNoRewardAndPaysNoneTwice) {
    ASSERT_TRUE(Open());
    FeedApple();
    scene->OnStartLevelUp();
    EXPECT_EQ(Current(), scene->ShowingPopupState());
    bool celebrated = false, ended = false;
    const eng::Subscription start = channels->start.Subscribe([&] { celebrated = true; });
    const eng::Subscription end = channels->end.Subscribe([&] { ended = true; });
    // Both celebration signals arrive while the popup state is current. They must neither change
    // the state nor start the payment, so the balance is still 100.
    ASSERT_TRUE(engine->StepUntil([&] { return ended; }, 300));
    EXPECT_TRUE(celebrated);
    EXPECT_EQ(Current(), scene->ShowingPopupState());
    EXPECT_EQ(Soft(), 100);
    scene->OnEndLevelUp();
    EXPECT_EQ(Current(), scene->IdleState());
    // Three seconds outlast the payment delay of about 2.5, so 100 becomes 120. The second wait of
    // the same length would expose another payment.
    engine->StepFor(3.0);   // the reward routine started when the waiting celebration was applied
    EXPECT_EQ(Soft(), 120);
    engine->StepFor(3.0);
    EXPECT_EQ(Soft(), 120);
    scene->GoMainRoom();
    EXPECT_TRUE(Settle(400));
    EXPECT_EQ(eng::GameObject::FindObjectOfType<TempEatingActivityController>(), nullptr);
}

TEST_F(FeedingWorld, ALevelUpWhileTheRewardShowsResumesItWithoutPayingAgain) {
    ASSERT_TRUE(Open());
    FeedApple();
    ASSERT_TRUE(StepUntilState(scene->ShowingRewardState()));
    // Unlike the test above, the reward state is already entered, so its payment is under way and
    // lands during the popup. Returning to that state must not start a second one, and the final
    // three seconds are long enough to show it.
    scene->OnStartLevelUp();
    engine->StepFor(3.0);
    EXPECT_EQ(Soft(), 120);   // the routine runs on through the level-up
    scene->OnEndLevelUp();
    EXPECT_TRUE(StepUntilState(scene->IdleState()));
    engine->StepFor(3.0);
    EXPECT_EQ(Soft(), 120);
}

TEST_F(FeedingWorld, ClosingReleasesThePartnersHands) {
    ASSERT_TRUE(Open());
    // Checked before closing as well, since the released hands at the end would prove nothing if
    // they had never been pinned.
    EXPECT_TRUE(arms->IsLeftHandPinned());
    EXPECT_TRUE(arms->IsRightHandPinned());
    scene->GoMainRoom();
    ASSERT_TRUE(Settle(400));
    EXPECT_FALSE(arms->IsLeftHandPinned());
    EXPECT_FALSE(arms->IsRightHandPinned());
}

// ---- Buttons ---------------------------------------------------------------------------------

struct LookCase {
    const char* food;
    int owned;
    // In the table exactly one of the three looks is true. An owned amount wins over the video
    // look: Cupcake shows the video at 0 and the owned label at 3. softIcon matters for the buy
    // look alone.
    bool ownedLook, buyLook, videoLook, softIcon;
    const char* text;   // the amount or the price shown
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.food << " owned " << c.owned; }

class FoodButtonLooks : public FeedingWorld, public ::testing::WithParamInterface<LookCase> {};

TEST_P(FoodButtonLooks, ShowOwnedThenVideoThenBuy) {
    const LookCase c = GetParam();
    // Turns the display name into the inventory id. Whatever is neither Apple nor Carrot becomes
    // cupcake, so a new food in the table needs its own branch here.
    SetOwned(std::string("food-") + (std::string(c.food) == "Apple" ? "apple" : std::string(c.food) == "Carrot" ? "carrot" : "cupcake"), c.owned);
    ASSERT_TRUE(Open());
    FoodButton* button = ButtonOf(c.food);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->availableLabel->ActiveSelf(), c.ownedLook);
    EXPECT_EQ(button->buyLabel->ActiveSelf(), c.buyLook);
    EXPECT_EQ(button->adLabel->ActiveSelf(), c.videoLook);
    EXPECT_EQ(button->Amount(), c.ownedLook ? c.owned : 0);
    if (c.ownedLook) {
        EXPECT_EQ(button->availableTextGtx->text, c.text);
    }
    // The currency of the price picks the icon, and the other one must be hidden: Apple shows 10
    // with the soft icon, Carrot 1 with the hard one.
    if (c.buyLook) {
        EXPECT_EQ(button->buyTextGtx->text, c.text);
        EXPECT_EQ(button->softCurrencyIconGameObject->ActiveSelf(), c.softIcon);
        EXPECT_EQ(button->hardCurrencyIconGameObject->ActiveSelf(), !c.softIcon);
    }
    EXPECT_EQ(button->iconImage->sprite, std::string("Thumbnails/") + c.food);
}
// GoogleTest needs unique names within a suite, so the amount is part of the name: Cupcake appears
// as CupcakeOwned0 and CupcakeOwned3.
INSTANTIATE_TEST_SUITE_P(Foods, FoodButtonLooks,
                         ::testing::Values(LookCase{"Apple", 0, false, true, false, true, "10"},
                                           LookCase{"Carrot", 0, false, true, false, false, "1"},
                                           LookCase{"Cupcake", 0, false, false, true, false, ""},
                                           LookCase{"Cupcake", 3, true, false, false, false, "3"},
                                           LookCase{"Apple", 2, true, false, false, false, "2"}),
                         [](const auto& info) { return std::string(info.param.food) + "Owned" + std::to_string(info.param.owned); });

}  // namespace
}  // namespace bm::test
