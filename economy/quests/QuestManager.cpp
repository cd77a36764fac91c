/*
 * Tracks quest progress in one saved record with three lists: all-time progress per quest, the
 * active repeatable quests and the active milestones. Methods read a copy through TrackedQuests,
 * change it and store it whole, so a copy goes stale once another call stores. An active quest has
 * no counter of its own; completion is worked out from the all-time progress and the value noted
 * at its start. Progress changes are stored first and announced through the static events
 * afterwards, and Finish marks a quest as redeemed.
 */
#include "economy/quests/QuestManager.h"

#include <algorithm>

#include "economy/quests/QuestDatabase.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::QuestManager", [] { bm::QuestManager::ResetForTests(); });

}  // namespace

namespace bm {

// Static, so listeners need no manager instance to subscribe.
eng::Event<const Quest&> QuestManager::OnRepeatableQuestComplete;
eng::Event<const Quest&> QuestManager::OnRepeatableQuestProgressed;
eng::Event<const Quest&> QuestManager::OnMilestoneQuestComplete;
eng::Event<const Quest&> QuestManager::OnMilestoneQuestProgressed;

namespace {
constexpr const char* kTag = "<color=red>QUEST MANAGER:</color> ";

// Null when the quest is not in the list. The pointer goes into the list itself and is valid only
// until entries are added or removed.
const ActiveQuest* Find(const std::vector<ActiveQuest>& list, const Quest& quest) {
    for (const ActiveQuest& active : list)
        if (active.questId == quest) return &active;
    return nullptr;
}
ActiveQuest* Find(std::vector<ActiveQuest>& list, const Quest& quest) {
    for (ActiveQuest& active : list)
        if (active.questId == quest) return &active;
    return nullptr;
}
}  // namespace

// Although const, this can write: when there is no readable record, an empty one is stored at
// once, so the next read finds it.
TrackedQuestsData QuestManager::TrackedQuests() const {
    const std::string text = trackedQuestsData.ToString();
    if (!text.empty()) {
        if (auto data = eng::RecordJson::FromJson<TrackedQuestsData>(text)) return *data;
        eng::Log::Error(std::string(kTag) + "the tracked quests could not be read; they start again empty");
    }
    TrackedQuestsData fresh;
    TrackedQuests(fresh);
    return fresh;
}

void QuestManager::TrackedQuests(const TrackedQuestsData& data) const {
    SaveManager::SetPersistentVariable(trackedQuestsData.Collection(), trackedQuestsData.Name(), data);
}

int QuestManager::TotalQuestsFinished() { return totalQuestsFinished.Value(); }
void QuestManager::TotalQuestsFinished(int value) { totalQuestsFinished.Value(value); }

// A quest that was never tracked counts as 0, so callers need not create an entry just to read.
int QuestManager::AllTimeProgress(const TrackedQuestsData& data, const Quest& quest) {
    for (const TrackedQuest& tracked : data.allQuests)
        if (tracked.questId == quest) return tracked.allTimeProgress;
    return 0;
}

bool QuestManager::IsComplete(const TrackedQuestsData& data, const ActiveQuest& active) {
    // With progressOnStart 10 and goal 3, an all-time progress of 12 gives 2 and is not complete,
    // while 13 gives 3 and is.
    return AllTimeProgress(data, active.questId) - active.progressOnStart >= active.goal;
}

// Finds the quest's entry or adds one; startingProgress matters only for a new entry. The
// reference points into data.allQuests, and a later Track that adds an entry can invalidate it.
TrackedQuest& QuestManager::Track(TrackedQuestsData& data, const Quest& quest, int startingProgress) {
    for (TrackedQuest& tracked : data.allQuests)
        if (tracked.questId == quest) return tracked;
    data.allQuests.push_back({quest, startingProgress});
    return data.allQuests.back();
}

// Takes the current all-time progress as the baseline, so only progress made from now on counts.
// It may add an entry to data but does not store it; that is left to the caller.
ActiveQuest QuestManager::Start(TrackedQuestsData& data, const Quest& quest, int goal) {
    return ActiveQuest{quest, Track(data, quest, 0).allTimeProgress, false, goal};
}

// An empty result tells callers to leave the quest out of their list.
std::optional<int> QuestManager::RecordGoal(const Quest& quest) {
    if (std::shared_ptr<QuestData> record = QuestDatabase::GetQuestById(quest)) return record->goal;
    eng::Log::Error(std::string(kTag) + "the quest " + quest.Name() + " (" + std::to_string(quest.ID()) +
                    ") has no record; it is not started");
    return std::nullopt;
}

void QuestManager::UpdateQuestProgress(const Quest& questToUpdate, int progressToAdd) {
    // The state before the change is kept so that CountFinished can tell a quest that has just
    // become complete from one that already was.
    const TrackedQuestsData before = TrackedQuests();
    TrackedQuestsData after = before;
    Track(after, questToUpdate, 0).allTimeProgress += progressToAdd;
    // Stored before any event is raised, so handlers that read the record see the new progress.
    TrackedQuests(after);

    // These point into the local copy, so they stay valid even if a handler stores a different
    // list.
    const ActiveQuest* repeatable = Find(after.repeatableQuests, questToUpdate);
    const ActiveQuest* milestone = Find(after.milestoneQuests, questToUpdate);
    if (repeatable && IsComplete(after, *repeatable)) {
        // Counted before the event, so a handler that reads the total finds this quest included.
        CountFinished(before, *repeatable);
        OnRepeatableQuestComplete.Invoke(questToUpdate);
    } else if (milestone && IsComplete(after, *milestone)) {
        OnMilestoneQuestComplete.Invoke(questToUpdate);
    }
    // Raised together with completion too, and stops only once the quest is redeemed.
    if (repeatable && !repeatable->isRedeemed) OnRepeatableQuestProgressed.Invoke(questToUpdate);
    if (milestone && !milestone->isRedeemed) OnMilestoneQuestProgressed.Invoke(questToUpdate);
}

void QuestManager::OverrideQuestProgress(const Quest& questToUpdate, int progressToSet) {
    const TrackedQuestsData before = TrackedQuests();
    TrackedQuestsData after = before;
    // Sets the all-time figure, not the progress since the start: a repeatable quest begun at 10
    // with goal 3 needs 13 here to be complete.
    Track(after, questToUpdate, 0).allTimeProgress = progressToSet;
    TrackedQuests(after);

    const ActiveQuest* repeatable = Find(after.repeatableQuests, questToUpdate);
    if (repeatable && IsComplete(after, *repeatable)) {
        CountFinished(before, *repeatable);
        OnRepeatableQuestComplete.Invoke(questToUpdate);
    } else {
        OnRepeatableQuestProgressed.Invoke(questToUpdate);
    }
}

// The total grows only when an active quest becomes complete: further progress on a quest that is
// already complete raises its events again but does not count it twice.
void QuestManager::CountFinished(const TrackedQuestsData& before, const ActiveQuest& active) {
    // With a baseline of 0 and goal 3, going from 2 to 3 adds one; going from 3 to 4 adds nothing.
    if (!IsComplete(before, active)) TotalQuestsFinished(TotalQuestsFinished() + 1);
}

TrackedQuest QuestManager::GetTrackedQuest(const Quest& quest) {
    TrackedQuestsData data = TrackedQuests();
    // The size shows whether Track added an entry, so a plain lookup does not write the save.
    const size_t count = data.allQuests.size();
    TrackedQuest tracked = Track(data, quest, 0);
    if (data.allQuests.size() != count) TrackedQuests(data);
    return tracked;
}

// Returns a copy; changing it does not affect the saved quest.
std::optional<ActiveQuest> QuestManager::GetRepeatableActiveQuest(const Quest& quest) const {
    const TrackedQuestsData data = TrackedQuests();
    if (const ActiveQuest* active = Find(data.repeatableQuests, quest)) return *active;
    return std::nullopt;
}

std::vector<ActiveQuest> QuestManager::GetAllRepeatableActiveQuests() const { return TrackedQuests().repeatableQuests; }
std::vector<ActiveQuest> QuestManager::GetMilestoneActiveQuests() const { return TrackedQuests().milestoneQuests; }

void QuestManager::StartCustomActiveQuests(const std::vector<Quest>& questsToStart) {
    TrackedQuestsData data = TrackedQuests();
    // Drops the current repeatable quests with their baselines and redeemed flags. The all-time
    // progress stays, and each quest started below takes it as its new baseline.
    data.repeatableQuests.clear();
    for (const Quest& quest : questsToStart)
        if (const std::optional<int> goal = RecordGoal(quest)) data.repeatableQuests.push_back(Start(data, quest, *goal));
    TrackedQuests(data);
}

void QuestManager::GenerateNewRepeatableQuests(int amount, const std::vector<Quest>& questsToPreserve,
                                               const std::vector<std::shared_ptr<QuestData>>& questsToExclude) {
    TrackedQuestsData data = TrackedQuests();
    std::vector<ActiveQuest> list;
    for (const Quest& quest : questsToPreserve) {
        // A preserved quest that is still active keeps its baseline and redeemed flag; one that is
        // not active starts now.
        if (const ActiveQuest* existing = Find(data.repeatableQuests, quest)) list.push_back(*existing);
        else if (const std::optional<int> goal = RecordGoal(quest)) list.push_back(Start(data, quest, *goal));
    }
    // The amount includes the preserved quests: 3 with 1 preserved draws up to 2 more. If the
    // preserved ones already reach the amount, nothing is drawn.
    const int wanted = amount - static_cast<int>(questsToPreserve.size());
    for (const auto& record : QuestDatabase::GetRandomRepeatableQuests(wanted, questsToExclude))
        list.push_back(Start(data, record->questId, record->goal));
    // Replaced only now, because the loop above still searches the old list.
    data.repeatableQuests = std::move(list);
    TrackedQuests(data);
}

void QuestManager::GenerateActiveMilestoneQuests(const std::vector<Quest>& milestonesToTrack,
                                                 const std::vector<int>* overrideGoals) {
    TrackedQuestsData data = TrackedQuests();
    std::vector<ActiveQuest> list;
    for (size_t i = 0; i < milestonesToTrack.size(); ++i) {
        const Quest& quest = milestonesToTrack[i];
        if (const ActiveQuest* existing = Find(data.milestoneQuests, quest)) {
            // An active milestone keeps the goal it was given earlier, even when overrideGoals
            // holds another. Milestones not named in milestonesToTrack drop out of the list.
            list.push_back(*existing);
        } else if (overrideGoals && i < overrideGoals->size()) {
            // Goals are matched by position, and quests past the end of overrideGoals use their
            // record's goal. The baseline is 0, so earlier progress counts: a quest already at 5
            // with goal 5 is complete at once.
            list.push_back({quest, 0, false, (*overrideGoals)[i]});
        } else if (const std::optional<int> goal = RecordGoal(quest)) {
            list.push_back({quest, 0, false, *goal});
        }
    }
    data.milestoneQuests = std::move(list);
    TrackedQuests(data);
}

// Does not check for completion, so callers should ask the matching Redeemable method first. A
// quest that is not active is ignored and nothing is written.
void QuestManager::Finish(bool repeatable, const Quest& quest, bool removeFromActiveQuests) {
    TrackedQuestsData data = TrackedQuests();
    std::vector<ActiveQuest>& list = repeatable ? data.repeatableQuests : data.milestoneQuests;
    ActiveQuest* active = Find(list, quest);
    if (!active) return;
    active->isRedeemed = true;
    // The flag set above lasts only when the entry stays. After the erase, active must no longer
    // be used.
    if (removeFromActiveQuests)
        list.erase(std::remove_if(list.begin(), list.end(), [&](const ActiveQuest& a) { return a.questId == quest; }),
                   list.end());
    TrackedQuests(data);
}

void QuestManager::FinishRepeatableActiveQuest(const Quest& quest, bool removeFromActiveQuests) {
    Finish(true, quest, removeFromActiveQuests);
}
void QuestManager::FinishMilestoneActiveQuest(const Quest& quest, bool removeFromActiveQuests) {
    Finish(false, quest, removeFromActiveQuests);
}

void QuestManager::ClearMilestoneActiveQuest() {
    TrackedQuestsData data = TrackedQuests();
    // Only the active list is emptied. The all-time progress remains, so a milestone generated
    // again picks up where it was.
    data.milestoneQuests.clear();
    TrackedQuests(data);
}

namespace {
bool Redeemable(const TrackedQuestsData& data, const std::vector<ActiveQuest>& list, const Quest& quest) {
    const ActiveQuest* active = Find(list, quest);
    return active && !active->isRedeemed && QuestManager::IsComplete(data, *active);
}
}  // namespace

bool QuestManager::IsRepeatableActiveQuestRedeemable(const Quest& quest) const {
    const TrackedQuestsData data = TrackedQuests();
    return Redeemable(data, data.repeatableQuests, quest);
}
bool QuestManager::IsMilestoneActiveQuestRedeemable(const Quest& quest) const {
    const TrackedQuestsData data = TrackedQuests();
    return Redeemable(data, data.milestoneQuests, quest);
}

bool QuestManager::AreAllRepeatableActiveQuestsCompleted() const {
    const TrackedQuestsData data = TrackedQuests();
    // True for an empty list as well, since all_of finds nothing that fails; the three checks
    // below behave the same way.
    return std::all_of(data.repeatableQuests.begin(), data.repeatableQuests.end(),
                       [&](const ActiveQuest& a) { return IsComplete(data, a); });
}
bool QuestManager::AreAllMilestoneActiveQuestsCompleted() const {
    const TrackedQuestsData data = TrackedQuests();
    return std::all_of(data.milestoneQuests.begin(), data.milestoneQuests.end(),
                       [&](const ActiveQuest& a) { return IsComplete(data, a); });
}
bool QuestManager::AreAllRepeatableActiveQuestsRedeemed() const {
    // Kept in a local because the getter returns by value, and begin and end must come from the
    // same vector.
    const auto list = GetAllRepeatableActiveQuests();
    return std::all_of(list.begin(), list.end(), [](const ActiveQuest& a) { return a.isRedeemed; });
}
bool QuestManager::AreAllMilestoneActiveQuestsRedeemed() const {
    const auto list = GetMilestoneActiveQuests();
    return std::all_of(list.begin(), list.end(), [](const ActiveQuest& a) { return a.isRedeemed; });
}

// Announces at most one finished but unredeemed quest per call, with repeatable quests ahead of
// milestones. It changes neither the record nor the finished total, so it can be called
// repeatedly.
void QuestManager::CheckActiveQuestsStatus() const {
    const TrackedQuestsData data = TrackedQuests();
    for (const ActiveQuest& active : data.repeatableQuests)
        if (!active.isRedeemed && IsComplete(data, active)) {
            OnRepeatableQuestComplete.Invoke(active.questId);
            return;
        }
    for (const ActiveQuest& active : data.milestoneQuests)
        if (!active.isRedeemed && IsComplete(data, active)) {
            OnMilestoneQuestComplete.Invoke(active.questId);
            return;
        }
}

// Removes the listeners and the cached quest records; the saved progress is not touched here.
void QuestManager::ResetForTests() {
    OnRepeatableQuestComplete.Clear();
    OnRepeatableQuestProgressed.Clear();
    OnMilestoneQuestComplete.Clear();
    OnMilestoneQuestProgressed.Clear();
    QuestDatabase::ResetForTests();
}

}  // namespace bm
