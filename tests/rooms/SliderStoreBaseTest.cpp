/*
 * Checks the rules of the store controller itself: the item names it reports, what it shows, when
 * it falls back to idle, and when back and restock calls take effect. Several tests put the state
 * machine straight into a state and call the handlers directly, so they need no real popup.
 */
#include <gtest/gtest.h>

#include "services/Quarn.h"
#include "tests/rooms/StoreTestSupport.h"

namespace bm::test {
namespace {

class StoreBase : public StoreWorld {};

TEST_F(StoreBase, AnalyticsItemNamesComeFromTheRecordName) {
    // A leading "Decoration_" is dropped and two parts are kept, so
    // "Decoration_Furniture_Lamp_Blue" gives "Furniture_Lamp" and colour variants share one name.
    // Names with nothing to drop come back unchanged.
    for (const auto& [record, item] : std::vector<std::pair<std::string, std::string>>{
             {"Decoration_Furniture_Lamp", "Furniture_Lamp"},
             {"Decoration_Furniture_Lamp_Blue", "Furniture_Lamp"},
             {"Furniture_Lamp", "Furniture_Lamp"},
             {"Lamp", "Lamp"},
             {"", ""}})
        EXPECT_EQ(BaseSliderStoreController::AnalyticsItemName(record), item) << record;
}

TEST_F(StoreBase, AMissingPopupReturnsTheStoreToIdleWithItsInterfaceShown) {
    // Without a popup stack no popup can be made.
    eng::Destroy(popups->gameObject());
    // The step lets the destruction take effect before the accessor is checked for null.
    engine->Step();
    ASSERT_EQ(Quarn::PopUp(), nullptr);
    MakeLampStand();
    SetStand(stand, lamp);
    stand->SetFirstTapped(true);
    stand->Tap();
    EXPECT_TRUE(store->IsIdle());
    EXPECT_TRUE(store->uiShown);
    EXPECT_FALSE(store->buyPopup);
    store->OpenReloadPopup();
    EXPECT_TRUE(store->IsIdle());
    EXPECT_TRUE(store->uiShown);
}

TEST_F(StoreBase, ShowingTheStoreShowsTheCurrencyBarAndThePanels) {
    // All is hidden first, so the Visible checks below prove that ShowStore did the showing.
    currencyBar->Hide(true);
    for (const auto& panel : ui->StoreSwitchDisplay()) panel->Hide(true);
    store->ShowStore();
    engine->StepFor(0.5);
    EXPECT_EQ(currencyBar->state, QuarnDisplay::State::Visible);
    for (const auto& panel : ui->StoreSwitchDisplay()) {
        EXPECT_EQ(panel->state, QuarnDisplay::State::Visible);
        EXPECT_FLOAT_EQ(panel->showDuration, ProjectDefinitions::DISPLAY_SHOW_DURATION);
    }
    store->HideAllUI();
    for (const auto& panel : ui->StoreSwitchDisplay()) EXPECT_EQ(panel->state, QuarnDisplay::State::Hidden);
}

TEST_F(StoreBase, BackLeavesTheStoreOnlyFromIdle) {
    navigation->PushScene("A");
    ASSERT_TRUE(Settle());
    navigation->PushScene("B");
    ASSERT_TRUE(Settle());
    store->StateMachine()->ChangeState(store->popup);
    store->BackButton();
    EXPECT_TRUE(Settle());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "B"}));
    // Accepting returns the store to idle, so the same back call that was just ignored now pops
    // "B".
    store->OnPopupAccept();
    store->BackButton();
    EXPECT_TRUE(Settle());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
}

TEST_F(StoreBase, AWatchedRestockMovesToTheRestockStateAndAPurchaseRefreshesTheSelectedStand) {
    store->StateMachine()->ChangeState(store->popup);
    store->OnReloadWithAdSuccess();
    EXPECT_TRUE(store->In(store->reload));
    store->OnPopupAccept();
    EXPECT_TRUE(store->In(store->reload)) << "a popup closing after the video leaves the restock running";

    MakeLampStand();
    SetStand(stand, lamp);
    Item("furniture-lamp")->SetAmount(1);
    store->OnItemPurchased();
    // The stand refreshes a frame after the purchase call, so its state is read only after a step.
    engine->Step();
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Sold);
}

}  // namespace
}  // namespace bm::test
