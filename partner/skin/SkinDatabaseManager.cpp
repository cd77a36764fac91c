/*
 * Holds the lookups over two separate lists, one of skin colours and one of decorations. The
 * public getters pick the list, the static overloads pick the query by element type, and the
 * shared catalogue helpers do the searching. The counts of new items are taken from the same lists
 * on each refresh.
 */
#include "partner/skin/SkinDatabaseManager.h"

#include "partner/catalogues/CatalogueQueries.h"

namespace bm {

// Hands both lists to the base catalogue, each under its own name; a further kind of skin item
// would need its own AddList call here.
SkinDatabaseManager::SkinDatabaseManager() {
    AddList(skinColorList, "SkinColors");
    AddList(skinDecorationList, "SkinDecorations");
}

// Both counts are set before the base routine is awaited, so they are already current while that
// routine runs. The call names ItemCatalogue explicitly because a plain call would be virtual and
// start this override again.
eng::Routine SkinDatabaseManager::RefreshRecentlyUnlocked() {
    NewSkinCount = catalogue::CountRecentlyUnlocked(skinColorList);
    NewSkinDecoCount = catalogue::CountRecentlyUnlocked(skinDecorationList);
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
}

// Defines the three static queries for one record type. The bodies differ only in that type, so a
// change here affects colours and decorations alike.
#define BM_SKIN_LIST_QUERIES(Type)                                                                                 \
    std::shared_ptr<Type> SkinDatabaseManager::GetDataByUniqueID(const std::vector<std::shared_ptr<Type>>& list,   \
                                                                 const std::string& id) {                         \
        return catalogue::ByUniqueID(list, id);                                                                   \
    }                                                                                                             \
    std::shared_ptr<Type> SkinDatabaseManager::GetDataByName(const std::vector<std::shared_ptr<Type>>& list,       \
                                                             const std::string& name) {                           \
        return catalogue::ByName(list, name);                                                                     \
    }                                                                                                             \
    std::shared_ptr<Type> SkinDatabaseManager::GetDataByInventoryID(const std::vector<std::shared_ptr<Type>>& list, \
                                                                    const std::string& id) {                      \
        return catalogue::ByInventoryID(list, id);                                                                \
    }
// The overloads are told apart by the list's element type: passing skinColorList selects the
// SkinColorData version.
BM_SKIN_LIST_QUERIES(SkinColorData)
BM_SKIN_LIST_QUERIES(SkinDecorationData)
#undef BM_SKIN_LIST_QUERIES

std::shared_ptr<SkinColorData> SkinDatabaseManager::GetSkinColorDataByUniqueID(const std::string& id) const {
    return GetDataByUniqueID(skinColorList, id);
}
std::shared_ptr<SkinDecorationData> SkinDatabaseManager::GetSkinDecorationDataByUniqueID(const std::string& id) const {
    return GetDataByUniqueID(skinDecorationList, id);
}
std::shared_ptr<SkinColorData> SkinDatabaseManager::GetSkinColorDataByName(const std::string& name) const {
    return GetDataByName(skinColorList, name);
}
std::shared_ptr<SkinDecorationData> SkinDatabaseManager::GetSkinDecorationDataByName(const std::string& name) const {
    return GetDataByName(skinDecorationList, name);
}
std::shared_ptr<SkinColorData> SkinDatabaseManager::GetSkinColorDataByInventoryID(const std::string& id) const {
    return GetDataByInventoryID(skinColorList, id);
}
std::shared_ptr<SkinDecorationData> SkinDatabaseManager::GetSkinDecorationDataByInventoryID(const std::string& id) const {
    return GetDataByInventoryID(skinDecorationList, id);
}

// The exclusion list is passed on as it comes, null included; the choice itself is made by
// RandomUnowned.
std::shared_ptr<SkinColorData> SkinDatabaseManager::GetRandomSkinColorData(
    bool includePremium, const std::vector<std::shared_ptr<SkinColorData>>* skinColorToRemove) const {
    return catalogue::RandomUnowned(skinColorList, includePremium, skinColorToRemove);
}
std::shared_ptr<SkinDecorationData> SkinDatabaseManager::GetRandomSkinDecorationData(
    bool includePremium, const std::vector<std::shared_ptr<SkinDecorationData>>* skinDecorationToRemove) const {
    return catalogue::RandomUnowned(skinDecorationList, includePremium, skinDecorationToRemove);
}

}  // namespace bm
