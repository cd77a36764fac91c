/*
 * Keeps the clothing catalogue as separate lists of shared records, one per clothing type, and
 * answers lookups, random picks and availability questions over them. Each per-type getter hands
 * its own list to a static search, so one search serves every type, while the GetClothingBy group
 * takes no type at all. The new-item counts are plain numbers beside the lists, and the HasNew
 * queries are computed from them on each call. Two protected overrides give the ItemCatalogue base
 * its resource folder and the counter this catalogue belongs to.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "partner/wearables/WearableRecords.h"
#include "partner/wearables/WearableSubcategories.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The clothing catalogue: one list per clothing type, loaded from the type's folder.
class ClothingDatabaseManager : public ItemCatalogue, public ClothingSubcategories {
public:
    using List = std::vector<std::shared_ptr<ClothingData>>;
    ClothingDatabaseManager();

    // Unique ids of the designer-set unlock items, one per subcategory (Full .. Socks).
    std::string subcategoryClothingFullInventoryItem, subcategoryClothingTopInventoryItem,
        subcategoryClothingBottomInventoryItem, subcategoryClothingGlovesInventoryItem,
        subcategoryClothingShoesInventoryItem, subcategoryClothingSocksInventoryItem;

    // The list getters return references to the catalogue's own vectors, not copies. A caller must
    // not keep one beyond the catalogue's life, and iterators into it end with any change to the
    // list.
    const List& Fulls() const { return fullDataList; }
    const List& Tops() const { return topDataList; }
    const List& Bottoms() const { return bottomDataList; }
    const List& Shoes() const { return shoesDataList; }
    const List& Socks() const { return socksDataList; }
    const List& Gloves() const { return glovesDataList; }
    // The list of `type`; nullptr for None.
    const List* ListOf(ClothingType type) const;

    // Every count starts at 0, so each HasNew query answers false until its count is raised. With
    // NewTopCount at 2 and NewShoesCount at 0, HasNewTop gives true and HasNewShoes false.
    int NewTopCount = 0, NewFullCount = 0, NewBottomCount = 0, NewShoesCount = 0, NewSocksCount = 0, NewGlovesCount = 0;
    bool HasNewTop() const { return NewTopCount > 0; }
    bool HasNewFull() const { return NewFullCount > 0; }
    bool HasNewBottom() const { return NewBottomCount > 0; }
    bool HasNewShoes() const { return NewShoesCount > 0; }
    bool HasNewSocks() const { return NewSocksCount > 0; }
    bool HasNewGloves() const { return NewGlovesCount > 0; }

    eng::Routine RefreshRecentlyUnlocked() override;
    void CheatGiveAll(bool markAsRecentlyUnlocked) override;
    void CheatResetAll() override;

    // Returned by value: the vector belongs to the caller, who may sort or trim it without
    // touching the catalogue. The pointers in it still share the records, so a change to a record
    // is seen everywhere.
    List GetAllList() const;   // tops, fulls, bottoms, shoes, socks, gloves
    // Builds the whole joined list just to take its size, so the cost grows with the catalogue;
    // keep the result rather than calling it in a loop. Three tops and two pairs of shoes, with
    // the other lists empty, count as 5.
    int TotalClothingCount() const { return static_cast<int>(GetAllList().size()); }
    bool AreThereItemsAvailableToPurchase(bool countPremiumToo) const;
    // The exclusions arrive as a pointer to a list of CharacterCustomizationData, a different
    // element type from List, so a List cannot be passed here directly.
    std::shared_ptr<ClothingData> GetRandomClothingData(
        bool includePremium, ClothingType type,
        const std::vector<std::shared_ptr<CharacterCustomizationData>>* clothingToRemove) const;

    // The static searches see only the list they are given and use no state of the catalogue, so
    // they also work on a list a caller has filtered or joined, such as the result of GetAllList.
    static std::shared_ptr<ClothingData> GetDataByUniqueID(const List& list, const std::string& id);
    static std::shared_ptr<ClothingData> GetDataByName(const List& list, const std::string& name);
    static std::shared_ptr<ClothingData> GetDataByInventoryID(const List& list, const std::string& id);
    std::shared_ptr<ClothingData> GetClothingByUniqueID(const std::string& id) const;
    std::shared_ptr<ClothingData> GetClothingByName(const std::string& name) const;
    std::shared_ptr<ClothingData> GetClothingByInventoryID(const std::string& id) const;
    // A per-type lookup never falls back to another list: the id of a top passed to
    // GetShoesDataByUniqueID is searched for among the shoes alone. Use GetClothingByUniqueID when
    // the type is not known.
    std::shared_ptr<ClothingData> GetFullDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(fullDataList, id); }
    std::shared_ptr<ClothingData> GetTopDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(topDataList, id); }
    std::shared_ptr<ClothingData> GetBottomDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(bottomDataList, id); }
    std::shared_ptr<ClothingData> GetGlovesDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(glovesDataList, id); }
    std::shared_ptr<ClothingData> GetShoesDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(shoesDataList, id); }
    std::shared_ptr<ClothingData> GetSocksDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(socksDataList, id); }
    std::shared_ptr<ClothingData> GetFullDataByName(const std::string& n) const { return GetDataByName(fullDataList, n); }
    std::shared_ptr<ClothingData> GetTopDataByName(const std::string& n) const { return GetDataByName(topDataList, n); }
    std::shared_ptr<ClothingData> GetBottomDataByName(const std::string& n) const { return GetDataByName(bottomDataList, n); }
    std::shared_ptr<ClothingData> GetGlovesDataByName(const std::string& n) const { return GetDataByName(glovesDataList, n); }
    std::shared_ptr<ClothingData> GetShoesDataByName(const std::string& n) const { return GetDataByName(shoesDataList, n); }
    std::shared_ptr<ClothingData> GetSocksDataByName(const std::string& n) const { return GetDataByName(socksDataList, n); }
    std::shared_ptr<ClothingData> GetFullDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(fullDataList, id); }
    std::shared_ptr<ClothingData> GetTopDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(topDataList, id); }
    std::shared_ptr<ClothingData> GetBottomDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(bottomDataList, id); }
    std::shared_ptr<ClothingData> GetGlovesDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(glovesDataList, id); }
    std::shared_ptr<ClothingData> GetShoesDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(shoesDataList, id); }
    std::shared_ptr<ClothingData> GetSocksDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(socksDataList, id); }

protected:
    // Must stay in step with where the clothing records are stored, since the base class gets the
    // folder from here.
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Clothing"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }

private:
    // The records are held by shared pointer, so one that a caller still holds outlives its
    // removal from a list.
    List fullDataList, topDataList, bottomDataList, shoesDataList, socksDataList, glovesDataList;
};

}  // namespace bm
