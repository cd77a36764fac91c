/*
 * Checks the timed spawning of tappable dusties: when counted taps pause it for an hour, what a
 * winning or losing tap leads to, and how a stored pause carries over to a new manager. The
 * fixture sets the minimum and maximum of each spawn range to the same value, so bursts come at
 * known times. Tests that depend on the pause rule choose the active tasks first, since an open
 * tap task holds the pause back. Taps go either straight to the manager's TryLuck, when only the
 * count matters, or to a dusty's OnTap, when its states and payout matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/tapreward/TapRewardGameObject.h"
#include "rooms/tapreward/TapRewardsManager.h"
#include "tests/economy/QuestTestSupport.h"
#include "tests/framework/clock/ClockAheadCases.h"

namespace bm::test {
namespace {

// Keeps the values and drops the position, so the size of paid is the number of payouts.
class RecordingPayout : public WorldCurrencyPayout {
public:
    std::vector<int> paid;
    void AddSoftCurrencyFromWorld(eng::Vector3, int value) override { paid.push_back(value); }
};

// A room with three spawn points, a pool of three dusties and the daily tasks; the active tasks
// are chosen by each test.
class TapRewards : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        // The target of 20 is written before the quest manager is made. The test that completes
        // the tap task relies on it by sending exactly 20 updates.
        WriteQuest(Quest::TapNDusties, 20);
        quests = MakeQuestManager();
        tasks = eng::GameObject::Create("DailyTasks")->AddComponent<DailyTasksManager>();
        tasks->questManager = quests;
        tasks->resetTimeInHours = {24};
        tasks->Init();
    }
    void SetTasks(std::vector<Quest> set) { quests->StartCustomActiveQuests(set); }

    TapRewardsManager* MakeManager(float winProbability = 50.f) {
        eng::GameObject* room = eng::GameObject::Create("TapRewards");
        auto* manager = room->AddComponent<TapRewardsManager>();
        manager->winProbability = winProbability;
        // Equal bounds take chance out of the timing: a one second wait, bursts of three and a
        // life of five seconds.
        manager->minRateTime = manager->maxRateTime = 1.f;
        manager->minBurstCount = manager->maxBurstCount = 3;
        // Matches the burst size and the number of spawn points, so the first burst uses every
        // point and leaves the pool empty.
        manager->maxGameObjectsInScreen = 3;
        manager->minLifetimePerGameObject = manager->maxLifetimePerGameObject = 5.f;
        manager->dailyTasksManager = tasks;
        manager->currencyPayout = &payout;
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* point = eng::GameObject::Create("Point" + std::to_string(i), room);
            point->transform().localPosition = {static_cast<float>(i), 0.f, 0.f};
            manager->spawnPoints.push_back(&point->transform());
        }
        // Stands in for a prefab as a function that builds one dusty under the given parent. Each
        // one is also noted in dusties, so tests can reach them by index in order of creation.
        manager->tapRewardGameObjectPrefab = [this](eng::GameObject* parent) {
            eng::GameObject* object = eng::GameObject::Create("Dusty", parent);
            auto* dusty = object->AddComponent<TapRewardGameObject>();
            dusty->body = &eng::GameObject::Create("Body", object)->transform();
            dusty->triggerGameObject = eng::GameObject::Create("Trigger", object);
            dusties.push_back(dusty);
            return dusty;
        };
        return manager;
    }
    // Frames until the first burst's dusties hop (1 s wait, 1.5 s spawn).
    void UntilHopping() { engine->StepFor(2.7); }
    // Calls the manager directly, so taps count without a dusty on screen. Returns how many of
    // them won.
    int Taps(TapRewardsManager* manager, int n) {
        int wins = 0;
        for (int i = 0; i < n; ++i) wins += manager->TryLuck() ? 1 : 0;
        return wins;
    }

    QuestManager* quests = nullptr;
    DailyTasksManager* tasks = nullptr;
    // The manager keeps the address of this object, so it is a member of the fixture and not a
    // local of MakeManager.
    RecordingPayout payout;
    std::vector<TapRewardGameObject*> dusties;
};

TEST_F(TapRewards, TenthCountedTapWithoutAnOpenTapTaskPausesTheSpawningForAnHour) {
    // None of the three is the tap task, which is what allows the tenth tap to start a pause.
    SetTasks({Quest::Eat1Snack, Quest::ChatWithPartner, Quest::Post1PhotoBoothPicture});
    TapRewardsManager* manager = MakeManager();
    engine->Step();
    engine->Step();
    EXPECT_TRUE(manager->IsSpawning());
    Taps(manager, 9);
    EXPECT_EQ(manager->SaveData().Count(), 9);
    EXPECT_TRUE(manager->IsSpawning());

    Taps(manager, 1);
    EXPECT_FALSE(manager->IsSpawning());
    EXPECT_EQ(manager->SaveData().Count(), 0);
    // No frame runs between the tenth tap and this check, so the full hour is still left and the
    // comparison can be exact.
    EXPECT_DOUBLE_EQ((manager->SaveData().ReloadAt() - NTimeManager::CurrentTime()).TotalSeconds(), 3600.0);
    EXPECT_EQ(Stored(kTapRewardData), eng::RecordJson::ToJson(manager->SaveData()));

    Taps(manager, 4);   // during the pause: neither counted nor saved
    EXPECT_EQ(manager->SaveData().Count(), 0);
    // Moves the game time over the whole 3600 s; the short run of frames then lets the manager
    // notice that the pause is over.
    AdvanceGameTime(1.0);
    engine->StepFor(0.3);
    EXPECT_TRUE(manager->IsSpawning());
}

TEST_F(TapRewards, OpenTapTaskLetsTheCountGoPastTenWithoutAPause) {
    SetTasks({Quest::TapNDusties, Quest::Eat1Snack, Quest::Post1PhotoBoothPicture});
    TapRewardsManager* manager = MakeManager();
    engine->Step();
    engine->Step();
    Taps(manager, 12);
    EXPECT_EQ(manager->SaveData().Count(), 12);
    EXPECT_TRUE(manager->IsSpawning());

    for (int i = 0; i < 20; ++i) tasks->UpdateTask(Quest::TapNDusties);   // the task is done
    // The count stands at 12 when the task is finished, so the very next tap, the thirteenth,
    // starts the pause. The limit therefore works as ten or more, not as exactly ten.
    Taps(manager, 1);
    EXPECT_FALSE(manager->IsSpawning());
    EXPECT_EQ(manager->SaveData().Count(), 0);
}

TEST_F(TapRewards, TappedWinnerPaysAfterHalfASecondAndReturnsToThePoolTwoSecondsAfterTheTap) {
    SetTasks({Quest::TapNDusties, Quest::Eat1Snack, Quest::Post1PhotoBoothPicture});
    // A win chance of 100 makes the tap a sure winner; only the amount, from 5 to 9, is left to
    // chance.
    TapRewardsManager* manager = MakeManager(100.f);
    UntilHopping();
    ASSERT_EQ(manager->PooledCount(), 0u);
    TapRewardGameObject* dusty = dusties[0];
    ASSERT_EQ(dusty->StateMachine().CurrentState(), dusty->IdleState());
    EXPECT_TRUE(dusty->TriggerGameObject()->ActiveSelf());

    dusty->OnTap();
    EXPECT_EQ(dusty->StateMachine().CurrentState(), dusty->SuccessState());
    EXPECT_FALSE(dusty->TriggerGameObject()->ActiveSelf());
    EXPECT_EQ(quests->GetTrackedQuest(Quest::TapNDusties).allTimeProgress, 1);
    // The checks fall at 0.35, 0.65, 1.85 and 2.15 s after the tap, on either side of the payout
    // at 0.5 s and the return at 2 s.
    engine->StepFor(0.35);
    EXPECT_TRUE(payout.paid.empty());
    engine->StepFor(0.3);
    ASSERT_EQ(payout.paid.size(), 1u);
    EXPECT_GE(payout.paid[0], 5);
    EXPECT_LE(payout.paid[0], 9);
    engine->StepFor(1.2);
    EXPECT_EQ(manager->PooledCount(), 0u);
    engine->StepFor(0.3);
    EXPECT_EQ(manager->PooledCount(), 1u);
    // The spawn point becomes free together with the dusty's return to the pool.
    EXPECT_EQ(manager->AvailableSpawnPoints().size(), 1u);
}

TEST_F(TapRewards, TappedLoserPaysNothingAndReturnsTwoSecondsAfterTheTap) {
    SetTasks({Quest::TapNDusties, Quest::Eat1Snack, Quest::Post1PhotoBoothPicture});
    // A chance below zero rules out a win even if the draw comes out as 0.
    TapRewardsManager* manager = MakeManager(-1.f);
    UntilHopping();
    dusties[1]->OnTap();
    EXPECT_EQ(dusties[1]->StateMachine().CurrentState(), dusties[1]->FailState());
    dusties[1]->OnTap();   // only a hopping dusty takes taps
    EXPECT_EQ(manager->SaveData().Count(), 1);
    engine->StepFor(1.85);
    EXPECT_EQ(manager->PooledCount(), 0u);
    engine->StepFor(0.3);
    EXPECT_EQ(manager->PooledCount(), 1u);
    EXPECT_TRUE(payout.paid.empty());
}

TEST_F(TapRewards, UntappedDustyVanishesAfterItsLifetimeAndIsBackTwoSecondsLater) {
    TapRewardsManager* manager = MakeManager();
    UntilHopping();
    engine->StepFor(5.0);
    EXPECT_EQ(dusties[2]->StateMachine().CurrentState(), dusties[2]->DisappearState());
    // The spawn points stay taken while the dusties are disappearing and are freed only when they
    // return.
    EXPECT_EQ(manager->BusySpawnPoints().size(), 3u);
    engine->StepFor(2.1);
    EXPECT_EQ(manager->BusySpawnPoints().size(), 0u);
}

TEST_F(TapRewards, ReentryDuringAPauseWaitsOnlyTheRemainder) {
    SetTasks({Quest::Eat1Snack, Quest::ChatWithPartner, Quest::Post1PhotoBoothPicture});
    TapRewardSaveData paused;
    paused.SetReloadTime(NTimeManager::CurrentTime().AddSeconds(600));
    // The pause has to be in the save before the manager is made, because the manager takes it up
    // from there.
    SaveManager::SetPersistentVariable<std::string>(eng::Guid::Parse(kTapRewardData).value(), eng::RecordJson::ToJson(paused));
    TapRewardsManager* manager = MakeManager();
    engine->StepFor(1.0);
    EXPECT_FALSE(manager->IsSpawning());
    // About 1 + 597 + 0.3 = 598.3 s of the 600 have passed at the next check. Two more seconds and
    // another 0.3 s of frames bring it to 600.6, past the end.
    AdvanceClock(597);   // the frames run the game clock too
    engine->StepFor(0.3);
    EXPECT_FALSE(manager->IsSpawning());
    AdvanceClock(2);
    engine->StepFor(0.3);
    EXPECT_TRUE(manager->IsSpawning());
}

class TapRewardsClockPutRight : public TapRewards, public ::testing::WithParamInterface<clocktest::ClockAheadCase> {};

// The pause is stored while the clock runs ahead, so its end lies at that lead plus an hour once
// the clock is right. The new manager has to bring it down to an hour from the present.
TEST_P(TapRewardsClockPutRight, APauseEndsAtMostAnHourAfterTheClockIsPutRight) {
    SetTasks({Quest::Eat1Snack, Quest::ChatWithPartner, Quest::Post1PhotoBoothPicture});
    clocktest::MoveDeviceClock(GetParam().ahead);
    TapRewardsManager* manager = MakeManager();
    engine->Step();
    engine->Step();
    Taps(manager, 10);
    ASSERT_FALSE(manager->IsSpawning());
    // The first manager must be gone before the clock moves, so that the second one knows the
    // pause only from the save.
    eng::Destroy(manager->gameObject());
    engine->Step();

    clocktest::MoveDeviceClock(-GetParam().ahead);
    TapRewardsManager* again = MakeManager();
    engine->StepFor(1.0);
    EXPECT_FALSE(again->IsSpawning());
    // One second of frames has run since the hour was set, hence 3599 with a second of tolerance.
    EXPECT_NEAR((again->SaveData().ReloadAt() - NTimeManager::CurrentTime()).TotalSeconds(), 3599.0, 1.0);
    EXPECT_EQ(Stored(kTapRewardData), eng::RecordJson::ToJson(again->SaveData())) << "the held time is stored";
    // Together with the frames this comes to about 3591 s, still inside the hour; the 15 s that
    // follow go past it.
    AdvanceClock(3590);
    engine->StepFor(0.3);
    EXPECT_FALSE(again->IsSpawning());
    AdvanceClock(15);
    engine->StepFor(0.3);
    EXPECT_TRUE(again->IsSpawning());
}
INSTANTIATE_TEST_SUITE_P(Table, TapRewardsClockPutRight, clocktest::ClockAheadCases(), clocktest::ClockAheadName);

TEST_F(TapRewards, EmptySaveGetsANewRecordWrittenAtOnce) {
    MakeManager();
    engine->Step();
    engine->Step();
    // The default restock time is the earliest date there is, so a new record never holds a pause.
    // The text is compared whole, so field order and date format count too.
    EXPECT_EQ(Stored(kTapRewardData), R"({"version":"1.0","reloadAt":"0001-01-01 00:00:00.0000000","count":0})");
}

}  // namespace
}  // namespace bm::test
