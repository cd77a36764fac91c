/*
 * Drives the dress-up store through opening, restocking, changing sliders, taking bundles, buying
 * and closing, and compares the saved record with the stands and the buttons. On opening, the
 * handler goes through its sliders, restocks those whose saved time has passed and writes the
 * record back through the keeper, after which the store becomes idle. Most steps therefore wait
 * for idle before they look at results. Time is moved either by shifting the device clock or by
 * giving NTimeManager an offset, and the tests that use the offset set it back to zero at their
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "framework/clock/NTimeManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Resources.h"
#include "rooms/dressupstore/BundlesSliderMannequinStand.h"
#include "rooms/stores/SliderStoreBuyPopup.h"
#include "rooms/stores/StoreSliderReloadPopup.h"
#include "tests/framework/clock/ClockAheadCases.h"
#include "tests/rooms/dressupstore/DressUpStoreTestSupport.h"
#include "tests/rooms/ButtonChecks.h"

namespace bm::storetest {
namespace {

using Type = DressUpSliderType;

eng::TimeSpan Hours(int h) { return eng::TimeSpan::FromHours(h); }

// A restock sets the next one this many hours after the game time it ran at.
void ExpectReloadAfter(const DressUpStoreSave& save, Type type, const eng::DateTime& from, const eng::DateTime& to, int hours) {
    // The exact moment of the restock is unknown, only that it lies between the two readings, so
    // the new time must fall between from and to, each plus the interval.
    const eng::DateTime reload = save.GetSliderReloadTime(type);
    EXPECT_GE(reload, from + Hours(hours)) << SliderTypeName(type);
    EXPECT_LE(reload, to + Hours(hours)) << SliderTypeName(type);
}

class DressUpStore : public StoreWorld {};

TEST_F(DressUpStore, FirstOpeningRestocksEverySliderInListOrderAndFocusesTheAskedSlider) {
    // Set before opening, because the opening reads it to decide which slider gets the focus.
    refs->sliderFromPages = Type::Head;
    const eng::DateTime before = NTimeManager::CurrentTime();
    ASSERT_TRUE(Open());
    const eng::DateTime after = NTimeManager::CurrentTime();

    // The log has one entry for each stand that was set. Keeping only the first entry of each type
    // turns MainBody, MainBody, Limbs into MainBody, Limbs, which is the order the sliders were
    // filled in.
    std::vector<Type> firstSetOf;
    for (Type t : RecordingStand::SetOrder())
        if (std::find(firstSetOf.begin(), firstSetOf.end(), t) == firstSetOf.end()) firstSetOf.push_back(t);
    EXPECT_EQ(firstSetOf, (std::vector<Type>{Type::MainBody, Type::Limbs, Type::Head, Type::Bundles}));
    for (Type t : {Type::MainBody, Type::Limbs, Type::Head}) ExpectReloadAfter(keeper->SaveData(), t, before, after, 12);
    // Bundles restock once a day, the other three sliders twice.
    ExpectReloadAfter(keeper->SaveData(), Type::Bundles, before, after, 24);

    ASSERT_NE(handler->SelectedSlider(), nullptr);
    EXPECT_EQ(handler->SelectedSlider()->type, Type::Head);
    EXPECT_TRUE(ui->HeadBodySliderButton()->IsSelected());
    EXPECT_FALSE(ui->MainBodySliderButton()->IsSelected());
    EXPECT_FALSE(ui->BundlesButton()->IsSelected());
    EXPECT_TRUE(Slider(Type::Head)->slider->IsFocused());
    EXPECT_FALSE(Slider(Type::MainBody)->slider->IsFocused());
    // Only the focused slider's stands are out.
    for (Type t : {Type::MainBody, Type::Limbs, Type::Head, Type::Bundles})
        for (const auto& stand : Slider(t)->slider->Stands())
            EXPECT_EQ(stand->popJuiceEffect->IsShowing(), t == Type::Head) << SliderTypeName(t);
    // The record reached the save with its new restock times.
    const auto stored = eng::RecordJson::FromJson<DressUpStoreSave>(keeper->rawStoreData.Value());
    // Parsing must succeed before the value is read; going on with an empty optional would be
    // undefined.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GetSliderReloadTime(Type::Head), keeper->SaveData().GetSliderReloadTime(Type::Head));
}

// A positive beforeNow puts the saved restock in the past; -Hours(1) puts it an hour ahead.
struct DueCase {
    const char* name;
    eng::TimeSpan beforeNow;   // how long before the game time the saved restock lies
    bool restocks;
};
// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct for failures to show the case name.
void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }
class ReloadAtOpening : public StoreWorld, public ::testing::WithParamInterface<DueCase> {};

// The comparison is strict: a time equal to now is not yet due, while one a single tick earlier
// is.
TEST_P(ReloadAtOpening, RestocksOnlyWhenTheTimeHasPassed) {
    const DueCase c = GetParam();
    ASSERT_TRUE(Open());
    // The opening's check of its first slider runs at once when started, so the game time does not
    // move between setting the restock time and comparing it.
    const eng::DateTime due = NTimeManager::CurrentTime() - c.beforeNow;
    // Saves a stock of exactly one item, so a count of one after the check shows that the stock
    // was kept.
    keeper->SaveData().SetMainBodyStandSaveData(due, {clothing->GetClothingByName("StripedTop")});
    keeper->SaveData().ProcessSavedData();
    handler->StartRoutine(handler->CheckandSetSliders());
    // A restock writes a time about twelve hours ahead, so any difference from due means that one
    // took place.
    const bool restocked = keeper->SaveData().GetSliderReloadTime(Type::MainBody) != due;
    EXPECT_EQ(restocked, c.restocks);
    if (!c.restocks) {
        EXPECT_EQ(keeper->SaveData().MainBodyClothingStands().size(), 1u) << "the saved stock is kept";
    }
}
INSTANTIATE_TEST_SUITE_P(Table, ReloadAtOpening,
                         ::testing::Values(DueCase{"EqualToNow", eng::TimeSpan::Zero(), false},
                                           DueCase{"OneTickEarlier", eng::TimeSpan(1), true},
                                           DueCase{"InTheFuture", -Hours(1), false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DressUpStoreClockPutRight : public StoreWorld, public ::testing::WithParamInterface<clocktest::ClockAheadCase> {};

// The store opens while the clock is ahead, so the saved times lie too far off once the clock is
// right. The next check must shorten the wait to one interval without changing the stock.
TEST_P(DressUpStoreClockPutRight, EverySliderRestocksAtMostItsIntervalAfterTheClockIsPutRight) {
    clocktest::MoveDeviceClock(GetParam().ahead);
    ASSERT_TRUE(Open());
    // Remembered before the clock moves back, so that holding the time can be told apart from
    // restocking.
    const std::vector<std::string> mainBody = Shown(Type::MainBody);
    clocktest::MoveDeviceClock(-GetParam().ahead);
    const eng::RoutineHandle check = handler->StartRoutine(handler->CheckandSetSliders());
    ASSERT_TRUE(engine->StepUntil([&check] { return check.Done(); }, 400));

    const eng::DateTime now = NTimeManager::CurrentTime();
    for (Type t : {Type::MainBody, Type::Limbs, Type::Head, Type::Bundles}) {
        const double hours = (keeper->SaveData().GetSliderReloadTime(t) - now).TotalHours();
        EXPECT_LE(hours, t == Type::Bundles ? 24.0 : 12.0) << SliderTypeName(t);
        // The lower bounds show that the wait was cut to the full interval and not to something
        // shorter: between 11.9 and 12 hours, or 23.9 and 24 for bundles.
        EXPECT_GT(hours, t == Type::Bundles ? 23.9 : 11.9) << SliderTypeName(t);
    }
    EXPECT_EQ(Shown(Type::MainBody), mainBody) << "held, not restocked";
    const auto stored = eng::RecordJson::FromJson<DressUpStoreSave>(keeper->rawStoreData.Value());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GetSliderReloadTime(Type::Limbs), keeper->SaveData().GetSliderReloadTime(Type::Limbs)) << "the held time is stored";

    // Twelve hours after the clock was put right the held time has been reached, so the running
    // countdown has to restock the focused slider and move its time on.
    const eng::DateTime held = keeper->SaveData().GetSliderReloadTime(Type::MainBody);
    eng::DeviceClock::Advance(Hours(12));
    engine->StepFor(5.0);
    EXPECT_GT(keeper->SaveData().GetSliderReloadTime(Type::MainBody), held) << "the focused slider restocked on time";
}
INSTANTIATE_TEST_SUITE_P(Table, DressUpStoreClockPutRight, clocktest::ClockAheadCases(), clocktest::ClockAheadName);

TEST_F(DressUpStore, EveryButtonOfTheSceneSquashesWhenPressedAndShakesToRefuse) {
    ASSERT_TRUE(Open());
    const std::vector<TuftButton*> buttons = eng::GameObject::FindObjectsOfType<TuftButton>(true);
    // Without this check the loop would pass even if the scene had no buttons at all.
    ASSERT_GE(buttons.size(), 2u) << "back and restock";
    for (TuftButton* button : buttons) bm::test::ExpectAnimated(*engine, *button);
}

TEST_F(DressUpStore, PicksAreUnownedNotPremiumAndNeverRepeatWhatTheSliderShowed) {
    // Of the two hats only the straw hat is left to sell; the helmet is premium.
    Own(accessories->GetAccessoryByName("BeanieHat"));
    refs->sliderFromPages = Type::Head;
    ASSERT_TRUE(Open());
    // Reads the hats from the saved record, not from the stands; the stands are checked separately
    // through Shown.
    const auto hats = [this] {
        std::vector<std::string> names;
        for (const auto& accessory : keeper->SaveData().HeadAccessoryStands())
            if (accessory->Type() == AccessoryType::Hat) names.push_back(accessory->name);
        return names;
    };
    EXPECT_EQ(hats(), std::vector<std::string>{"StrawHat"});
    for (const auto& accessory : keeper->SaveData().HeadAccessoryStands()) {
        EXPECT_FALSE(accessory->IsPremium()) << accessory->name;
        EXPECT_FALSE(accessory->ExistsInInventory()) << accessory->name;
    }
    const auto shown = Shown(Type::Head);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "StrawHat"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "AcornHelmet"), shown.end());

    // A restock may not offer the straw hat again, so the hat entry finds nothing.
    store->ReloadSlider();
    ASSERT_TRUE(Idle());
    // The straw hat is still unowned here, so it is missing only because the slider has just shown
    // it.
    EXPECT_TRUE(hats().empty());
    EXPECT_FALSE(Shown(Type::Head).empty()) << "the other entries still offer their items";
}

TEST_F(DressUpStore, ASliderWithNothingLeftShowsOneOutOfStockStandAndHidesTheRestockButton) {
    // Owning these three leaves the limbs slider with nothing it could sell, so the opening has to
    // mark it as out of stock.
    for (const char* name : {"StripySocks", "WoolMittens", "RainBoots"}) Own(clothing->GetClothingByName(name));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Slider(Type::Limbs)->outOfStock);
    EXPECT_EQ(Shown(Type::Limbs), std::vector<std::string>{""});
    EXPECT_EQ(Slider(Type::Limbs)->slider->Stands().front()->CurrentState(), BaseStandController::StandState::OutOfStock);
    // One entry in the log means that only a single stand, on a single slider, was set this way.
    EXPECT_EQ(log->Count("Out of stock"), 1);
    EXPECT_FALSE(Slider(Type::MainBody)->outOfStock);

    store->FocusSlider(Type::Limbs);
    ASSERT_TRUE(Idle());
    // The button is hidden with a transition, so some frames have to pass before its state is
    // checked.
    Settle(20);
    EXPECT_TRUE(ui->ResetTimerButton()->IsHidden());
    EXPECT_GE(log->Count("UpdateReloadTimer:OutOfStock True"), 1);
}

TEST_F(DressUpStore, ABundleEntryOfAnotherKindEndsAfterItsNumberToShow) {
    Build();
    // The list has to be replaced between Build and Init, because Init is what fills the sliders.
    // This entry asks for three stands of a kind that yields none, so it must use up its number
    // without adding any.
    store->bundlesStandTypeToAdd = {BundleStandStruct{BundleStandType::None, 3}};
    store->Init();
    // This fails if filling the slider never comes to an end, since the store would then not reach
    // idle.
    ASSERT_TRUE(Idle(400));
    EXPECT_TRUE(Shown(Type::Bundles).empty());
    EXPECT_TRUE(keeper->SaveData().bundlesStandIdentity.bundleIdentities.empty());
}

TEST_F(DressUpStore, AnIdentityThatNoLongerResolvesIsSkipped) {
    // With all four times five hours ahead no slider is due, so the opening shows the saved stock
    // and picks nothing new.
    const eng::DateTime later = NTimeManager::CurrentTime() + Hours(5);
    DressUpStoreSave save;
    save.SetMainBodyStandSaveData(later, {clothing->GetClothingByName("WoolJumper")});
    ClothingStandIdentity gone;
    gone.saveIdentity = SaveIdentity("no-such-record", "Gone");
    // The unknown identity goes to the front, so the jumper behind it is reached only if the
    // loading carries on after the miss.
    save.mainBodyStandIdentity.clothingIdentities.insert(save.mainBodyStandIdentity.clothingIdentities.begin(), gone);
    // The remaining sliders get a future time and an empty stock. The loop works through member
    // pointers and compiles only while the three setters share one signature.
    for (auto set : {&DressUpStoreSave::SetLimbsStandSaveData, &DressUpStoreSave::SetHeadStandSaveData,
                     &DressUpStoreSave::SetBundlesStandSaveData})
        (save.*set)(later, {});
    keeper->rawStoreData.Value(eng::RecordJson::ToJson(save));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Shown(Type::MainBody), std::vector<std::string>{"WoolJumper"});
}

TEST_F(DressUpStore, TheCountdownAtZeroRestocksTheFocusedSliderOnceAndRestartsFromTheNewTime) {
    ASSERT_TRUE(Open());
    const eng::DateTime first = keeper->SaveData().GetSliderReloadTime(Type::MainBody);
    const eng::DateTime limbsFirst = keeper->SaveData().GetSliderReloadTime(Type::Limbs);
    const size_t standsSetBefore = RecordingStand::SetOrder().size();
    // The offset goes one second beyond the interval, so the restock is due without waiting in
    // real time.
    NTimeManager::OverwriteCurrentTime(Hours(12) + eng::TimeSpan::FromSeconds(1));
    engine->StepFor(5.0);
    const eng::DateTime second = keeper->SaveData().GetSliderReloadTime(Type::MainBody);
    EXPECT_GE(second, first + Hours(12));
    // One restock: every stand of the slider was set again once, and no other slider restocked.
    const size_t mainBodyStands = Slider(Type::MainBody)->slider->Stands().size();
    // The log grows by one for each stand set, so a slider of four stands adds four for one
    // restock and eight for two.
    EXPECT_EQ(RecordingStand::SetOrder().size() - standsSetBefore, mainBodyStands);
    // The limbs slider was stocked at the same opening and is due as well, but the countdown
    // serves only the slider in focus.
    EXPECT_EQ(keeper->SaveData().GetSliderReloadTime(Type::Limbs), limbsFirst);
    // The routine is there and not finished, so a new countdown followed the one that ran out.
    EXPECT_TRUE(store->TimerCoroutine().IsValid());
    EXPECT_FALSE(store->TimerCoroutine().Done());
    engine->StepFor(3.0);
    EXPECT_EQ(keeper->SaveData().GetSliderReloadTime(Type::MainBody), second) << "the new countdown has not ended";
    // The offset belongs to no fixture object, so it is set back here to keep it from shifting the
    // time in later tests.
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
}

TEST_F(DressUpStore, TheRestockButtonIsHiddenOnTheBundlesSliderWhichNeverOpensTheRestockPopup) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(ui->ResetTimerButton()->IsHidden());
    store->FocusSlider(Type::Bundles);
    ASSERT_TRUE(Idle());
    Settle(20);
    EXPECT_TRUE(ui->ResetTimerButton()->IsHidden());
    store->OpenReloadPopup();
    // Checked with no frame in between: the call was turned down at once, so the store never left
    // idle.
    EXPECT_TRUE(store->IsIdle());
    // Coming back to idle from a popup keeps it hidden.
    store->StateMachine()->ChangeState(*store->IdleState());
    Settle(20);
    EXPECT_TRUE(ui->ResetTimerButton()->IsHidden());
}

TEST_F(DressUpStore, AFocusRequestDuringAFocusChangeIsIgnoredAndTheChangeTakesHalfASecondWithItsSound) {
    ASSERT_TRUE(Open());
    store->FocusSlider(Type::Limbs);
    engine->Step();
    // This request is dropped and not queued: when the change is over, the limbs slider is
    // selected and the head slider is not.
    store->FocusSlider(Type::Head);
    EXPECT_FALSE(ui->MainBodySliderButton()->enabled()) << "the slider buttons are off during the change";
    // With the earlier frame this is just over 0.3 s, past the entry of the new slider at 0.25 s
    // but before the end at 0.5 s. The next 0.3 s go past that end.
    engine->StepFor(0.3);
    EXPECT_TRUE(handler->IsBusy());
    EXPECT_TRUE(Playing("MENU_OPEN"));   // the new slider came in after 0.1 + 0.15 s
    engine->StepFor(0.3);
    EXPECT_FALSE(handler->IsBusy()) << "0.1 + 0.15 + 0.25 s in all";
    EXPECT_EQ(handler->SelectedSlider()->type, Type::Limbs);
    EXPECT_TRUE(ui->LimbsBodySliderButton()->IsSelected());
    EXPECT_TRUE(ui->MainBodySliderButton()->enabled());
    // The same request now succeeds, so it was only the change in progress that blocked it before.
    store->FocusSlider(Type::Head);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(handler->SelectedSlider()->type, Type::Head);
}

struct NameCase {
    const char* asset;
    const char* reported;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.asset; }
class BuyPopupName : public ::testing::TestWithParam<NameCase> {};
// The name is cut at its second underscore: "A_B_C_D" gives "A_B", while "Top_Striped" and
// "StripedTop" have no second one and stay whole.
TEST_P(BuyPopupName, IsTheFirstTwoPartsOfTheAssetName) {
    EXPECT_EQ(DressUpStoreController::BuyPopupItemName(GetParam().asset), GetParam().reported);
}
// The asset also serves as the name of the case, so assets must differ and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BuyPopupName,
                         ::testing::Values(NameCase{"Top_Striped_Blue", "Top_Striped"}, NameCase{"Top_Striped", "Top_Striped"},
                                           NameCase{"StripedTop", "StripedTop"}, NameCase{"A_B_C_D", "A_B"}),
                         [](const auto& info) { return std::string(info.param.asset); });

TEST_F(DressUpStore, ClosingStopsTheCountdownAndCurtainsTheStore) {
    ASSERT_TRUE(Open());
    store->StartRoutine(store->BeginClosing());
    // Read right after the start of the routine, with no frame between: closing stops the
    // countdown in its first stretch, before it waits for anything.
    EXPECT_TRUE(store->TimerCoroutine().Done());
    // Thirteen hours make a restock due, so a countdown that was still running would take the
    // store out of its closing state.
    NTimeManager::OverwriteCurrentTime(Hours(13));
    ASSERT_TRUE(engine->StepUntil([this] { return !store->isClosing; }, 100));
    EXPECT_EQ(store->StateMachine()->CurrentState(), store->ClosingState()) << "no restock brought the store back to idle";
    EXPECT_TRUE(curtain->IsShowing());
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
}


// The bundles slider on the game's own bundle mannequin.
class BundleTaking : public StoreWorld {
protected:
    // Returns false when the mannequin is missing or the store does not settle, so a test can stop
    // there with an assertion. The template must be swapped in after Build and before Init, which
    // makes the stands.
    bool OpenOnBundles() {
        refs->sliderFromPages = Type::Bundles;
        Build();
        handler->bundleOutfitMannequin = eng::Resources::Load<eng::Template>("Models/Mannequins/BundleOutfitMannequin");
        if (handler->bundleOutfitMannequin == nullptr) return false;
        store->Init();
        return Idle(600) && Settle(40);
    }
    // Gives null both when the slider has no stands and when its first stand is of another type.
    BundlesSliderMannequinStand* BundleStand() const {
        const auto& stands = Slider(Type::Bundles)->slider->Stands();
        return stands.empty() ? nullptr : dynamic_cast<BundlesSliderMannequinStand*>(stands.front().Get());
    }
    // Two taps from presses that began on the stand: the first shows the price, the second takes it.
    std::shared_ptr<SellablePartnerItemData> Take() {
        BundlesSliderMannequinStand* stand = BundleStand();
        if (stand == nullptr) return nullptr;
        // Held before the taps, because taking the bundle starts a restock that can put other data
        // on the stand.
        auto bundle = stand->Data();
        for (int tap = 0; tap < 2; ++tap) {
            // Set again before each tap, since no real press comes first to mark the stand as the
            // one touched.
            stand->SetFirstTapped(true);
            stand->Tap();
        }
        return bundle;
    }
};

TEST_F(BundleTaking, ATakenBundleIsOwnedAndTheBundlesSliderRestocksWithAnother) {
    ASSERT_TRUE(OpenOnBundles());
    ASSERT_NE(BundleStand(), nullptr);
    const auto taken = Take();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->ExistsInInventory());
    EXPECT_TRUE(taken->IsRecentlyUnlocked());
    // No frame has run since the second tap, so taking the bundle starts the restock directly.
    EXPECT_EQ(store->StateMachine()->CurrentState(), store->ReloadSliderState());
    ASSERT_TRUE(Idle(200));
    Settle(20);
    ASSERT_NE(BundleStand(), nullptr);
    ASSERT_TRUE(BundleStand()->Data() != nullptr);
    EXPECT_NE(BundleStand()->Data()->UniqueID(), taken->UniqueID()) << "an owned bundle is never offered again";
    EXPECT_EQ(handler->SelectedSlider()->type, Type::Bundles);
}

TEST_F(BundleTaking, TakingTheLastBundleMovesTheFocusToTheMainBodyAfterASecond) {
    const auto& all = bundles->GetAllBundles();
    ASSERT_FALSE(all.empty());
    // Starts at 1, so every bundle but the first is owned and the first is the only one left to
    // offer.
    for (size_t i = 1; i < all.size(); ++i) Own(all[i]);
    ASSERT_TRUE(OpenOnBundles());
    ASSERT_NE(BundleStand(), nullptr);
    ASSERT_EQ(BundleStand()->Data(), all.front());
    Take();
    EXPECT_FALSE(bundles->HaveBundlesToSell());
    // Just short of the one second delay, so the focus must still be on the bundles slider.
    engine->StepFor(0.9);
    EXPECT_EQ(handler->SelectedSlider()->type, Type::Bundles);
    ASSERT_TRUE(Idle(100));
    Settle(20);
    EXPECT_EQ(handler->SelectedSlider()->type, Type::MainBody);
    // The check is on the button's parent object, as that is what gets switched off, not the
    // button alone.
    EXPECT_FALSE(ui->BundlesButton()->gameObject()->Parent()->ActiveSelf()) << "no bundle is left to sell";
}


class Buying : public StoreWorld {
protected:
    void TearDown() override {
        // The registered callback refers to a local of the test. Clearing it here also covers a
        // test that ends early on a failed assertion, so it is not called after that local is
        // gone.
        BoutiquePurchaseReport::Register(nullptr);
        StoreWorld::TearDown();
    }
    // The first selling stand of the head slider with a hat, the subcategory the first level opens.
    BaseStandController* Hat() const {
        // Passes over empty stands, items that are not accessories, and hats that are locked, sold
        // or otherwise not on sale. Null means there is no hat to buy.
        for (const auto& stand : Slider(Type::Head)->slider->Stands()) {
            auto accessory = stand ? std::dynamic_pointer_cast<AccessoryData>(stand->Data()) : nullptr;
            if (accessory != nullptr && accessory->Type() == AccessoryType::Hat &&
                stand->CurrentState() == BaseStandController::StandState::Selling)
                return stand.Get();
        }
        return nullptr;
    }
};

TEST_F(Buying, ACurrencyPurchaseReportsTheBoutiqueTaskMarksTheSliderAndSellsTheStand) {
    int reports = 0;
    BoutiquePurchaseReport::Register([&reports] { ++reports; });
    // A balance this large keeps the price from deciding the outcome. The hat subcategory is
    // unlocked before the opening, so that its stand comes up on sale.
    InventoryDatabase::GetItemByUniqueID("cur-soft")->SetAmount(100000);
    accessories->UnlockSubcategory(AccessoryType::Hat);
    refs->sliderFromPages = Type::Head;
    ASSERT_TRUE(Open());
    BaseStandController* stand = Hat();
    ASSERT_NE(stand, nullptr);
    const auto hat = stand->Data();
    // Marks the stand as the one pressed, as a real press would; one tap is then enough to open
    // the popup.
    stand->SetFirstTapped(true);
    stand->Tap();
    EXPECT_EQ(store->StateMachine()->CurrentState(), store->ShowingPopupState());
    auto* popup = eng::GameObject::FindObjectOfType<SliderStoreBuyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->storeName, "DressUp");
    EXPECT_EQ(popup->sliderName, "Head");
    Settle(20);
    popup->Buy();
    ASSERT_TRUE(Idle(200));
    Settle(5);
    EXPECT_TRUE(hat->ExistsInInventory());
    EXPECT_EQ(reports, 1);
    // The slider is listed exactly once: a single purchase marks it a single time and marks no
    // other slider.
    EXPECT_EQ(keeper->interactedOnSliders, std::vector<Type>{Type::Head});
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Sold);
}


TEST_F(DressUpStore, AWatchedRestockVideoRestocksTheFocusedSliderAndMarksIt) {
    refs->sliderFromPages = Type::Head;
    ASSERT_TRUE(Open());
    // The time from the opening, kept so that the later one can be shown to come from the video's
    // restock.
    const eng::DateTime before = keeper->SaveData().GetSliderReloadTime(Type::Head);
    store->OpenReloadPopup();
    EXPECT_EQ(store->StateMachine()->CurrentState(), store->ShowingPopupState());
    auto* popup = eng::GameObject::FindObjectOfType<StoreSliderReloadPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->storeName, "DressUpStore");
    EXPECT_EQ(popup->sliderName, "Head");
    EXPECT_EQ(currencyBar->state, QuarnDisplay::State::Hidden);
    engine->StepFor(1.0);
    // Calling an empty std::function throws, so the callback is checked before it is run. No video
    // is played here.
    ASSERT_TRUE(popup->onSuccess);
    popup->onSuccess();   // what a watched video runs
    EXPECT_EQ(store->StateMachine()->CurrentState(), store->ReloadSliderState());
    EXPECT_EQ(keeper->interactedOnSliders, std::vector<Type>{Type::Head});
    ASSERT_TRUE(Idle());
    EXPECT_GT(keeper->SaveData().GetSliderReloadTime(Type::Head), before);
}

TEST_F(DressUpStore, ClosingTheCurrencyShopOnceNothingIsLockedUnlocksEveryStand) {
    ASSERT_TRUE(Open());
    // Counts over all sliders and not just the focused one, since closing the currency shop
    // affects every stand.
    const auto lockedStands = [this] {
        int n = 0;
        for (const DressUpStoreSlider& slider : handler->sliders)
            for (const auto& stand : slider.slider->Stands())
                if (stand && stand->IsLocked()) ++n;
        return n;
    };
    ASSERT_GT(lockedStands(), 0) << "a new player has locked subcategories";
    // Puts the store in its popup state directly, without opening a popup, so that
    // OnIAPPopupClosed starts from the state it would follow.
    store->StateMachine()->ChangeState(*store->ShowingPopupState());
    store->OnIAPPopupClosed();
    EXPECT_GT(lockedStands(), 0) << "still locked subcategories keep their stands locked";
    // While some subcategory is still locked, closing the shop must not even try to unlock stands.
    EXPECT_EQ(log->Count("Unlock"), 0);
    clothing->UnlockAllSubcategories();
    accessories->UnlockAllSubcategories();
    store->StateMachine()->ChangeState(*store->ShowingPopupState());
    store->OnIAPPopupClosed();
    EXPECT_EQ(lockedStands(), 0);
    // Both closings were logged but only the second freed the stands, so the unlocking depends on
    // the subcategories and not on the closing alone.
    EXPECT_EQ(log->Count("OnIAPPopupClosed"), 2);
    EXPECT_TRUE(store->IsIdle());
}

}  // namespace
}  // namespace bm::storetest
