/*
 * Catalogues hair styles and hair colours in two lists and answers lookups, random picks and
 * availability over them. The base class does the loading and the counting of new items, and the
 * refresh here copies its per-list results into two named counts.
 */
#include "partner/wearables/HairDatabaseManager.h"

#include "partner/wearables/WearablePicks.h"

namespace bm {

// The order matters: RefreshRecentlyUnlocked reads index 0 as styles and index 1 as colours, so
// swapping these calls would swap the counts.
HairDatabaseManager::HairDatabaseManager() {
    AddList(hairDataList, "Hairs");
    AddList(hairColorDataList, "HairColors");
}

eng::Routine HairDatabaseManager::RefreshRecentlyUnlocked() {
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
    const std::vector<int>& counts = RecentlyUnlockedPerList();
    // With any other number of results both counts keep their earlier values. Results of 3 and 0
    // mean three new styles and no new colours.
    if (counts.size() != 2) co_return;
    NewHairCount = counts[0];
    NewHairColorCount = counts[1];
}

// Looks at styles only: a player who owns every style but lacks some colours gets false.
bool HairDatabaseManager::AreThereItemsAvailableToPurchase(bool countPremiumToo) const {
    return AnyUnowned(hairDataList, countPremiumToo);
}

std::shared_ptr<HairData> HairDatabaseManager::GetRandomHairData(
    bool includePremium, const std::vector<std::shared_ptr<CharacterCustomizationData>>* hairToRemove) const {
    return RandomUnowned(hairDataList, includePremium, hairToRemove);
}

std::shared_ptr<HairColorData> HairDatabaseManager::GetRandomHairColorData(
    bool includePremium, const std::vector<std::shared_ptr<HairColorData>>* hairColorToRemove) const {
    return RandomUnowned(hairColorDataList, includePremium, hairColorToRemove);
}

std::shared_ptr<HairData> HairDatabaseManager::GetDataByUniqueID(const Styles& list, const std::string& id) { return ByUniqueID(list, id); }
std::shared_ptr<HairData> HairDatabaseManager::GetDataByName(const Styles& list, const std::string& name) { return ByName(list, name); }
std::shared_ptr<HairData> HairDatabaseManager::GetDataByInventoryID(const Styles& list, const std::string& id) { return ByInventoryID(list, id); }
std::shared_ptr<HairColorData> HairDatabaseManager::GetColorDataByUniqueID(const Colors& list, const std::string& id) { return ByUniqueID(list, id); }
std::shared_ptr<HairColorData> HairDatabaseManager::GetColorDataByName(const Colors& list, const std::string& name) { return ByName(list, name); }
std::shared_ptr<HairColorData> HairDatabaseManager::GetColorDataByInventoryID(const Colors& list, const std::string& id) { return ByInventoryID(list, id); }

}  // namespace bm
