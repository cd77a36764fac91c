/*
 * Checks a single stand in the store: which marker and model it shows for its item, when a tap
 * opens the buy popup, and how it behaves when sold, restocked or locked. SetStand works out the
 * state from the item and what the player owns, and that state decides the marker. Owning the item
 * later does not change the stand by itself; it has to be told of the purchase and needs one more
 * frame. Two parameterised suites cover the combinations of marker and tap conditions.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Text.h"
#include "tests/rooms/StoreTestSupport.h"

namespace bm::test {
namespace {

// A marker that is missing or destroyed counts as not shown.
bool Shown(const eng::Ref<eng::GameObject>& marker) { return marker && marker->ActiveSelf(); }

// One stand on the shelf of an idle store; the lamp sells at 150 soft coins.
class Stand : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        MakeLampStand();
    }
};

TEST_F(Stand, APriceOf1234ShowsWithAThousandsSeparatorAndNoDecimals) {
    SetPrice("furniture-lamp", 1234);
    SetStand(stand, lamp);
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Selling);
    EXPECT_TRUE(Shown(stand->priceMarker));
    EXPECT_FALSE(Shown(stand->adMarker));
    ASSERT_NE(stand->priceTextMesh.Get(), nullptr);
    EXPECT_EQ(stand->priceTextMesh->text, "1,234");
}

TEST_F(Stand, PricesFormatAsWholeGroupedNumbers) {
    // 999 and 1000 sit on either side of the first separator, and 1234567 needs two of them.
    for (const auto& [price, text] : std::vector<std::pair<int, std::string>>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}})
        EXPECT_EQ(BaseStandController::FormatPrice(price), text) << price;
}

// One row of the marker table: the first three flags describe the item and its owner, and the rest
// is the state and the markers expected from them.
struct MarkerCase {
    const char* name;
    bool premium;
    bool usesAds;
    bool owned;
    BaseStandController::StandState state;
    bool ad, price, sold;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class StandMarkers : public Stand, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(StandMarkers, TheItemDecidesWhichMarkerShows) {
    const MarkerCase& c = GetParam();
    // Flags and ownership are set before SetStand, because that call is what turns them into a
    // state.
    lamp->isPremium = c.premium;
    lamp->usesAds = c.usesAds;
    if (c.owned) Item("furniture-lamp")->SetAmount(1);
    SetStand(stand, lamp);
    EXPECT_EQ(stand->CurrentState(), c.state);
    EXPECT_EQ(Shown(stand->adMarker), c.ad);
    EXPECT_EQ(Shown(stand->priceMarker), c.price);
    EXPECT_EQ(Shown(stand->soldMarker), c.sold);
    EXPECT_FALSE(Shown(stand->outOfStockMarker));
    EXPECT_TRUE(stand->frontPrefabInstance) << "the item is on show in every case";
}

using S = BaseStandController::StandState;
// Premium and usesAds each replace the price with the ad marker. Ownership outranks both price and
// premium: "OwnedPremium" shows the sold marker alone.
INSTANTIATE_TEST_SUITE_P(Items, StandMarkers,
                         ::testing::Values(MarkerCase{"ForSale", false, false, false, S::Selling, false, true, false},
                                           MarkerCase{"Premium", true, false, false, S::Selling, true, false, false},
                                           MarkerCase{"ForAnAd", false, true, false, S::Selling, true, false, false},
                                           MarkerCase{"Owned", false, false, true, S::Sold, false, false, true},
                                           MarkerCase{"OwnedPremium", true, false, true, S::Sold, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stand, WithoutAnItemTheStandIsOutOfStockAndShowsNoModel) {
    SetStand(stand, nullptr);
    EXPECT_EQ(stand->CurrentState(), S::OutOfStock);
    EXPECT_TRUE(Shown(stand->outOfStockMarker));
    EXPECT_FALSE(stand->frontPrefabInstance);
}

TEST_F(Stand, ARestockReplacesTheModelOfASoldStand) {
    Item("furniture-lamp")->SetAmount(1);
    SetStand(stand, lamp);
    ASSERT_EQ(stand->CurrentState(), S::Sold);
    // The Ref turns false once the old model is destroyed, which takes a frame. The single child
    // counted below shows that the new model replaced the old one and was not added beside it.
    eng::Ref<eng::GameObject> oldModel = stand->frontPrefabInstance;
    SetStand(stand, Record("furniture-rug", "Decoration_Furniture_Rug"));
    engine->Step();
    EXPECT_FALSE(oldModel);
    EXPECT_TRUE(stand->frontPrefabInstance);
    EXPECT_EQ(stand->frontSpawnPoint->gameObject()->Children().size(), 1u);
    EXPECT_EQ(stand->CurrentState(), S::Selling);
}

TEST_F(Stand, APurchaseTurnsTheStandToSoldOneFrameLater) {
    SetStand(stand, lamp);
    Item("furniture-lamp")->SetAmount(1);
    stand->ItemPurchased();
    EXPECT_EQ(stand->CurrentState(), S::Selling);
    engine->Step();
    EXPECT_EQ(stand->CurrentState(), S::Sold);
    EXPECT_TRUE(Shown(stand->soldMarker));
    EXPECT_TRUE(stand->frontPrefabInstance) << "a sold stand keeps showing its item";
}

// One row of the tap table: three conditions, and whether the buy popup should open under them.
struct TapCase {
    const char* name;
    bool firstTapped;
    bool idle;
    bool owned;
    bool opens;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class StandTap : public Stand, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StandTap, OnlyASellingStandFirstTappedInAnIdleStoreOpensTheBuyPopup) {
    const TapCase& c = GetParam();
    if (c.owned) Item("furniture-lamp")->SetAmount(1);
    SetStand(stand, lamp);
    // Clears the selection first, so finding this stand selected afterwards proves that the tap
    // did it.
    slider->SetSelectedStand(nullptr);
    // Any state but idle must block the tap; the tutorial state is the one used here.
    if (!c.idle) store->StateMachine()->ChangeState(store->tutorial);
    stand->SetFirstTapped(c.firstTapped);
    stand->Tap();
    EXPECT_EQ(store->In(store->popup), c.opens);
    EXPECT_EQ(slider->SelectedStand() == stand, c.opens);
    EXPECT_EQ(static_cast<bool>(store->buyPopup), c.opens);
}

// Each of the last three rows breaks one condition and keeps the other two, so a failure points to
// the check that was lost.
INSTANTIATE_TEST_SUITE_P(Taps, StandTap,
                         ::testing::Values(TapCase{"Opens", true, true, false, true},
                                           TapCase{"BeganOnAnotherStand", false, true, false, false},
                                           TapCase{"StoreNotIdle", true, false, false, false},
                                           TapCase{"Sold", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stand, ATapOnALockedStandOffersTheCurrencyShopInstead) {
    // The qualified name runs the base class's own SetStand, here with the locked flag on.
    // UpdateStand then brings the markers in line.
    stand->BaseStandController::SetStand(lamp, Shop(), store, slider, true);
    stand->UpdateStand();
    EXPECT_TRUE(Shown(stand->lockedMarker));
    stand->SetFirstTapped(true);
    stand->Tap();
    // A locked stand sends the tap to the currency shop and must not open the buy popup, even
    // though its item is for sale.
    EXPECT_EQ(store->iapOpened, 1);
    EXPECT_FALSE(store->buyPopup);
    stand->UnlockStand();
    EXPECT_FALSE(stand->IsLocked());
    EXPECT_FALSE(Shown(stand->lockedMarker));
    EXPECT_TRUE(Shown(stand->priceMarker));
}

TEST_F(Stand, ReleasingThePressForgetsThatItBeganOnTheStand) {
    stand->SetFirstTapped(true);
    stand->PointerDown();
    // The release clears the flag, so a later tap cannot count on a press that has already ended.
    stand->PointerUp();
    EXPECT_FALSE(stand->StandIsFirstTapped());
    engine->StepFor(0.3);
    EXPECT_FLOAT_EQ(stand->transform().localScale.x, 1.f) << "the press squash settles back";
}

}  // namespace
}  // namespace bm::test
