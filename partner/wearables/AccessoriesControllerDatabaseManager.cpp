/*
 * Fills and searches an accessory catalogue held in eight lists, one per accessory type. The
 * constructor registers the lists with the ItemCatalogue base, and the refresh later reads the
 * base's counts back by position, so the two orders must agree. Questions about one type go
 * through ListOf; questions about the whole catalogue join the lists first. Picks and lookups hand
 * the chosen list to shared helpers, so the code here mostly decides which records are looked at
 * and in what order.
 */
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"

#include "partner/wearables/WearablePicks.h"

namespace bm {

AccessoriesControllerDatabaseManager::AccessoriesControllerDatabaseManager()
    : AccessorySubcategories("UnlockableAccesoriesSubcategories",
                             {"Ears", "Eyes", "LowerFace", "Face", "Hat", "Helmet", "Back", "Tail"}) {
    // The order of these calls fixes the meaning of each index in RecentlyUnlockedPerList: Ears is
    // 0, Hat is 4, Tail is 7. Moving or adding a call means changing RefreshRecentlyUnlocked as
    // well.
    AddList(earsDataList, "Ears");
    AddList(eyesDataList, "Eyes");
    AddList(lowerFaceDataList, "LowerFace");
    AddList(faceDataList, "Face");
    AddList(hatDataList, "Hat");
    AddList(helmetDataList, "Helmet");
    AddList(backDataList, "Back");
    AddList(tailDataList, "Tail");
}

const AccessoriesControllerDatabaseManager::List* AccessoriesControllerDatabaseManager::ListOf(AccessoryType type) const {
    switch (type) {
        case AccessoryType::Ears: return &earsDataList;
        case AccessoryType::Eyes: return &eyesDataList;
        case AccessoryType::LowerFace: return &lowerFaceDataList;
        case AccessoryType::Face: return &faceDataList;
        case AccessoryType::Hat: return &hatDataList;
        case AccessoryType::Helmet: return &helmetDataList;
        case AccessoryType::Back: return &backDataList;
        case AccessoryType::Tail: return &tailDataList;
        case AccessoryType::None: break;
    }
    return nullptr;
}

eng::Routine AccessoriesControllerDatabaseManager::RefreshRecentlyUnlocked() {
    // The base has to finish first, because the counts read below are its result.
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
    const std::vector<int>& counts = RecentlyUnlockedPerList();   // in AddList order, Ears .. Tail
    // The assignments reach counts[7], so with any other size the routine stops and all eight
    // counters keep their previous values.
    if (counts.size() != 8) co_return;
    NewEarsCount = counts[0], NewEyesCount = counts[1], NewLowerFaceCount = counts[2], NewFaceCount = counts[3];
    NewHatCount = counts[4], NewHelmetCount = counts[5], NewBackCount = counts[6], NewTailCount = counts[7];
}

void AccessoriesControllerDatabaseManager::CheatGiveAll(bool marksAsRecentlyUnlocked) {
    ItemCatalogue::CheatGiveAll(marksAsRecentlyUnlocked);
    // Subcategory locks are separate from the items, so the base call alone would not open them.
    UnlockAllSubcategories();
}

void AccessoriesControllerDatabaseManager::CheatResetAll() {
    ItemCatalogue::CheatResetAll();
    LockAllSubcategories();
}

AccessoriesControllerDatabaseManager::List AccessoriesControllerDatabaseManager::GetAllList() const {
    // Joined alphabetically by type, unlike the lookups below, which start at ears. Code that
    // relies on positions in this list must not assume slot order.
    return Concatenated({&backDataList, &earsDataList, &eyesDataList, &faceDataList, &hatDataList, &helmetDataList,
                         &lowerFaceDataList, &tailDataList});
}

bool AccessoriesControllerDatabaseManager::AreThereItemsAvailableToPurchase(bool countPremiumToo) const {
    return AnyUnowned(GetAllList(), countPremiumToo);
}

std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetRandomAccessoryData(
    bool includePremium, AccessoryType type,
    const std::vector<std::shared_ptr<CharacterCustomizationData>>* accessoryToRemove) const {
    List source;
    // None means any type here, so it must be tested before ListOf, which returns nullptr for it.
    // Hat, for example, copies only hatDataList; a value without a list leaves source empty.
    if (type == AccessoryType::None) source = GetAllList();
    else if (const List* list = ListOf(type)) source = *list;
    return RandomUnowned(source, includePremium, accessoryToRemove);
}

std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetDataUniqueID(const List& list, const std::string& id) {
    return ByUniqueID(list, id);
}
std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetDataName(const List& list, const std::string& name) {
    return ByName(list, name);
}
std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetDataInventoryID(const List& list, const std::string& id) {
    return ByInventoryID(list, id);
}

// Searched in slot order, ears to tail.
std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetAccessoryByUniqueID(const std::string& id) const {
    // Goes through all eight types; a caller that already knows the type can search that single
    // list with GetDataUniqueID.
    return ByUniqueID(Concatenated({&earsDataList, &eyesDataList, &lowerFaceDataList, &faceDataList, &hatDataList,
                                    &helmetDataList, &backDataList, &tailDataList}), id);
}
std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetAccessoryByName(const std::string& name) const {
    return ByName(Concatenated({&earsDataList, &eyesDataList, &lowerFaceDataList, &faceDataList, &hatDataList,
                                &helmetDataList, &backDataList, &tailDataList}), name);
}
std::shared_ptr<AccessoryData> AccessoriesControllerDatabaseManager::GetAccessoryByInventoryID(const std::string& id) const {
    return ByInventoryID(Concatenated({&earsDataList, &eyesDataList, &lowerFaceDataList, &faceDataList, &hatDataList,
                                       &helmetDataList, &backDataList, &tailDataList}), id);
}

}  // namespace bm
