/*
 * Runs the main room and the currency shop popup together on a hand-stepped engine, to check how
 * each affects the other. Closing a rewards popup must close the busy shop after a delay, and the
 * room must refuse to leave while the shop is up.
 */
#include <gtest/gtest.h>

#include "economy/EconomyTemplateTypes.h"
#include "economy/shop/IAPPopup.h"
#include "framework/ui/QuarnButton.h"
#include "tests/rooms/RoomTestSupport.h"

namespace bm::roomstest {
namespace {

// The currency shop open over the room and busy, as it is while a reward from it is shown.
class RoomShop : public RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        ASSERT_TRUE(BuildRoom());
        RegisterEconomyTemplateTypes();
        shop = Quarn::PopUp()->GetPopup<IAPPopup>(IAPPopup::PopupName);
        ASSERT_NE(shop, nullptr);
        shop->Present();
        engine->StepFor(2.0);
        shop->SetIsBuying(true);
    }
    IAPPopup* shop = nullptr;
};

TEST_F(RoomShop, ASecondAfterARewardsPopupClosesTheShopIsFreedAndClosed) {
    // Held as a Ref because the popup may be destroyed by the end, when the raw shop pointer could
    // no longer be tested.
    const eng::Ref<IAPPopup> opened(shop);
    room->OnCloseRewardsPopup();
    engine->StepFor(0.9);
    EXPECT_TRUE(shop->isBuying);
    EXPECT_EQ(Quarn::PopUp()->Top(), shop);
    // 0.9 s and then 1.1 s in total, so the two checks bracket a delay of about one second.
    engine->StepFor(0.2);
    EXPECT_EQ(Quarn::PopUp()->Top(), nullptr);
    engine->StepFor(2.0);
    EXPECT_TRUE(!opened || !opened->gameObject()->ActiveSelf());
    EXPECT_FALSE(navigation->isShowingIAPPopup) << "the room can navigate again";
}

TEST_F(RoomShop, WhileTheShopShowsTheRoomCannotLeaveAndItsBadgeIsRefreshedWhenTheShopCloses) {
    navigation->currentScene = SceneNavigationManager::SceneStruct{"MainRoom", std::nullopt, eng::Ref<SceneController>(room)};
    room->OpenDressUp();
    EXPECT_EQ(log->Count(SceneNavigationManager::BusyLog), 1);
    databases->GlobalDressUpNewItemCounter(2);
    QuarnButton* button = room->UIController()->dressUpButton.Get();
    std::string badge;
    // Subscribed after the counter is set to 2, so the text seen at the end comes from a later
    // badge change.
    const auto changed = button->onBadgeChanged.Subscribe([&badge](const std::string& v) { badge = v; });
    shop->SetIsBuying(false);
    shop->Unpresent();
    EXPECT_EQ(badge, "2");
}

}  // namespace
}  // namespace bm::roomstest
