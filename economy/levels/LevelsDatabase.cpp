/*
 * Answers questions about the level table and applies a level's subcategory unlocks to the
 * inventory. Rows refer to inventory entries by id, and these are resolved at each call. Several
 * lookups rely on the rows being in ascending order, which FirstGap lets the caller check.
 */
#include "economy/levels/LevelsDatabase.h"

#include <algorithm>

#include "framework/inventory/InventoryDatabase.h"

namespace bm {

std::vector<std::shared_ptr<InventoryItemData>> Level::SubcategoryEntries() const {
    std::vector<std::shared_ptr<InventoryItemData>> entries;
    // Ids without an inventory entry are dropped, so the result can be shorter than the id list.
    for (const std::string& id : subcategoriesToUnlock)
        if (auto entry = InventoryDatabase::GetItemByUniqueID(id)) entries.push_back(std::move(entry));
    return entries;
}

std::vector<std::shared_ptr<SellablePartnerItemData>> Level::CookingIngredients() const {
    std::vector<std::shared_ptr<SellablePartnerItemData>> ingredients;
    for (const auto& ref : cookingIngredients)
        if (auto ingredient = ref.Get()) ingredients.push_back(std::move(ingredient));
    return ingredients;
}

const Level* LevelsDatabase::GetLevelInfo(int level) const {
    const auto found = std::find_if(levels.begin(), levels.end(), [level](const Level& row) { return row.level == level; });
    // Points into levels, so it is valid only until that vector changes.
    return found == levels.end() ? nullptr : &*found;
}

int LevelsDatabase::GetLevelUpExperience(int level) const {
    const Level* row = GetLevelInfo(level);
    return row ? row->levelUpExperience : -1;
}

int LevelsDatabase::GetNextLevel(int level) const {
    // The first higher row is the next level only because rows ascend.
    for (const Level& row : levels)
        if (row.level > level) return row.level;
    return level;
}

int LevelsDatabase::GetLastLevel() const { return levels.empty() ? 0 : levels.back().level; }

void LevelsDatabase::UnlockLevelSubcategories(int level) const {
    for (const Level& row : levels) {
        if (row.level != level) continue;
        for (const auto& entry : row.SubcategoryEntries()) {
            // Entries already owned are skipped, so repeating a level's unlock does not mark them
            // as recent again.
            if (entry->GetAmount() != 0) continue;
            entry->SetAmount(1);
            entry->SetIsRecentlyUnlock(true);
        }
    }
}

int LevelsDatabase::GetLevelForSubcategoryToUnlock(const InventoryItemData& subcategory) const {
    int found = -1;
    for (const Level& row : levels)
        if (std::find(row.subcategoriesToUnlock.begin(), row.subcategoriesToUnlock.end(), subcategory.UniqueID()) !=
            row.subcategoriesToUnlock.end())
            found = row.level;
    // The last match wins: an id listed in rows 2 and 5 gives 5.
    return found;
}

int LevelsDatabase::FirstGap() const {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].level != static_cast<int>(i) + 1) return static_cast<int>(i);
    return -1;
}

bool RegisterLevelRecordTypes() { return eng::DataAssetTypes::Register<LevelsDatabase>("LevelsDatabase"); }

}  // namespace bm
