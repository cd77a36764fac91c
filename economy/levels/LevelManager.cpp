/*
 * Keeps the partner's level and experience in memory and in one JSON record, and passes level
 * lookups on to the level table. Load comes first: it restores the record or starts one at level
 * 1, and decides whether later writes may touch the stored text. After that, changes go through
 * SaveLevel and SaveExperience, which update the live fields and the record together and end in
 * Write. BoostExperience adds experience and tells listeners, while LevelUp spends it, unlocks
 * subcategories and reports the event.
 */
#include "economy/levels/LevelManager.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/core/Log.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {
namespace {

const std::string kTag = "<color=red>LEVEL MANAGER:</color> ";

// The level that the most recently woken manager's table gives a subcategory unlock.
eng::Ref<LevelManager>& Current() {
    static eng::Ref<LevelManager> current;
    return current;
}

}  // namespace

LevelManager* LevelManager::Instance() { return Current().Get(); }

void LevelManager::Awake() {
    Current() = this;
    // The callback looks the manager up at each call instead of capturing this, so it follows
    // whichever manager is current.
    SubcategoryUnlockLevels::Register([](const InventoryItemData& item) {
        const LevelManager* manager = Current().Get();
        return manager ? manager->GetLevelForSubcategoryToUnlock(item) : -1;
    });
}

void LevelManager::OnDestroy() {
    // A manager that has already been replaced must leave the newer one's registration alone.
    if (Current().Get() != this) return;
    Current() = nullptr;
    SubcategoryUnlockLevels::Register(nullptr);
}

void LevelManager::Load() {
    ReportGaps();
    const std::string text = saveManagerVariable.Value();
    // An unreadable text is kept aside before anything is written over it; when even that fails,
    // the run goes on at level 1 without touching the stored text.
    StoredRecord<LevelSaveData> stored;
    if (!text.empty()) stored = ReadStoredRecord<LevelSaveData>(text, UnreadableKey, "LevelSaveData");
    // Must be set before the SaveLevel and SaveExperience calls below, since Write obeys it.
    writable = stored.kept;
    if (stored.record) {
        saveData = *stored.record;
        experience = saveData.experience;
        level = saveData.level;
    } else {
        saveData = LevelSaveData{};
        SaveLevel(1);
        SaveExperience(0);
    }
    // On the restored path nothing has worked out the target yet.
    levelUpTargetExperience = GetLevelUpExperience(level);
    // A save from before the level was also kept for the analytics events and the cloud save's panels.
    if (writable && SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0) != level)
        SaveManager::SetPersistentVariable<int32_t>("System", "Level", level);
    // Replays the unlocks of every level reached, rows 1, 2 and 3 at level 3, so entries added to
    // a row since the save was made are caught up.
    if (levelDatabase)
        for (int past = 1; past <= level; ++past) levelDatabase->UnlockLevelSubcategories(past);
}

void LevelManager::ReportGaps() const {
    if (!levelDatabase) {
        eng::Log::Error(kTag + "no level table is set");
        return;
    }
    // The index counts from 0: levels 1, 2, 4 give gap 2, logged as row 3 being level 4.
    const int gap = levelDatabase->FirstGap();
    if (gap >= 0)
        eng::Log::Error(kTag + "the level table must number its rows 1, 2, 3 ... without gaps; row " +
                        std::to_string(gap + 1) + " is level " + std::to_string(levelDatabase->levels[static_cast<size_t>(gap)].level));
}

void LevelManager::BoostExperience(int value, eng::Vector3 fromPosition, ParticlesOrigin origin) {
    if (value <= 0) return;
    const int previous = experience;
    // Saved before the event, so listeners that ask for Experience() get the new total.
    SaveExperience(experience + value);
    if (!onExperienceBoosted.Empty()) onExperienceBoosted.Invoke(previous, experience, value, fromPosition, origin);
}

void LevelManager::LevelUp() {
    // Both are copied first because SaveLevel replaces the target with the new level's. With
    // experience 130 and target 100, 30 carries over; with 60 the result is held at 0.
    const int oldExperience = experience;
    const int oldTarget = levelUpTargetExperience;
    SaveLevel(level + 1);
    SaveExperience(std::max(0, oldExperience - oldTarget));
    if (levelDatabase) levelDatabase->UnlockLevelSubcategories(level);
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    // The component's own analytics wins over the registry's; with neither, nothing is sent.
    if (PartnerAnalyticsManager* events = analytics ? analytics.Get() : refs ? refs->Analytics() : nullptr) {
        events->Send_TL_Level_Up_Analytic();
        events->TenjinLevelUp();
    }
}

void LevelManager::SaveLevel(int newValue) {
    level = newValue;
    saveData.level = newValue;
    Write();
    levelUpTargetExperience = GetLevelUpExperience(newValue);
}

void LevelManager::SaveExperience(int newValue) {
    experience = newValue;
    saveData.experience = newValue;
    Write();
}

void LevelManager::Write() {
    if (!writable) return;
    saveManagerVariable.Value(eng::RecordJson::ToJson(saveData));
    // The level as the analytics events and the cloud save's panels read it.
    if (SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0) != level)
        SaveManager::SetPersistentVariable<int32_t>("System", "Level", level);
}

int LevelManager::GetLevelUpExperience(int forLevel) const {
    return levelDatabase ? levelDatabase->GetLevelUpExperience(forLevel) : -1;
}

int LevelManager::GetLastLevel() const { return levelDatabase ? levelDatabase->GetLastLevel() : 0; }

int LevelManager::GetLevelForSubcategoryToUnlock(const InventoryItemData& subcategory) const {
    return levelDatabase ? levelDatabase->GetLevelForSubcategoryToUnlock(subcategory) : -1;
}

void ExperienceBooster::Start() {
    if (!particlesOrigin) particlesOrigin = gameObject();
}

void ExperienceBooster::Boost(int value) {
    // Covers a Boost that comes before Start has filled in the origin.
    const eng::GameObject* from = particlesOrigin ? particlesOrigin.Get() : gameObject();
    if (levelManager) levelManager->BoostExperience(value, from->transform().position(), origin);
}

}  // namespace bm
