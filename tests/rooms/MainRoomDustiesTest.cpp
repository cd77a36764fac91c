/*
 * Plays one dusty from its appearance to its payout through real pointer input. The fixture sets
 * up the currencies, the camera and the world tap input beside the room; the test raises the win
 * chance, waits for a dusty in its idle state and turns its world position into the screen point
 * to press. The tap is then followed through the dusty's state, the manager's count, the soft
 * currency and the saved text.
 */
#include <gtest/gtest.h>

#include "economy/currencies/CurrencyManager.h"
#include "partner/input/WorldTapInput.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "rooms/tapreward/TapRewardGameObject.h"
#include "rooms/tapreward/TapRewardsManager.h"
#include "rooms/tapreward/TapRewardsScene.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "tests/rooms/RoomTestSupport.h"

namespace bm::test {
namespace {

// The main room as the game builds it, seen by the main scene's camera and world tap input, with
// the currencies in the registry.
class MainRoomDusties : public roomstest::RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        eng::Screen::SetResolution(1080, 1920);
        GlobalGameStateManager::SetInitialized(true);
        currencies = eng::GameObject::Create("Currencies", refs->gameObject())->AddComponent<CurrencyManager>();
        // The manager is given the same item the test keeps, so a payout shows in
        // soft->GetAmount().
        soft = std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID("cur-soft"));
        currencies->softCurrencyVariable = soft;
        refs->currencyManager = currencies;
        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera", refs->gameObject());
        cameraObject->transform().SetPosition({0.f, 1.f, -10.f});
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        auto* input = eng::GameObject::Create("WorldTapInput", refs->gameObject())->AddComponent<WorldTapInput>();
        input->mainCamera = camera;
        // A layer mask has one bit for each layer, so the layer's index is shifted into place; the
        // bare index would select other layers.
        input->targetLayer = 1 << DustyTapLayer;
        input->airDragTrailRenderer = eng::GameObject::Create("Trail", refs->gameObject())->AddComponent<eng::TrailRenderer>();
    }
    void TearDown() override {
        GlobalGameStateManager::SetInitialized(false);
        RoomWorld::TearDown();
    }
    // Gives the first dusty found in its idle state, or null while there is none, so it can serve
    // as the condition of a wait.
    TapRewardGameObject* HoppingDusty() const {
        for (TapRewardGameObject* dusty : eng::GameObject::FindObjectsOfType<TapRewardGameObject>())
            if (dusty->StateMachine().CurrentState() == dusty->IdleState()) return dusty;
        return nullptr;
    }

    CurrencyManager* currencies = nullptr;
    std::shared_ptr<TuftlingInventoryItemData> soft;
    eng::Camera* camera = nullptr;
};

TEST_F(MainRoomDusties, TheRoomsDustiesPopUpInViewAndAFingerOnOnePaysAndCountsTheTap) {
    ASSERT_TRUE(BuildRoom());
    auto* manager = eng::GameObject::FindObjectOfType<TapRewardsManager>();
    ASSERT_NE(manager, nullptr);
    // A point may already be taken by now, so only the sum of both lists is fixed.
    EXPECT_EQ(manager->AvailableSpawnPoints().size() + manager->BusySpawnPoints().size(), 4u);
    manager->winProbability = 100.f;
    ASSERT_TRUE(engine->StepUntil([this] { return HoppingDusty() != nullptr; }, 400));
    TapRewardGameObject* dusty = HoppingDusty();
    const eng::Vector3 screen = camera->WorldToScreenPoint(dusty->transform().position() + eng::Vector3{0.f, 0.3f, 0.f});
    EXPECT_GT(screen.x, 0.f);
    EXPECT_LT(screen.x, 1080.f);
    EXPECT_GT(screen.y, 0.f);
    EXPECT_LT(screen.y, 1920.f);

    const int before = soft->GetAmount();
    eng::Input::InjectPointerDown(screen.x, screen.y);
    // Press and release each get a frame of their own, so the input meets them one after the
    // other.
    engine->Step();
    eng::Input::InjectPointerUp(screen.x, screen.y);
    engine->Step();
    EXPECT_EQ(dusty->StateMachine().CurrentState(), dusty->SuccessState());
    EXPECT_EQ(manager->SaveData().Count(), 1);
    engine->StepFor(0.6);
    // Measured against the balance before the tap, so the starting amount does not matter; both
    // ends, 5 and 9, are allowed.
    EXPECT_GE(soft->GetAmount() - before, 5);
    EXPECT_LE(soft->GetAmount() - before, 9);
    EXPECT_NE(SaveManager::GetPersistentVariable<std::string>(std::string_view("User:TapRewardData"), std::string())
                  .find("\"count\":1"),
              std::string::npos);
}

}  // namespace
}  // namespace bm::test
