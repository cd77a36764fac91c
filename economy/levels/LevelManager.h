#pragma once
#include <memory>
#include <string>

#include "economy/levels/LevelsDatabase.h"
#include "framework/save/PersistentVariable.h"
#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "shell/registry/GameServices.h"

namespace bm {

class PartnerAnalyticsManager;

// Where a currency or experience gain starts: a world position or a canvas position.
enum class ParticlesOrigin { World = 0, Canvas = 1 };

struct LevelSaveData {
    std::string version = "1.0";
    int experience = 0;
    int level = 1;
};
ENG_RECORD(LevelSaveData, version, experience, level);

// The partner's level and experience. Gaining experience never raises the level by itself: the HUD
// invites a tap once the target is reached, and its level-up sequence calls LevelUp.
class LevelManager : public eng::Component, public LevelService {
public:
    using ExperienceBoosted = eng::Event<int /*previousValue*/, int /*newValue*/, int /*boostedValue*/,
                                         eng::Vector3 /*fromPosition*/, ParticlesOrigin /*origin*/>;
    static constexpr const char* UnreadableKey = "LevelSaveData.Unreadable";

    PersistentVariable<std::string> saveManagerVariable{"7bd7678b-b521-4f73-b95b-ecd9a0b9b221", "User", "LevelSaveData"};
    LevelSaveData saveData;
    std::shared_ptr<LevelsDatabase> levelDatabase;   // set on the component
    ExperienceBoosted onExperienceBoosted;
    eng::Ref<PartnerAnalyticsManager> analytics;   // the registry's when unset

    // The manager that woke last and is still alive; nothing when there is none.
    static LevelManager* Instance();

    void Load() override;
    int Experience() const { return experience; }
    int Level() const { return level; }
    int LevelUpTargetExperience() const { return levelUpTargetExperience; }

    void BoostExperience(int value, eng::Vector3 fromPosition, ParticlesOrigin origin);
    void LevelUp();
    void SaveLevel(int newValue);
    void SaveExperience(int newValue);
    int GetLevelUpExperience(int level) const;
    int GetLastLevel() const;
    int GetLevelForSubcategoryToUnlock(const InventoryItemData& subcategory) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Write();
    void ReportGaps() const;

    int experience = 0;
    int levelUpTargetExperience = -1;
    int level = 1;
    bool writable = true;   // false while an unreadable record could not be kept aside
};

// Gives experience from a point of an activity or store scene.
class ExperienceBooster : public eng::Component {
public:
    int boostValue = 0;
    ParticlesOrigin origin = ParticlesOrigin::World;
    eng::Ref<eng::GameObject> particlesOrigin;   // the start point of the gain; the booster itself when unset
    eng::Ref<LevelManager> levelManager;   // set in the scene

    void Boost() { Boost(boostValue); }
    void Boost(int value);

protected:
    void Start() override;
};

}  // namespace bm
