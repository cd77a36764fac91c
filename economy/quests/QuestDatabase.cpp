/*
 * Loads the quest records once and serves lookups and random draws from that cache. All the
 * queries go through AllQuests, so whichever runs first triggers the load, and ResetForTests makes
 * the next one load again.
 */
#include "economy/quests/QuestDatabase.h"

#include <algorithm>
#include <optional>

#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/engine/DataAssets.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::QuestDatabase", [] { bm::QuestDatabase::ResetForTests(); });

}  // namespace

namespace bm {

namespace {
// The optional tells "not loaded yet" from "loaded and empty", so an empty result is not loaded
// again.
std::optional<std::vector<std::shared_ptr<QuestData>>>& Loaded() {
    static std::optional<std::vector<std::shared_ptr<QuestData>>> quests;
    return quests;
}
}  // namespace

bool RegisterQuestRecordTypes() {
    eng::DataAssetTypes::Register<QuestData>("QuestData");
    return true;
}

const std::vector<std::shared_ptr<QuestData>>& QuestDatabase::AllQuests() {
    auto& quests = Loaded();
    if (!quests) quests = eng::DataAssets::LoadAll<QuestData>(ResourcePath);
    return *quests;
}

std::shared_ptr<QuestData> QuestDatabase::GetQuestById(const Quest& quest) {
    // If two records share an id, the first in load order is returned.
    for (const auto& record : AllQuests())
        if (record->questId == quest) return record;
    return nullptr;
}

std::shared_ptr<QuestData> QuestDatabase::GetQuestByName(std::string_view title) {
    for (const auto& record : AllQuests())
        if (record->title == title) return record;
    return nullptr;
}

std::vector<std::shared_ptr<QuestData>> QuestDatabase::GetRandomRepeatableQuests(
    int amount, const std::vector<std::shared_ptr<QuestData>>& questsToExclude) {
    // Exclusion compares pointers, so questsToExclude must hold the records handed out by this
    // cache, not copies of them.
    std::vector<std::shared_ptr<QuestData>> pool;
    for (const auto& record : AllQuests())
        if (record->type == QuestType::Repeatable &&
            std::find(questsToExclude.begin(), questsToExclude.end(), record) == questsToExclude.end())
            pool.push_back(record);
    std::vector<std::shared_ptr<QuestData>> chosen;
    for (int i = 0; i < amount && !pool.empty(); ++i) {
        const int at = eng::Random::Range(0, static_cast<int>(pool.size()));
        chosen.push_back(pool[static_cast<size_t>(at)]);
        // Removing each pick keeps the draw distinct. A pool of 3 with amount 5 gives 3 records,
        // and an amount of 0 or less gives none.
        pool.erase(pool.begin() + at);
    }
    return chosen;
}

// Destroys the cached vector, so a reference obtained from AllQuests must not be used after this.
void QuestDatabase::ResetForTests() { Loaded().reset(); }

}  // namespace bm
