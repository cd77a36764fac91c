/*
 * Keeps the hair styles and the hair colours in two separate lists and serves lookups and random
 * picks from them. The static lookups search whatever list they are given; the Get members ending
 * in an id or a name pass them this manager's own list. Results are shared pointers to records, so
 * a caller can hold one record without holding the catalogue.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "partner/wearables/WearableRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The hair catalogue: the styles and the colours. Hair has no subcategory locks.
class HairDatabaseManager : public ItemCatalogue {
public:
    using Styles = std::vector<std::shared_ptr<HairData>>;
    using Colors = std::vector<std::shared_ptr<HairColorData>>;
    HairDatabaseManager();

    // Hands out the manager's own vector, not a copy. Keep no reference or iterator to it across a
    // refill of the list.
    const Styles& Hairs() const { return hairDataList; }
    const Colors& HairColors() const { return hairColorDataList; }
    // Both counts start at 0, and the two HasNew checks test for more than 0, so they answer false
    // until something has been counted.
    int NewHairCount = 0, NewHairColorCount = 0;
    bool HasNewHair() const { return NewHairCount > 0; }
    bool HasNewHairColor() const { return NewHairColorCount > 0; }

    eng::Routine RefreshRecentlyUnlocked() override;

    bool AreThereItemsAvailableToPurchase(bool countPremiumToo) const;   // styles only
    // The records to leave out are typed as the common wearable base, so a mixed list may be
    // passed. Hair colours do not derive from that base, which is why the colour pick below takes
    // its own type.
    std::shared_ptr<HairData> GetRandomHairData(
        bool includePremium, const std::vector<std::shared_ptr<CharacterCustomizationData>>* hairToRemove) const;
    std::shared_ptr<HairColorData> GetRandomHairColorData(
        bool includePremium, const std::vector<std::shared_ptr<HairColorData>>* hairColorToRemove) const;

    // Static, so the same search also works on a list other than the catalogue's, such as a
    // filtered one.
    static std::shared_ptr<HairData> GetDataByUniqueID(const Styles& list, const std::string& id);
    static std::shared_ptr<HairData> GetDataByName(const Styles& list, const std::string& name);
    static std::shared_ptr<HairData> GetDataByInventoryID(const Styles& list, const std::string& id);
    static std::shared_ptr<HairColorData> GetColorDataByUniqueID(const Colors& list, const std::string& id);
    static std::shared_ptr<HairColorData> GetColorDataByName(const Colors& list, const std::string& name);
    static std::shared_ptr<HairColorData> GetColorDataByInventoryID(const Colors& list, const std::string& id);
    std::shared_ptr<HairData> GetHairDataByUniqueID(const std::string& id) const { return GetDataByUniqueID(hairDataList, id); }
    std::shared_ptr<HairData> GetHairDataName(const std::string& name) const { return GetDataByName(hairDataList, name); }
    std::shared_ptr<HairData> GetHairDataByInventoryID(const std::string& id) const { return GetDataByInventoryID(hairDataList, id); }
    std::shared_ptr<HairColorData> GetHairColorDataByUniqueID(const std::string& id) const { return GetColorDataByUniqueID(hairColorDataList, id); }
    std::shared_ptr<HairColorData> GetHairColorDataByName(const std::string& name) const { return GetColorDataByName(hairColorDataList, name); }
    std::shared_ptr<HairColorData> GetHairColorDataByInventoryID(const std::string& id) const { return GetColorDataByInventoryID(hairColorDataList, id); }

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Hairs/"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }

private:
    Styles hairDataList;
    Colors hairColorDataList;
};

}  // namespace bm
