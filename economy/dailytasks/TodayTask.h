#pragma once
#include <memory>
#include <string>

#include "economy/dailytasks/ProjectQuestData.h"

namespace bm {

// One task of the current set, made on request.
struct TodayTask {
    std::shared_ptr<ProjectQuestData> projectQuestData;   // none when the quest has no game record
    ActiveQuest activeQuest;
    TrackedQuest trackedQuest;

    const Quest& quest() const { return activeQuest.questId; }
    const std::shared_ptr<ProjectQuestData>& questData() const { return projectQuestData; }
    std::string LingroveKey() const { return projectQuestData ? projectQuestData->localizationKey : std::string(); }
    int Goal() const { return projectQuestData ? projectQuestData->goal : activeQuest.goal; }
    std::shared_ptr<const eng::Texture> Thumbnail() const {
        return projectQuestData ? projectQuestData->Thumbnail() : nullptr;
    }
    int ProgressCount() const { return trackedQuest.allTimeProgress - activeQuest.progressOnStart; }
    bool IsComplete() const { return ProgressCount() >= Goal(); }
};

}  // namespace bm
