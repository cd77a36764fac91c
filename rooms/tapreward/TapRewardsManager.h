#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "rooms/tapreward/TapRewardSaveData.h"

namespace bm {

class CurrencyManager;
class DailyTasksManager;
class TapRewardGameObject;

// Where a win's soft currency goes, in place of the currency manager (a test's recorder).
class WorldCurrencyPayout {
public:
    virtual ~WorldCurrencyPayout() = default;
    virtual void AddSoftCurrencyFromWorld(eng::Vector3 from, int value) = 0;
};

// The dusties of a room: bursts of them pop up at the spawn points; a tap counts toward the
// TapNDusties daily task and rolls for a little soft currency. The tenth counted tap pauses the
// spawning for reloadWaitSeconds, unless a TapNDusties task is still open.
class TapRewardsManager : public eng::Component {
public:
    static constexpr int TapsBeforePause = 10;

    // Designer values.
    float reloadWaitSeconds = 3600.f;
    float winProbability = 50.f;   // percent
    float minRateTime = 5.f;
    float maxRateTime = 10.f;
    int minBurstCount = 1;
    int maxBurstCount = 3;
    int maxGameObjectsInScreen = 3;
    int minReward = 5;
    int maxReward = 10;   // excluded
    float minLifetimePerGameObject = 6.f;
    float maxLifetimePerGameObject = 10.f;
    std::function<TapRewardGameObject*(eng::GameObject* parent)> tapRewardGameObjectPrefab;   // makes one dusty
    std::vector<eng::Transform*> spawnPoints;

    // Set in the scene; the registry's managers when not set.
    eng::Ref<DailyTasksManager> dailyTasksManager;
    eng::Ref<CurrencyManager> currencyManager;
    WorldCurrencyPayout* currencyPayout = nullptr;

    PersistentVariable<std::string> rawData{"d52c4266-766d-4771-b403-b4d4fd37cd75", "User", "TapRewardData"};

    bool TryLuck();
    void GiveReward(eng::Vector3 point);
    void EnqueueTapRewardGameObject(TapRewardGameObject* tapRewardGameObject, eng::Transform* point);
    eng::Routine StartEnumerator(bool readFromSaveManager);
    void Spawn();
    void WriteInSaveManager();

    const TapRewardSaveData& SaveData() const { return saveData; }
    DailyTasksManager* DailyTasks() const;
    bool IsSpawning() const { return spawnCoroutine.IsValid() && !spawnCoroutine.Done(); }
    const std::vector<eng::Transform*>& AvailableSpawnPoints() const { return availableSpawnPoints; }
    const std::vector<eng::Transform*>& BusySpawnPoints() const { return busySpawnPoints; }
    size_t PooledCount() const { return queue.size(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine SpawnEnumerator();
    bool OpenTapTask() const;
    double RemainingPauseSeconds() const;
    // A pause stored while the device's clock was ahead ends at most reloadWaitSeconds from now.
    void HoldPause();
    void StopSpawning();

    TapRewardSaveData saveData;
    std::vector<eng::Transform*> availableSpawnPoints;
    std::vector<eng::Transform*> busySpawnPoints;
    std::deque<TapRewardGameObject*> queue;
    eng::RoutineHandle spawnCoroutine;
    eng::RoutineHandle startCoroutine;
};

}  // namespace bm
