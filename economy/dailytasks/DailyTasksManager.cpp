/*
 * Runs the cycle of daily tasks: a set is started in the quest manager, its progress counted, its
 * reward claimed, and a new set drawn when the reset time passes. Init reads the saved record and
 * either replaces the set or resumes it, then listens for quest completions. UpdateTask passes
 * progress to the quest manager and recounts; ClaimReward pays and then either starts a new set or
 * begins the countdown to one. These steps share saveData, and listeners such as the tasks button
 * follow it through onDataUpdated.
 */
#include "economy/dailytasks/DailyTasksManager.h"

#include <algorithm>

#include "economy/rewards/RewardsManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/timers/TimersManager.h"

namespace bm {

namespace {
constexpr const char* kTag = "<color=red>DAILY TASKS:</color> ";

// Text that does not parse becomes the earliest date, so an unreadable reset time reads as long
// past and an unreadable completion date as a broken streak.
eng::DateTime ParseDate(const std::string& text) {
    if (std::optional<eng::DateTime> date = eng::DateTime::Parse(text)) return *date;
    return eng::DateTime::MinValue();
}

PartnerAnalyticsManager* Analytics() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs ? refs->Analytics() : nullptr;
}

bool Contains(const std::vector<Quest>& list, const Quest& quest) {
    return std::find(list.begin(), list.end(), quest) != list.end();
}

// The claim's batch on the game's rewards manager.
class RewardsManagerBatch : public RewardBatch {
public:
    explicit RewardsManagerBatch(RewardsManager& rewards) : rewards(rewards) {}
    void StartTransaction() override { rewards.StartTransaction(); }
    void AddCurrencyReward(int value, bool doubleAvailable, bool showBox) override {
        rewards.AddCurrencyReward(value, doubleAvailable, showBox);
    }
    void AddRandomSellableReward(bool includePremium, bool showBox) override {
        rewards.AddRandomSellableReward(includePremium, showBox);
    }
    void AddExperience(int value) override { rewards.AddExperience(value); }
    void Commit() override { rewards.Commit(); }

private:
    RewardsManager& rewards;
};
}  // namespace

DailyTasksManager* DailyTasksManager::Registered() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs ? dynamic_cast<DailyTasksManager*>(refs->DailyTasks()) : nullptr;
}

eng::DateTime DailyTasksManager::ReloadTime() const { return ParseDate(saveData.reloadAt); }

// The set made its reset time one interval ahead, and a day at most.
eng::TimeSpan DailyTasksManager::ResetInterval() const {
    // The cap applies only here: a stored 30 hours gives a 24-hour wait, while the stored number
    // stays 30.
    return eng::TimeSpan::FromHours(std::min(saveData.reloadTimeInHours, 24));
}

void DailyTasksManager::HoldReloadTime() {
    eng::DateTime reloadAt = ReloadTime();
    if (!TimerUtils::HoldStoredWait(reloadAt, NTimeManager::CurrentTime(), ResetInterval())) return;
    saveData.reloadAt = reloadAt.ToString();
    WriteSaveData();
}

namespace {
struct DailyTasksDesignerValues {
    std::vector<Quest> defaulQuests;
    int dailyTotalTasks = 3;
    std::vector<int> resetTimeInHours;
};
ENG_RECORD(DailyTasksDesignerValues, defaulQuests, dailyTotalTasks, resetTimeInHours);
}  // namespace

void DailyTasksManager::LoadDesignerValues(std::string_view path) {
    const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(path);
    DailyTasksDesignerValues values{defaulQuests, dailyTotalTasks, resetTimeInHours};
    if (json == nullptr || !json->is_object()) {
        eng::Log::Error(std::string(kTag) + "the designer values could not be read from " + std::string(path));
        return;
    }
    eng::RecordJson::Read(*json, values);
    defaulQuests = std::move(values.defaulQuests);
    dailyTotalTasks = values.dailyTotalTasks;
    resetTimeInHours = std::move(values.resetTimeInHours);
}

