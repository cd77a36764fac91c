/*
 * Treats a wearable subcategory as an item in a named inventory: an amount above zero means
 * unlocked, and the item's recent flag marks it as new. Every operation goes through
 * GetSubcategoryItemData, so a subcategory without an item reads as locked, and changes to it are
 * silently ignored. The level that grants an unlock comes from a lookup registered from outside.
 */
#include "partner/wearables/WearableSubcategories.h"

#include "framework/inventory/InventoryDatabase.h"

namespace bm {
namespace {

// Built on first use, which lets Register run before this file's other statics would be ready.
SubcategoryUnlockLevels::Lookup& TheLookup() {
    static SubcategoryUnlockLevels::Lookup lookup;
    return lookup;
}

}  // namespace

void SubcategoryUnlockLevels::Register(Lookup lookup) { TheLookup() = std::move(lookup); }

// Gives 0 while no lookup is registered, the same answer as for a subcategory without an item.
int SubcategoryUnlockLevels::LevelGranting(const InventoryItemData& unlockItem) {
    const Lookup& lookup = TheLookup();
    return lookup ? lookup(unlockItem) : 0;
}

template <class Subcategory, size_t Count>
std::shared_ptr<InventoryItemData> SubcategoryUnlocks<Subcategory, Count>::GetSubcategoryItemData(
    Subcategory subcategory) const {
    // The enum value is the index into names, so their order has to match the enum. With six
    // clothing types, 0 to 5 are accepted, while -1 or 6 gives nullptr before the array is
    // touched.
    const int index = static_cast<int>(subcategory);
    if (index < 0 || index >= static_cast<int>(Count)) return nullptr;
    // Fetched anew on each call, and null when the inventory cannot be found.
    const std::shared_ptr<InventoryData> unlocks = InventoryDatabase::GetInventoryByName(inventory);
    if (!unlocks) return nullptr;
    for (const auto& item : unlocks->Items())
        if (item && item->DataName() == names[static_cast<size_t>(index)]) return item;
    return nullptr;
}

template <class Subcategory, size_t Count>
bool SubcategoryUnlocks<Subcategory, Count>::IsSubcategoryUnlocked(Subcategory subcategory) {
    const auto item = GetSubcategoryItemData(subcategory);
    return item && item->GetAmount() > 0;
}

// Sets the amount to 1 instead of adding, so unlocking twice still leaves 1. It does raise the
// recent flag again, even if the player had already seen it.
template <class Subcategory, size_t Count>
void SubcategoryUnlocks<Subcategory, Count>::UnlockSubcategory(Subcategory subcategory) {
    if (const auto item = GetSubcategoryItemData(subcategory)) {
        item->SetAmount(1);
        item->SetIsRecentlyUnlock(true);
    }
}

// Clears the recent flag along with the amount, so a locked subcategory is not still announced as
// new.
template <class Subcategory, size_t Count>
void SubcategoryUnlocks<Subcategory, Count>::LockSubcategory(Subcategory subcategory) {
    if (const auto item = GetSubcategoryItemData(subcategory)) {
        item->SetAmount(0);
        item->SetIsRecentlyUnlock(false);
    }
}

template <class Subcategory, size_t Count>
void SubcategoryUnlocks<Subcategory, Count>::SetSubcategoryRecentlyUnlocked(Subcategory subcategory, bool value) {
    if (const auto item = GetSubcategoryItemData(subcategory)) item->SetIsRecentlyUnlock(value);
}

template <class Subcategory, size_t Count>
bool SubcategoryUnlocks<Subcategory, Count>::GetSubcategoryRecentlyUnlocked(Subcategory subcategory) const {
    const auto item = GetSubcategoryItemData(subcategory);
    return item && item->GetIsRecentlyUnlock();
}

// Relies on the enum values running from 0 to Count - 1, and marks every subcategory it finds as
// recent.
template <class Subcategory, size_t Count>
void SubcategoryUnlocks<Subcategory, Count>::UnlockAllSubcategories() {
    for (size_t i = 0; i < Count; ++i) UnlockSubcategory(static_cast<Subcategory>(i));
}

template <class Subcategory, size_t Count>
void SubcategoryUnlocks<Subcategory, Count>::LockAllSubcategories() {
    for (size_t i = 0; i < Count; ++i) LockSubcategory(static_cast<Subcategory>(i));
}

template <class Subcategory, size_t Count>
int SubcategoryUnlocks<Subcategory, Count>::GetLevelForSubcategoryToUnlock(Subcategory subcategory) {
    const auto item = GetSubcategoryItemData(subcategory);
    return item ? SubcategoryUnlockLevels::LevelGranting(*item) : 0;
}

// A yes or no in an int, not a count: three new subcategories still give 1.
template <class Subcategory, size_t Count>
int SubcategoryUnlocks<Subcategory, Count>::CheckForNewUnlockedSubcategories() {
    for (size_t i = 0; i < Count; ++i)
        if (GetSubcategoryRecentlyUnlocked(static_cast<Subcategory>(i))) return 1;
    return 0;
}

// Also 1 or 0. Subcategories without an item count as locked, so a missing inventory gives 1 here
// but 0 from the check for new ones.
template <class Subcategory, size_t Count>
int SubcategoryUnlocks<Subcategory, Count>::CheckForLockedSubcategories() {
    for (size_t i = 0; i < Count; ++i)
        if (!IsSubcategoryUnlocked(static_cast<Subcategory>(i))) return 1;
    return 0;
}

// The member bodies live in this file, so other files can link only against these two
// instantiations. A new subcategory needs its count raised here and wherever the type is used.
template class SubcategoryUnlocks<ClothingType, 6>;
template class SubcategoryUnlocks<AccessoryType, 8>;

}  // namespace bm
