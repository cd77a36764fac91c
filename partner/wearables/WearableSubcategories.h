#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/inventory/InventoryItemData.h"
#include "shell/databases/DressUpSubcategories.h"

namespace bm {

// The partner level at which the level table grants an item, as the level table (above this
// subsystem) tells it once it has registered; 0 until then.
class SubcategoryUnlockLevels {
public:
    using Lookup = std::function<int(const InventoryItemData& unlockItem)>;
    static void Register(Lookup lookup);
    static int LevelGranting(const InventoryItemData& unlockItem);
};

// The unlock state of a catalogue's subcategories: one item per subcategory in an inventory, named
// after the subcategory's value. Amount above 0 is unlocked; the recently-unlocked flag is "not seen".
template <class Subcategory, size_t Count>
class SubcategoryUnlocks : public SubcategoryCatalogue<Subcategory> {
public:
    SubcategoryUnlocks(const char* inventoryName, std::array<const char*, Count> valueNames)
        : inventory(inventoryName), names(valueNames) {}

    // The unlock item of `subcategory`; nullptr for a value outside the subcategories or without item.
    std::shared_ptr<InventoryItemData> GetSubcategoryItemData(Subcategory subcategory) const;

    bool IsSubcategoryUnlocked(Subcategory subcategory) override;
    void UnlockSubcategory(Subcategory subcategory) override;
    void LockSubcategory(Subcategory subcategory);
    void SetSubcategoryRecentlyUnlocked(Subcategory subcategory, bool value);
    bool GetSubcategoryRecentlyUnlocked(Subcategory subcategory) const;
    void UnlockAllSubcategories();
    void LockAllSubcategories();
    int GetLevelForSubcategoryToUnlock(Subcategory subcategory) override;
    int CheckForNewUnlockedSubcategories() override;   // 1 when any is flagged recently unlocked
    int CheckForLockedSubcategories() override;        // 1 when any has amount 0 (or no item)

private:
    const char* inventory;
    std::array<const char*, Count> names;
};

using ClothingSubcategories = SubcategoryUnlocks<ClothingType, 6>;
using AccessorySubcategories = SubcategoryUnlocks<AccessoryType, 8>;

}  // namespace bm