void DailyTasksManager::ReadSaveData() {
    const std::string text = persistentVariable.Value();
    // Defaults go in first, so an empty save leaves claimed true and the reset time at the
    // earliest date, which Init takes as due for a new set.
    saveData = DailyTaskSaveData{};
    if (text.empty()) return;
    if (!eng::RecordJson::Overwrite(text, saveData))
        eng::Log::Error(std::string(kTag) + "the saved daily tasks could not be read; they start again");
}

void DailyTasksManager::WriteSaveData() { persistentVariable.Value(eng::RecordJson::ToJson(saveData)); }

bool DailyTasksManager::OnboardingFinished() const {
    const OnboardingService* steps = onboarding;
    if (!steps)
        if (ProjectReferencesManager* refs = GlobalGameStateManager::References()) steps = refs->Onboarding();
    // With no onboarding service to ask, the onboarding counts as finished and random quests are
    // drawn.
    return steps == nullptr || steps->IsFinished();
}

void DailyTasksManager::Update() {
    // A player's device never resets the tasks from a key; a development build does, and the
    // interface follows the new set at once.
    if (!initialized || !eng::Application::IsDevelopmentBuild() || !eng::Input::GetKeyDown(ResetKey)) return;
    ResetTasks();
    onDataUpdated.Invoke();
}

void DailyTasksManager::Init() {
    ReadSaveData();
    initialized = true;
    HoldReloadTime();
    const eng::DateTime now = NTimeManager::CurrentTime();
    // A finished but unclaimed set fails this test even when its time has passed, so its reward
    // can still be claimed. With a total of 3 and the time passed, a count of 2 is replaced and a
    // count of 3 waits.
    if (ReloadTime() < now && (saveData.claimed || saveData.count < dailyTotalTasks)) {
        ResetTasks();
    } else {
        if (saveData.claimed) RestartCountdown();
        const std::vector<TodayTask> tasks = GetTodaysTasks();
        const bool missingRecord =
            std::any_of(tasks.begin(), tasks.end(), [](const TodayTask& t) { return t.projectQuestData == nullptr; });
        if (missingRecord) {
            ResetTasks();
        } else {
            // Completions already announced in an earlier run are not announced again.
            for (const TodayTask& task : tasks)
                if (task.IsComplete() && !Contains(questCompleteList, task.quest())) questCompleteList.push_back(task.quest());
        }
    }
    onDataUpdated.Invoke();
    questCompleteSubscription =
        QuestManager::OnRepeatableQuestComplete.Subscribe([this](const Quest& quest) { HandleRepeatableQuestComplete(quest); });
    // The view starts last and misses the update sent above, which is why DailyTasksUIController
    // draws itself once in its own Init.
    if (dailyTasksUIController) dailyTasksUIController->Init();
}

void DailyTasksManager::UpdateTask(const Quest& quest) {
    // Once the set is finished, further reports change nothing, so lastCompletedAt stays at the
    // report that finished it.
    if (saveData.count >= dailyTotalTasks) return;
    // The quest manager must take the progress first, because the recount reads completion from
    // its tracked quests.
    if (QuestManager* quests = questManager.Get()) quests->UpdateQuestProgress(quest, 1);
    UpdateTasksProgress();
    onDataUpdated.Invoke();
}

void DailyTasksManager::UpdateTask(int questId) {
    const Quest* member = Enumeration::GetMemberByID<Quest>(questId);
    if (!member) {
        eng::Log::Warning(std::string(kTag) + "no quest has the id " + std::to_string(questId) + "; the report is ignored");
        return;
    }
    UpdateTask(*member);
}

eng::Subscription DailyTasksManager::SubscribeDataUpdated(std::function<void()> callback) {
    return onDataUpdated.Subscribe(std::move(callback));
}

