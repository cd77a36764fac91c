/*
 * Tracks which dress-up subcategories are unlocked by using an inventory of unlock items, one per
 * enum value. UnlockItem turns a subcategory into its item, and the queries and the unlocking work
 * on that item's amount and recent flag. The level that grants an item comes from a lookup
 * function registered from outside.
 */
#include "partner/catalogues/DressUpCatalogues.h"

#include "framework/inventory/InventoryDatabase.h"

namespace bm {
namespace {

// A function-local static is built on first use, so Register also works from another file's static
// initialisation.
SubcategoryUnlockLevels::Lookup& TheLookup() {
    static SubcategoryUnlockLevels::Lookup lookup;
    return lookup;
}

}  // namespace

void SubcategoryUnlockLevels::Register(Lookup lookup) { TheLookup() = std::move(lookup); }

int SubcategoryUnlockLevels::LevelGranting(const InventoryItemData& unlockItem) {
    const Lookup& lookup = TheLookup();
    // Level 0 also stands for no lookup registered.
    return lookup ? lookup(unlockItem) : 0;
}

template <class Subcategory>
std::vector<std::shared_ptr<InventoryItemData>> SubcategoryUnlocks<Subcategory>::UnlockItems() const {
    const std::shared_ptr<InventoryData> unlocks = InventoryDatabase::GetInventoryByName(inventory);
    return unlocks ? unlocks->Items() : std::vector<std::shared_ptr<InventoryItemData>>{};
}

template <class Subcategory>
std::shared_ptr<InventoryItemData> SubcategoryUnlocks<Subcategory>::UnlockItem(Subcategory subcategory) const {
    const int index = static_cast<int>(subcategory);
    if (index < 0 || index > static_cast<int>(lastValue)) return nullptr;
    const auto items = UnlockItems();
    // The enum value is the position in the inventory: value 2 reads items[2], so both must keep
    // the same order. An inventory shorter than the enum gives nullptr.
    return index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

template <class Subcategory>
bool SubcategoryUnlocks<Subcategory>::IsSubcategoryUnlocked(Subcategory subcategory) {
    const auto item = UnlockItem(subcategory);
    return item && item->GetAmount() > 0;
}

template <class Subcategory>
void SubcategoryUnlocks<Subcategory>::UnlockSubcategory(Subcategory subcategory) {
    if (const auto item = UnlockItem(subcategory)) {
        // Sets the amount rather than adding to it, so unlocking twice still leaves 1, though the
        // recent flag is raised again.
        item->SetAmount(1);
        item->SetIsRecentlyUnlock(true);
    }
}

template <class Subcategory>
int SubcategoryUnlocks<Subcategory>::GetLevelForSubcategoryToUnlock(Subcategory subcategory) {
    const auto item = UnlockItem(subcategory);
    return item ? SubcategoryUnlockLevels::LevelGranting(*item) : 0;
}

// The result is a 0 or 1 flag, not a count: the scan stops at the first recent item.
template <class Subcategory>
int SubcategoryUnlocks<Subcategory>::CheckForNewUnlockedSubcategories() {
    for (const auto& item : UnlockItems())
        if (item && item->GetIsRecentlyUnlock()) return 1;
    return 0;
}

template <class Subcategory>
int SubcategoryUnlocks<Subcategory>::CheckForLockedSubcategories() {
    for (const auto& item : UnlockItems())
        if (item && item->GetAmount() == 0) return 1;
    return 0;
}

// The template bodies live in this .cpp, so each subcategory type used elsewhere needs its
// instantiation here or linking fails.
template class SubcategoryUnlocks<ClothingType>;
template class SubcategoryUnlocks<AccessoryType>;

}  // namespace bm
