/*
 * Runs a room's dusties from a fixed pool. Start fills the queue and starts StartEnumerator, which
 * loads the save, waits out a pause and then starts the SpawnEnumerator loop. Spawn takes a dusty
 * from the queue and moves a point from available to busy; EnqueueTapRewardGameObject takes both
 * back. TryLuck counts taps, and at the limit it stops the loop and starts StartEnumerator again
 * without reading the save.
 */
#include "rooms/tapreward/TapRewardsManager.h"

#include <algorithm>

#include "economy/currencies/CurrencyManager.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "rooms/tapreward/TapRewardGameObject.h"

namespace bm {

DailyTasksManager* TapRewardsManager::DailyTasks() const {
    if (DailyTasksManager* set = dailyTasksManager.Get()) return set;
    return DailyTasksManager::Registered();
}

void TapRewardsManager::Start() {
    availableSpawnPoints = spawnPoints;
    // Without a maker function the queue stays empty, and Spawn then places nothing.
    if (tapRewardGameObjectPrefab)
        for (int i = 0; i < maxGameObjectsInScreen; ++i)
            if (TapRewardGameObject* dusty = tapRewardGameObjectPrefab(gameObject())) queue.push_back(dusty);
    startCoroutine = StartRoutine(StartEnumerator(true));
}

void TapRewardsManager::OnDestroy() { StopSpawning(); }

void TapRewardsManager::StopSpawning() {
    if (spawnCoroutine.IsValid()) StopRoutine(spawnCoroutine);
    spawnCoroutine = {};
}

double TapRewardsManager::RemainingPauseSeconds() const {
    return (saveData.ReloadAt() - NTimeManager::CurrentTime()).TotalSeconds();
}

void TapRewardsManager::HoldPause() {
    eng::DateTime end = saveData.ReloadAt();
    // This runs at every check of the wait, so the save is written only when HoldStoredWait
    // returns true.
    if (!TimerUtils::HoldStoredWait(end, NTimeManager::CurrentTime(), eng::TimeSpan::FromSeconds(reloadWaitSeconds))) return;
    saveData.reloadAt = end.ToString();   // the taps counted so far stay
    WriteInSaveManager();
}

bool TapRewardsManager::OpenTapTask() const {
    DailyTasksManager* tasks = DailyTasks();
    // Having no task manager counts as having no open task, so the pause applies.
    if (!tasks) return false;
    for (const TodayTask& task : tasks->GetTodaysTasks())
        if (!task.IsComplete() && task.quest() == Quest::TapNDusties) return true;
    return false;
}

eng::Routine TapRewardsManager::StartEnumerator(bool readFromSaveManager) {
    if (readFromSaveManager) {
        const std::string text = rawData.Value();
        TapRewardSaveData read;
        // An empty text only marks the record as fresh, while a text that cannot be read is logged
        // as well. Both lead to a new record being written below.
        const bool fresh = text.empty() || !eng::RecordJson::Overwrite(text, read);
        if (!text.empty() && fresh)
            eng::Log::Error("<color=red>TAP REWARDS:</color> the saved tap rewards could not be read; they start again");
        co_await eng::WaitForEndOfFrame{};
        saveData = read;
        if (fresh) WriteInSaveManager();
    }
    // A pause is waited out on the game clock, so leaving the room and coming back waits only what is left.
    HoldPause();
    // The open task is looked at once, before the wait, so a task that opens during the pause does
    // not cut it short.
    if (RemainingPauseSeconds() > 0 && !OpenTapTask()) co_await eng::WaitUntil{[this] {
            HoldPause();   // the device's clock may be put back during the pause
            return RemainingPauseSeconds() <= 0;
        }};
    // Ends a loop that may still be running, so that two never spawn side by side.
    StopSpawning();
    spawnCoroutine = StartRoutine(SpawnEnumerator());
}

eng::Routine TapRewardsManager::SpawnEnumerator() {
    for (;;) {
        co_await eng::WaitForSeconds{eng::Random::Range(minRateTime, maxRateTime)};
        Spawn();
    }
}

void TapRewardsManager::Spawn() {
    if (availableSpawnPoints.empty() || static_cast<int>(busySpawnPoints.size()) >= maxGameObjectsInScreen) return;
    // The upper bound of an integer range is excluded, hence the + 1: the defaults give 1 to 3
    // rounds.
    const int rounds = eng::Random::Range(minBurstCount, maxBurstCount + 1);
    for (int i = 0; i < rounds; ++i) {
        // The screen limit is tested only before the burst; inside it the pool is the limit. With
        // 2 of 3 dusties out and a burst of 3, the first round takes the last dusty and the other
        // two do nothing.
        if (queue.empty() || availableSpawnPoints.empty()) continue;
        const auto at = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(availableSpawnPoints.size())));
        eng::Transform* point = availableSpawnPoints[at];
        TapRewardGameObject* dusty = queue.front();
        queue.pop_front();
        dusty->Spawn(this, point, eng::Random::Range(minLifetimePerGameObject, maxLifetimePerGameObject));
        busySpawnPoints.push_back(point);
        availableSpawnPoints.erase(availableSpawnPoints.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// Must get the same point that Spawn gave the dusty, or that point stays busy. The dusty joins the
// back of the queue, so the pool is used in turn.
void TapRewardsManager::EnqueueTapRewardGameObject(TapRewardGameObject* dusty, eng::Transform* point) {
    queue.push_back(dusty);
    const auto busy = std::find(busySpawnPoints.begin(), busySpawnPoints.end(), point);
    if (busy != busySpawnPoints.end()) busySpawnPoints.erase(busy);
    availableSpawnPoints.push_back(point);
}

bool TapRewardsManager::TryLuck() {
    // A tap during a pause is not counted, but it still rolls for a win below.
    if (RemainingPauseSeconds() <= 0) {
        saveData.IncreaseCount();
        // While a tap task is open the count runs on past the limit. If it stands at 14 when the
        // task closes, the next counted tap starts the pause.
        if (!OpenTapTask() && saveData.Count() >= TapsBeforePause) {
            saveData.SetReloadTime(NTimeManager::CurrentTime().AddSeconds(reloadWaitSeconds));
            StopSpawning();
            if (startCoroutine.IsValid()) StopRoutine(startCoroutine);
            // False keeps the record in memory, which already has the new end time; its text is
            // written only below.
            startCoroutine = StartRoutine(StartEnumerator(false));
        }
        WriteInSaveManager();
    }
    // With a winProbability of 50, a roll of 37.5 wins and one of 62 loses.
    return eng::Random::Range(0.f, 100.f) <= winProbability;
}

void TapRewardsManager::GiveReward(eng::Vector3 point) {
    const int value = eng::Random::Range(minReward, maxReward);
    if (currencyPayout) {
        currencyPayout->AddSoftCurrencyFromWorld(point, value);
        return;
    }
    CurrencyManager* currencies = currencyManager ? currencyManager.Get() : CurrencyManager::Registered();
    if (currencies) currencies->AddSoftCurrencyFromWorld(point, value);
    else eng::Log::Error("<color=red>TAP REWARDS:</color> no currency manager is set; the win is not paid");
}

void TapRewardsManager::WriteInSaveManager() { rawData.Value(eng::RecordJson::ToJson(saveData)); }

}  // namespace bm
