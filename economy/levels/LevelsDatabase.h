#pragma once
#include "shell/registry/EconomyServices.h"
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"
#include "platform/engine/AssetRef.h"
#include "platform/engine/DataAsset.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm {

// One row of the level table. In the data, the subcategory unlocks are named by their inventory
// entries' unique ids, and the cooking ingredients by their records' resource paths.
struct Level {
    int level = 0;
    int levelUpExperience = 0;   // experience needed to finish this level
    std::vector<std::string> subcategoriesToUnlock;
    std::vector<eng::AssetRef<SellablePartnerItemData>> cookingIngredients;
    int softCurrency = 0;   // base of the level-up currency reward
    int hardCurrency = 0;

    std::vector<std::shared_ptr<InventoryItemData>> SubcategoryEntries() const;
    std::vector<std::shared_ptr<SellablePartnerItemData>> CookingIngredients() const;
};
ENG_RECORD(Level, level, levelUpExperience, subcategoriesToUnlock, cookingIngredients, softCurrency, hardCurrency);

// The designer-made level table, rows numbered 1, 2, 3 ... in order.
class LevelsDatabase : public eng::DataAsset, public LevelsTable {
public:
    static constexpr const char* ResourcePath = "Levels/LevelsDatabase";

    std::vector<Level> levels;

    int GetLevelUpExperience(int level) const;   // -1 when the table has no such row
    const Level* GetLevelInfo(int level) const;
    int GetNextLevel(int level) const;            // the level itself at the last row
    int GetLastLevel() const;                     // 0 for an empty table
    void UnlockLevelSubcategories(int level) const;
    int GetLevelForSubcategoryToUnlock(const InventoryItemData& subcategory) const;   // -1 when none
    // The first row that breaks the numbering 1, 2, 3 ...; -1 when the table is contiguous.
    int FirstGap() const;
    // The onboarding starts the soft currency from the first row.
    int FirstLevelSoftCurrency() const override { return levels.empty() ? 0 : levels.front().softCurrency; }
};
ENG_RECORD(LevelsDatabase, levels);

bool RegisterLevelRecordTypes();
inline const bool levelRecordTypesRegistered = RegisterLevelRecordTypes();

}  // namespace bm
