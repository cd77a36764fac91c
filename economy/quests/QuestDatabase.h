#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "economy/quests/QuestRecords.h"

namespace bm {

// The quest records under "Data/Quests", loaded on first use and kept for the run.
class QuestDatabase {
public:
    static constexpr const char* ResourcePath = "Data/Quests";

    static const std::vector<std::shared_ptr<QuestData>>& AllQuests();
    static std::shared_ptr<QuestData> GetQuestById(const Quest& quest);
    static std::shared_ptr<QuestData> GetQuestByName(std::string_view title);
    // Up to `amount` distinct repeatable records, drawn at random from those not excluded.
    static std::vector<std::shared_ptr<QuestData>> GetRandomRepeatableQuests(
        int amount, const std::vector<std::shared_ptr<QuestData>>& questsToExclude);

    static void ResetForTests();
};

}  // namespace bm