eng::Subscription DailyTasksManager::SubscribeTaskComplete(std::function<void()> callback) {
    return onTaskComplete.Subscribe([callback = std::move(callback)](const std::shared_ptr<ProjectQuestData>&) { callback(); });
}

std::vector<ActiveQuest> DailyTasksManager::GetTodaysActiveQuest() const {
    const QuestManager* quests = questManager.Get();
    return quests ? quests->GetAllRepeatableActiveQuests() : std::vector<ActiveQuest>{};
}

std::vector<TodayTask> DailyTasksManager::GetTodaysTasks() {
    std::vector<TodayTask> tasks;
    QuestManager* quests = questManager.Get();
    if (!quests) return tasks;
    for (const ActiveQuest& active : quests->GetAllRepeatableActiveQuests())
        tasks.push_back({ProjectQuestDatabase::FindProjectQuestData(active.questId), active,
                         quests->GetTrackedQuest(active.questId)});
    return tasks;
}

void DailyTasksManager::ResetTasks() {
    eng::Log::Info("ResetTasks");
    // A copy: the designer's default list stays as it was set.
    std::vector<Quest> set = OnboardingFinished() ? ProjectQuestDatabase::GetRandomQuests(dailyTotalTasks) : defaulQuests;
    // Every new set contains the photo booth quest. A set shorter than three gets it added;
    // otherwise it replaces one of the first three, so the length is kept.
    if (!Contains(set, Quest::Post1PhotoBoothPicture)) {
        if (set.size() < 3) set.push_back(Quest::Post1PhotoBoothPicture);
        else set[static_cast<size_t>(eng::Random::Range(0, 3))] = Quest::Post1PhotoBoothPicture;
    }
    if (QuestManager* quests = questManager.Get()) quests->StartCustomActiveQuests(set);
    else eng::Log::Error(std::string(kTag) + "no quest manager is set; the tasks cannot start");

    // Takes the first interval in list order that is longer than the stored one. With 4, 8, 24 and
    // a stored 4 the result is 8; with a stored 24 nothing is longer and 24 stays. This must come
    // before reloadAt is set, which uses the new interval.
    for (int hours : resetTimeInHours)
        if (hours > saveData.reloadTimeInHours) {
            saveData.reloadTimeInHours = hours;
            break;
        }
    const eng::DateTime now = NTimeManager::CurrentTime();
    saveData.reloadAt = (now + ResetInterval()).ToString();

    // Whole calendar days are compared, not hours. A set finished on Monday at 23:00 keeps the
    // streak at a reset on Tuesday, but one on Wednesday at 01:00 is two dates later and sets it
    // to 1. A set never completed also starts at 1.
    const eng::TimeSpan sinceCompleted = now.Date() - ParseDate(saveData.lastCompletedAt).Date();
    if (sinceCompleted.TotalDays() > 1) saveData.streak = 1;

    saveData.count = 0;
    saveData.claimed = false;
    questCompleteList.clear();
    WriteSaveData();
}

void DailyTasksManager::UpdateTasksProgress() {
    const QuestManager* quests = questManager.Get();
    if (!quests) return;
    const TrackedQuestsData data = quests->TrackedQuests();
    // The count is recomputed from the quest manager rather than added to, so repeated reports for
    // one quest cannot count twice.
    saveData.count = static_cast<int>(std::count_if(data.repeatableQuests.begin(), data.repeatableQuests.end(),
                                                    [&](const ActiveQuest& a) { return QuestManager::IsComplete(data, a); }));
    if (saveData.count >= dailyTotalTasks) saveData.lastCompletedAt = NTimeManager::CurrentTime().ToString();
    WriteSaveData();
}

void DailyTasksManager::HandleRepeatableQuestComplete(const Quest& quest) {
    std::shared_ptr<ProjectQuestData> record = ProjectQuestDatabase::FindProjectQuestData(quest);
    if (!record || Contains(questCompleteList, quest)) return;
    // Listed before the listeners run, so a repeated completion within this set announces nothing
    // and sends no analytics.
    questCompleteList.push_back(quest);
    onTaskComplete.Invoke(record);
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->SendCompletedTaskAnalytic(record->title);
}

