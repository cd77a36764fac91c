#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/quests/QuestDatabase.h"
#include "economy/quests/QuestRecords.h"
#include "platform/engine/Texture.h"

namespace bm {

// The game's quest record: a quest with its task text and picture.
class ProjectQuestData : public QuestData {
public:
    std::string pathToReplace = "Assets/Tuftling/Resources/";   // an editor path prefix, unused at run time
    std::string localizationKey;   // the task text; its one parameter is the goal
    std::string thumbnailResourcePath;

    // Loaded from thumbnailResourcePath on first use and kept.
    std::shared_ptr<const eng::Texture> Thumbnail();

private:
    std::shared_ptr<const eng::Texture> thumbnail;
};
ENG_RECORD(ProjectQuestData, BM_QUEST_DATA_FIELDS, pathToReplace, localizationKey, thumbnailResourcePath);

bool RegisterProjectQuestDataType();
inline const bool projectQuestDataRegistered = RegisterProjectQuestDataType();

// The game's quest records under "Data/Quests", loaded on first use and kept for the run, and which
// of them can be offered as a daily task today.
class ProjectQuestDatabase {
public:
    static const std::vector<std::shared_ptr<ProjectQuestData>>& AllQuests();
    static std::shared_ptr<ProjectQuestData> FindProjectQuestData(const Quest& quest);

    // A buying quest only while something is left to buy; every other quest always.
    static bool ValidateQuest(const ProjectQuestData& data);
    // Up to three distinct valid quests, drawn at random (1001 draws at most). The count is not used.
    static std::vector<Quest> GetRandomQuests(int count);

    // Whether the boutique or the furniture store still has something to sell. The subsystems that
    // own those catalogues register their answer; without one the quest counts as available.
    using Availability = std::function<bool()>;
    static void SetBoutiqueAvailability(Availability check);
    static void SetFurnitureAvailability(Availability check);

    static void ResetForTests();
};

}  // namespace bm
