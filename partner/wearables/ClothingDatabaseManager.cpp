/*
 * Fills and searches a clothing catalogue held in six lists, one per clothing type. The
 * constructor registers the lists with ItemCatalogue, and the refresh reads the counts back by the
 * same positions. ListOf turns a type into its list, which also serves the restoring of saved
 * clothes. Whole-catalogue queries join the lists in an order of their own before calling the
 * shared helpers, so three different orders exist here and should not be mixed up.
 */
#include "partner/wearables/ClothingDatabaseManager.h"

#include "partner/wearables/WearablePicks.h"

namespace bm {

ClothingDatabaseManager::ClothingDatabaseManager()
    : ClothingSubcategories("UnlockableClothingSubcategories", {"Full", "Top", "Bottom", "Gloves", "Shoes", "Socks"}) {
    // This order, not that of the subcategory names above, numbers the counts: shoes are 3, socks
    // 4 and gloves 5, although the names put gloves before shoes.
    AddList(fullDataList, "Full");
    AddList(topDataList, "Top");
    AddList(bottomDataList, "Bottom");
    AddList(shoesDataList, "Shoes");
    AddList(socksDataList, "Socks");
    AddList(glovesDataList, "Gloves");
}

const ClothingDatabaseManager::List* ClothingDatabaseManager::ListOf(ClothingType type) const {
    switch (type) {
        case ClothingType::Full: return &fullDataList;
        case ClothingType::Top: return &topDataList;
        case ClothingType::Bottom: return &bottomDataList;
        case ClothingType::Gloves: return &glovesDataList;
        case ClothingType::Shoes: return &shoesDataList;
        case ClothingType::Socks: return &socksDataList;
        // None has no list, so callers must be ready for nullptr.
        case ClothingType::None: break;
    }
    return nullptr;
}

eng::Routine ClothingDatabaseManager::RefreshRecentlyUnlocked() {
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
    // Counted per list in AddList order: full, top, bottom, shoes, socks, gloves.
    const std::vector<int>& counts = RecentlyUnlockedPerList();
    // The code below reads up to counts[5]; any other size leaves the six counters as they were.
    if (counts.size() != 6) co_return;
    NewFullCount = counts[0], NewTopCount = counts[1], NewBottomCount = counts[2];
    NewShoesCount = counts[3], NewSocksCount = counts[4], NewGlovesCount = counts[5];
}

void ClothingDatabaseManager::CheatGiveAll(bool markAsRecentlyUnlocked) {
    ItemCatalogue::CheatGiveAll(markAsRecentlyUnlocked);
    // The base call deals with items only; the subcategories have their own locks, opened here and
    // closed in CheatResetAll.
    UnlockAllSubcategories();
}

void ClothingDatabaseManager::CheatResetAll() {
    ItemCatalogue::CheatResetAll();
    LockAllSubcategories();
}

ClothingDatabaseManager::List ClothingDatabaseManager::GetAllList() const {
    // Tops come first here, while the lookups further down begin with full outfits.
    return Concatenated({&topDataList, &fullDataList, &bottomDataList, &shoesDataList, &socksDataList, &glovesDataList});
}

bool ClothingDatabaseManager::AreThereItemsAvailableToPurchase(bool countPremiumToo) const {
    return AnyUnowned(GetAllList(), countPremiumToo);
}

std::shared_ptr<ClothingData> ClothingDatabaseManager::GetRandomClothingData(
    bool includePremium, ClothingType type,
    const std::vector<std::shared_ptr<CharacterCustomizationData>>* clothingToRemove) const {
    List source;
    // None stands for the whole catalogue and has to be caught before ListOf. Socks, for example,
    // draws from socksDataList alone.
    if (type == ClothingType::None) source = GetAllList();
    else if (const List* list = ListOf(type)) source = *list;
    return RandomUnowned(source, includePremium, clothingToRemove);
}

// Searches only the list it is given, so an id belonging to another type is not found. The saved
// clothes are looked up this way, slot by slot.
std::shared_ptr<ClothingData> ClothingDatabaseManager::GetDataByUniqueID(const List& list, const std::string& id) {
    return ByUniqueID(list, id);
}
std::shared_ptr<ClothingData> ClothingDatabaseManager::GetDataByName(const List& list, const std::string& name) {
    return ByName(list, name);
}
std::shared_ptr<ClothingData> ClothingDatabaseManager::GetDataByInventoryID(const List& list, const std::string& id) {
    return ByInventoryID(list, id);
}

std::shared_ptr<ClothingData> ClothingDatabaseManager::GetClothingByUniqueID(const std::string& id) const {
    // For callers that have an id but no type: the search covers all six lists, full outfits
    // first.
    return ByUniqueID(Concatenated({&fullDataList, &topDataList, &bottomDataList, &glovesDataList, &shoesDataList, &socksDataList}), id);
}
std::shared_ptr<ClothingData> ClothingDatabaseManager::GetClothingByName(const std::string& name) const {
    return ByName(Concatenated({&fullDataList, &topDataList, &bottomDataList, &glovesDataList, &shoesDataList, &socksDataList}), name);
}
std::shared_ptr<ClothingData> ClothingDatabaseManager::GetClothingByInventoryID(const std::string& id) const {
    return ByInventoryID(Concatenated({&fullDataList, &topDataList, &bottomDataList, &glovesDataList, &shoesDataList, &socksDataList}), id);
}

}  // namespace bm
