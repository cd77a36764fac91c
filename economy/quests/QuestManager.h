#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "economy/quests/QuestRecords.h"
#include "framework/save/PersistentVariable.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

// Quest progress: an all-time counter per quest and two lists of active quests, repeatable ones
// (counted from when they were started) and milestones (counted from zero). The record lives in the
// save; the events and the total are shared by every instance.
class QuestManager : public eng::Component {
public:
    using QuestDelegate = std::function<void(const Quest&)>;
    static eng::Event<const Quest&> OnRepeatableQuestComplete;
    static eng::Event<const Quest&> OnRepeatableQuestProgressed;
    static eng::Event<const Quest&> OnMilestoneQuestComplete;
    static eng::Event<const Quest&> OnMilestoneQuestProgressed;

    static inline PersistentVariable<TrackedQuestsData> trackedQuestsData{"55b5d14c-a040-4688-b69f-983cd55e35a8",
                                                                           "Quests", "TrackedQuests"};
    static inline PersistentVariable<int32_t> totalQuestsFinished{"a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013", "Quests",
                                                                  "TotalQuestsFinished", 0};

    // The saved record; an empty one is made and stored when the save holds none.
    TrackedQuestsData TrackedQuests() const;
    void TrackedQuests(const TrackedQuestsData& data) const;
    static int TotalQuestsFinished();
    static void TotalQuestsFinished(int value);

    void UpdateQuestProgress(const Quest& questToUpdate, int progressToAdd);
    void OverrideQuestProgress(const Quest& questToUpdate, int progressToSet);

    // Created with progress 0 (and stored) when the quest was never tracked.
    TrackedQuest GetTrackedQuest(const Quest& quest);
    std::optional<ActiveQuest> GetRepeatableActiveQuest(const Quest& quest) const;
    std::vector<ActiveQuest> GetAllRepeatableActiveQuests() const;
    std::vector<ActiveQuest> GetMilestoneActiveQuests() const;

    // A new repeatable list, one quest each, counting from now. A quest without a record is left out.
    void StartCustomActiveQuests(const std::vector<Quest>& questsToStart);
    void GenerateNewRepeatableQuests(int amount, const std::vector<Quest>& questsToPreserve,
                                     const std::vector<std::shared_ptr<QuestData>>& questsToExclude);
    void GenerateActiveMilestoneQuests(const std::vector<Quest>& milestonesToTrack,
                                       const std::vector<int>* overrideGoals = nullptr);
    void FinishRepeatableActiveQuest(const Quest& quest, bool removeFromActiveQuests);
    void FinishMilestoneActiveQuest(const Quest& quest, bool removeFromActiveQuests);
    void ClearMilestoneActiveQuest();

    bool IsRepeatableActiveQuestRedeemable(const Quest& quest) const;
    bool IsMilestoneActiveQuestRedeemable(const Quest& quest) const;
    bool AreAllRepeatableActiveQuestsCompleted() const;
    bool AreAllMilestoneActiveQuestsCompleted() const;
    bool AreAllRepeatableActiveQuestsRedeemed() const;
    bool AreAllMilestoneActiveQuestsRedeemed() const;
    void CheckActiveQuestsStatus() const;

    // Progress made since the active quest started reaches its goal.
    static bool IsComplete(const TrackedQuestsData& data, const ActiveQuest& active);
    static int AllTimeProgress(const TrackedQuestsData& data, const Quest& quest);

    static void ResetForTests();   // drops every listener of the shared events

private:
    static TrackedQuest& Track(TrackedQuestsData& data, const Quest& quest, int startingProgress);
    static ActiveQuest Start(TrackedQuestsData& data, const Quest& quest, int goal);
    // The record's goal, or nothing (logged) when the quest has no record.
    static std::optional<int> RecordGoal(const Quest& quest);
    static void CountFinished(const TrackedQuestsData& before, const ActiveQuest& active);
    void Finish(bool repeatable, const Quest& quest, bool removeFromActiveQuests);
};

}  // namespace bm