void DailyTasksManager::ClaimReward() {
    if (saveData.count < dailyTotalTasks || saveData.claimed) return;
    // Paid before the state changes, because the reward depends on the streak as it stands, and
    // the steps below raise it or may set it back to 1. A streak of 2 pays as 2 and, if the reset
    // time is still ahead, is then saved as 3.
    PayStreakReward();
    HoldReloadTime();
    // If the set's time ran out while the reward waited, the claim starts the next set at once;
    // otherwise the claimed set stays until the countdown ends.
    if (ReloadTime() < NTimeManager::CurrentTime()) {
        ResetTasks();
    } else {
        saveData.claimed = true;
        saveData.streak += 1;
        WriteSaveData();
        RestartCountdown();
    }
    onDataUpdated.Invoke();
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->SendClaimedTasksRewardAnalytic();
}

// The streak reward, in one batch: 100 + 25 per streak day; from a streak of 2, 50 more (a wearable
// from 4 on); from 3, a wearable; and always 100 experience.
void DailyTasksManager::PayStreakReward() {
    RewardsManager* rewards = rewardsManager ? rewardsManager.Get() : RewardsManager::Instance();
    // Keeps the adapter alive for the whole call, since batch may point into it until Commit. It
    // is built only when rewardBatch is not set.
    std::optional<RewardsManagerBatch> onRewards;
    if (!rewardBatch && rewards) onRewards.emplace(*rewards);
    RewardBatch* batch = rewardBatch ? rewardBatch : (onRewards ? &*onRewards : nullptr);
    if (!batch) {
        eng::Log::Error(std::string(kTag) + "no rewards manager is set; the streak reward cannot be paid");
        return;
    }
    const int streak = saveData.streak;
    batch->StartTransaction();
    // A streak of 1 pays 125; 3 pays 175, then 50 and one sellable; 5 pays 225 and two sellables,
    // one from each condition below.
    batch->AddCurrencyReward(streak * 25 + 100, false, true);
    if (streak >= 2) {
        if (streak < 4) batch->AddCurrencyReward(50, false, true);
        else batch->AddRandomSellableReward(false, true);
    }
    if (streak >= 3) batch->AddRandomSellableReward(false, true);
    batch->AddExperience(100);
    batch->Commit();
}

void DailyTasksManager::RestartCountdown() {
    if (countdown.IsValid()) StopRoutine(countdown);
    countdown = StartRoutine(CountdownRoutine());
}

// A finished set whose reward waits is kept past its time, so the reward is never lost; the claim
// then replaces it.
eng::Routine DailyTasksManager::CountdownRoutine() {
    for (;;) {
        HoldReloadTime();   // the device's clock may be put back while the game runs
        const eng::TimeSpan remaining = ReloadTime() - NTimeManager::CurrentTime();
        std::string text;
        if (remaining <= eng::TimeSpan::Zero()) {
            text = TimersManager::GetRemainingTimeForSpan(eng::TimeSpan::Zero());
            // A reset does not end the loop: this pass still sends the zero text, and the next one
            // counts down to the new reset time.
            if (saveData.claimed || saveData.count < dailyTotalTasks) {
                ResetTasks();
                onDataUpdated.Invoke();
            }
        } else {
            text = TimersManager::GetRemainingTimeForSpan(remaining);
        }
        if (!onResetCountdownUpdated.Empty()) onResetCountdownUpdated.Invoke(text);
        co_await eng::WaitForSeconds{1.f};
    }
}

// The event belongs to the QuestManager class and its callback holds this object, so the
// subscription must not outlast the component.
void DailyTasksManager::OnDestroy() { questCompleteSubscription.Reset(); }

}  // namespace bm
