#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/dailytasks/DailyTaskSaveData.h"
#include "economy/dailytasks/TodayTask.h"
#include "economy/quests/QuestManager.h"
#include "framework/save/PersistentVariable.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/registry/GameServices.h"

namespace bm {

class RewardsManager;

// The reward batch the claim pays through (the game's rewards manager, or a test's recorder).
class RewardBatch {
public:
    virtual ~RewardBatch() = default;
    virtual void StartTransaction() = 0;
    virtual void AddCurrencyReward(int value, bool doubleAvailable, bool showBox) = 0;
    virtual void AddRandomSellableReward(bool includePremium, bool showBox) = 0;
    virtual void AddExperience(int value) = 0;
    virtual void Commit() = 0;
};

// What the tasks' HUD button does when the manager starts.
class DailyTasksView {
public:
    virtual ~DailyTasksView() = default;
    virtual void Init() = 0;
};

// Three daily tasks drawn from the quests. When all three are done the player claims a reward that
// grows with the streak of days the tasks were completed; the set is replaced when its reset time
// passes, the reset interval growing from one reset to the next up to a day.
class DailyTasksManager : public eng::Component, public DailyTasksService {
public:
    using OnResetCountdownUpdated = eng::Event<const std::string&>;
    using OnTaskComplete = eng::Event<const std::shared_ptr<ProjectQuestData>&>;
    using OnDataUpdated = eng::Event<>;

    PersistentVariable<std::string> persistentVariable{"db307c36-65a9-4a58-844c-51c184656df2", "User", "DailyTasks"};
    DailyTaskSaveData saveData;
    eng::Ref<QuestManager> questManager;                 // set in the scene
    DailyTasksView* dailyTasksUIController = nullptr;    // set in the scene; may be none
    eng::Ref<RewardsManager> rewardsManager;             // set in the scene; pays the claim
    RewardBatch* rewardBatch = nullptr;                  // in place of the rewards manager, when set
    OnboardingService* onboarding = nullptr;             // the registry's when not set
    std::vector<Quest> defaulQuests;                     // the tasks until the onboarding is finished
    int dailyTotalTasks = 3;
    std::vector<int> resetTimeInHours;                   // the escalating reset intervals
    OnResetCountdownUpdated onResetCountdownUpdated;     // one listener: the open tasks popup
    OnTaskComplete onTaskComplete;
    OnDataUpdated onDataUpdated;
    std::vector<Quest> questCompleteList;                // tasks of this set already announced

    static constexpr const char* DesignerData = "Data/DailyTasks";
    // The designer's default list, total and reset intervals from a data file; what the file lacks
    // (or a file that does not read) keeps the values as they are, with a log line.
    void LoadDesignerValues(std::string_view path);

    // The registry's daily tasks, when the main scene is up.
    static DailyTasksManager* Registered();

    void Init() override;
    void UpdateTask(const Quest& quest);
    void ClaimReward();
    std::vector<TodayTask> GetTodaysTasks();
    std::vector<ActiveQuest> GetTodaysActiveQuest() const;

    int DailyTotalTasks() const override { return dailyTotalTasks; }
    int Streak() const override { return saveData.streak; }
    int DailyTasksCount() const override { return saveData.count; }
    bool Claimed() const override { return saveData.claimed; }
    bool Completed() const override { return saveData.count >= dailyTotalTasks; }
    eng::DateTime ReloadTime() const override;

    // Called when the tasks popup opens and closes; nothing to do yet.
    void OnOpenPopup() {}
    void OnClosePopup() {}

    // DailyTasksService, for the callers below the economy.
    void UpdateTask(int questId) override;
    eng::Subscription SubscribeDataUpdated(std::function<void()> callback) override;
    eng::Subscription SubscribeTaskComplete(std::function<void()> callback) override;

    // Replaces the set at once (also the developer's reset).
    void ResetTasks();

    static constexpr char ResetKey = 'A';   // the developers' shortcut, in development builds only

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ReadSaveData();
    void WriteSaveData();
    eng::TimeSpan ResetInterval() const;
    // A reset time stored while the device's clock was ahead comes at most one interval from now.
    void HoldReloadTime();
    void UpdateTasksProgress();
    void HandleRepeatableQuestComplete(const Quest& quest);
    void RestartCountdown();
    eng::Routine CountdownRoutine();
    void PayStreakReward();
    bool OnboardingFinished() const;

    eng::RoutineHandle countdown;
    eng::Subscription questCompleteSubscription;
    bool initialized = false;   // the record has been read
};

}  // namespace bm
