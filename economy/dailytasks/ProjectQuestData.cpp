/*
 * Holds the game's quest records and draws from them the quests offered as daily tasks. The
 * records and the two shop availability checks sit in one shared state: AllQuests fills the
 * records on first use, and lookups and draws both go through it. GetRandomQuests filters its
 * draws with ValidateQuest.
 */
#include "economy/dailytasks/ProjectQuestData.h"

#include <algorithm>
#include <optional>

#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/TextureResources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::ProjectQuestDatabase", [] { bm::ProjectQuestDatabase::ResetForTests(); });

}  // namespace

namespace bm {

namespace {
struct DatabaseState {
    // An unset optional means not loaded yet, while an empty list is a finished load, so a folder
    // without records is not read again on each call.
    std::optional<std::vector<std::shared_ptr<ProjectQuestData>>> quests;
    ProjectQuestDatabase::Availability boutique;
    ProjectQuestDatabase::Availability furniture;
};
DatabaseState& State() {
    static DatabaseState state;
    return state;
}
constexpr int kDraws = 1001;
constexpr size_t kTasks = 3;
}  // namespace

std::shared_ptr<const eng::Texture> ProjectQuestData::Thumbnail() {
    // A null result is not remembered as a failure: the next call tries the load again.
    if (!thumbnail) thumbnail = eng::TextureResources::Load(thumbnailResourcePath);
    return thumbnail;
}

bool RegisterProjectQuestDataType() {
    eng::DataAssetTypes::Register<ProjectQuestData>("ProjectQuestData");
    return true;
}

const std::vector<std::shared_ptr<ProjectQuestData>>& ProjectQuestDatabase::AllQuests() {
    auto& quests = State().quests;
    if (!quests) quests = eng::DataAssets::LoadAll<ProjectQuestData>(QuestDatabase::ResourcePath);
    return *quests;
}

std::shared_ptr<ProjectQuestData> ProjectQuestDatabase::FindProjectQuestData(const Quest& quest) {
    // When two records share a quest, the first in load order is returned.
    for (const auto& record : AllQuests())
        if (record->questId == quest) return record;
    return nullptr;
}

bool ProjectQuestDatabase::ValidateQuest(const ProjectQuestData& data) {
    const DatabaseState& state = State();
    if (data.questId == Quest::BuySomethingAtBoutique) return !state.boutique || state.boutique();
    if (data.questId == Quest::Buy1Furniture) return !state.furniture || state.furniture();
    return true;
}

std::vector<Quest> ProjectQuestDatabase::GetRandomQuests(int) {
    std::vector<Quest> chosen;
    const auto& all = AllQuests();
    if (all.empty()) return chosen;
    // Repeated and unavailable quests use up a draw without adding anything, so the limit is what
    // ends the loop when three cannot be found. With only two valid quests, all 1001 draws run and
    // at most two come back; callers must accept a short list.
    for (int draw = 0; draw < kDraws && chosen.size() < kTasks; ++draw) {
        const auto& record = all[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
        if (std::find(chosen.begin(), chosen.end(), record->questId) != chosen.end()) continue;
        if (ValidateQuest(*record)) chosen.push_back(record->questId);
    }
    return chosen;
}

void ProjectQuestDatabase::SetBoutiqueAvailability(Availability check) { State().boutique = std::move(check); }
void ProjectQuestDatabase::SetFurnitureAvailability(Availability check) { State().furniture = std::move(check); }

// Drops the loaded records and both availability checks, so references from AllQuests must not be
// kept across it.
void ProjectQuestDatabase::ResetForTests() { State() = DatabaseState{}; }

}  // namespace bm
