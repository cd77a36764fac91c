/*
 * Checks that buying a piece of furniture moves both the furniture quest and the daily task count,
 * and that a refused purchase moves neither. The fixture joins a quest manager and a daily tasks
 * manager to the room's references and picks a piece the store sells; the test then tries to buy
 * that piece twice, first without money and then with plenty.
 */
#include <gtest/gtest.h>

#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/QuestManager.h"
#include "economy/trading/NStoreObject.h"
#include "economy/trading/TradingManager.h"
#include "tests/rooms/RoomTestSupport.h"

namespace bm::test {
namespace {

// The decoration catalogue with the game's trading catalogue and the registry's daily tasks, whose
// set holds the furniture task.
class FurniturePurchaseTask : public roomstest::RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        // Quest and trading state is static, so it is cleared before the managers are made and
        // again in TearDown.
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        TradingManager::ResetForTests();
        quests = eng::GameObject::Create("Quests", refs->gameObject())->AddComponent<QuestManager>();
        tasks = eng::GameObject::Create("DailyTasks", refs->gameObject())->AddComponent<DailyTasksManager>();
        tasks->questManager = quests;
        tasks->LoadDesignerValues(DailyTasksManager::DesignerData);
        refs->dailyTasksManager = tasks;
        tasks->Init();
        quests->StartCustomActiveQuests({Quest::Buy1Furniture, Quest::Eat1Snack, Quest::Post1PhotoBoothPicture});
        store = TradingManager::GetStore("FurnitureStore");
        // The last piece with a price above 0 wins. With none, the pointer stays null and the test
        // stops at its assert.
        for (const auto& record : catalogue->Furniture())
            if (record->GetPriceFromStore(store) > 0) furniture = record;
    }
    void TearDown() override {
        TradingManager::ResetForTests();
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        RoomWorld::TearDown();
    }
    int FurnitureProgress() const { return quests->GetTrackedQuest(Quest::Buy1Furniture).allTimeProgress; }
    static void Soft(int amount) { InventoryDatabase::GetItemByUniqueID("cur-soft")->SetAmount(amount); }

    QuestManager* quests = nullptr;
    DailyTasksManager* tasks = nullptr;
    NStoreObject* store = nullptr;
    std::shared_ptr<FurnitureData> furniture;
};

TEST_F(FurniturePurchaseTask, ABoughtPieceReportsTheFurnitureTaskAndARefusedOneDoesNot) {
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(furniture);
    // The chosen price is above 0, so an empty balance must refuse.
    Soft(0);
    EXPECT_FALSE(furniture->TryBuyingItemFromStore(store));
    EXPECT_EQ(FurnitureProgress(), 0);
    EXPECT_EQ(tasks->DailyTasksCount(), 0);

    Soft(100000);
    ASSERT_TRUE(furniture->TryBuyingItemFromStore(store));
    EXPECT_EQ(FurnitureProgress(), 1);
    EXPECT_EQ(tasks->DailyTasksCount(), 1) << "the furniture task of today's set is done";
}

}  // namespace
}  // namespace bm::test
