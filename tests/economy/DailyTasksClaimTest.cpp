/*
 * Pays a finished daily set through the game's rewards manager, so the result is measured on the
 * player's coins and experience instead of a recorded list of calls. The fixture clears the static
 * quest state before and after, and links the managers before a test runs Init. The test then
 * brings each quest to its goal and compares the balances around a single claim.
 */
#include <gtest/gtest.h>

#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/QuestManager.h"
#include "tests/economy/RewardsTestSupport.h"

namespace bm::test {
namespace {

// The claim on the game's rewards manager and its own quest records.
class DailyTasksClaim : public RewardsWorld {
protected:
    void SetUp() override {
        RewardsWorld::SetUp();
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        quests = eng::GameObject::Create("Quests", main)->AddComponent<QuestManager>();
        tasks = eng::GameObject::Create("DailyTasks", main)->AddComponent<DailyTasksManager>();
        tasks->questManager = quests;
        tasks->rewardsManager = rewards;
        tasks->LoadDesignerValues(DailyTasksManager::DesignerData);
    }
    void TearDown() override {
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        RewardsWorld::TearDown();
    }
    QuestManager* quests = nullptr;
    DailyTasksManager* tasks = nullptr;
};

TEST_F(DailyTasksClaim, StreakTwoPaysBothCoinRewardsAndTheExperienceInOneBatch) {
    tasks->Init();
    ASSERT_EQ(tasks->resetTimeInHours, (std::vector<int>{2, 6, 12, 24, 48}));
    // Set after Init, since a first run resets the set and the streak with it. Streak 2 pays 150
    // and 50 coins, hence the 200 below.
    tasks->saveData.streak = 2;
    for (const ActiveQuest& active : quests->GetAllRepeatableActiveQuests()) {
        const int goal = ProjectQuestDatabase::FindProjectQuestData(active.questId)->goal;
        for (int i = 0; i < goal; ++i) tasks->UpdateTask(active.questId);
    }
    ASSERT_TRUE(tasks->Completed());
    const int before = Soft();
    const int experience = levels->Experience();
    tasks->ClaimReward();
    EXPECT_EQ(Soft() - before, 200);
    EXPECT_EQ(levels->Experience() - experience, 100);
    // The experience is paid without an entry of its own, so the two coin rewards alone make up
    // the batch.
    EXPECT_EQ(rewards->CurrentBatch().size(), 2u);
    EXPECT_EQ(tasks->Streak(), 3);
}

}  // namespace
}  // namespace bm::test
