#pragma once
#include <string>
#include <vector>

#include "economy/quests/Quest.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// A designer-made quest. Only the id, type, title and goal are read by the game.
class QuestData : public eng::DataAsset {
public:
    Quest questId;
    QuestType type;
    std::string title;
    std::string description;
    int goal = 1;
    QuestReward reward = QuestReward::SoftCurrency;
    int rewardAmount = 0;
    int experienceGained = 0;
};
#define BM_QUEST_DATA_FIELDS questId, type, title, description, goal, reward, rewardAmount, experienceGained
ENG_RECORD(QuestData, BM_QUEST_DATA_FIELDS);

// A started quest: its progress counts from the all-time progress it had when it was started.
struct ActiveQuest {
    Quest questId;
    int progressOnStart = 0;
    bool isRedeemed = false;
    int goal = 0;
    bool operator==(const ActiveQuest&) const = default;
};
ENG_RECORD(ActiveQuest, questId, progressOnStart, isRedeemed, goal);

// All the progress ever reported on one quest.
struct TrackedQuest {
    Quest questId;
    int allTimeProgress = 0;
    bool operator==(const TrackedQuest&) const = default;
};
ENG_RECORD(TrackedQuest, questId, allTimeProgress);

struct TrackedQuestsData {
    std::vector<ActiveQuest> repeatableQuests;
    std::vector<ActiveQuest> milestoneQuests;
    std::vector<TrackedQuest> allQuests;   // at most one per quest
    bool operator==(const TrackedQuestsData&) const = default;
};
ENG_RECORD(TrackedQuestsData, repeatableQuests, milestoneQuests, allQuests);

bool RegisterQuestRecordTypes();
inline const bool questRecordTypesRegistered = RegisterQuestRecordTypes();

}  // namespace bm
