/*
 * Declares a catalogue that joins ItemCatalogue's item handling with the subcategory locks of
 * AccessorySubcategories. Callers read the lists by reference, look records up by unique id, name
 * or inventory id, or ask for a random one. The counters of new items are a snapshot filled by
 * RefreshRecentlyUnlocked, and the HasNew queries only read that snapshot. The lookups for single
 * types are generated by a macro and all end in the same three static searches.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "partner/wearables/WearableRecords.h"
#include "partner/wearables/WearableSubcategories.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The accessory catalogue: one list per accessory type, loaded from the type's folder.
class AccessoriesControllerDatabaseManager : public ItemCatalogue, public AccessorySubcategories {
public:
    using List = std::vector<std::shared_ptr<AccessoryData>>;
    AccessoriesControllerDatabaseManager();

    // Unique ids of the designer-set unlock items (Ears .. Tail).
    std::string subcategoryAccesoryEarsInventoryItem, subcategoryAccesoryEyesInventoryItem,
        subcategoryAccesoryLowerFaceInventoryItem, subcategoryAccesoryFaceInventoryItem,
        subcategoryAccesoryHatInventoryItem, subcategoryAccesoryHelmetInventoryItem,
        subcategoryAccesoryBackInventoryItem, subcategoryAccesoryTailInventoryItem;

    // These accessors return references to the member lists, not copies, so a caller must not keep
    // one longer than the manager lives.
    const List& Ears() const { return earsDataList; }
    const List& Eyes() const { return eyesDataList; }
    const List& LowerFaces() const { return lowerFaceDataList; }
    const List& Faces() const { return faceDataList; }
    const List& Hats() const { return hatDataList; }
    const List& Helmets() const { return helmetDataList; }
    const List& Backs() const { return backDataList; }
    const List& Tails() const { return tailDataList; }
    // The list of `type`; nullptr for None.
    const List* ListOf(AccessoryType type) const;

    // Zero until the first refresh completes, and unchanged between refreshes: an item unlocked or
    // worn in the meantime does not move these numbers by itself.
    int NewEarsCount = 0, NewEyesCount = 0, NewLowerFaceCount = 0, NewFaceCount = 0, NewHatCount = 0,
        NewHelmetCount = 0, NewBackCount = 0, NewTailCount = 0;
    bool HasNewEars() const { return NewEarsCount > 0; }
    bool HasNewEyes() const { return NewEyesCount > 0; }
    bool HasNewLowerFace() const { return NewLowerFaceCount > 0; }
    bool HasNewFace() const { return NewFaceCount > 0; }
    bool HasNewHat() const { return NewHatCount > 0; }
    bool HasNewHelmet() const { return NewHelmetCount > 0; }
    bool HasNewBack() const { return NewBackCount > 0; }
    bool HasNewTail() const { return NewTailCount > 0; }

    // A coroutine: the counters hold new values only after it has run to its end, not when the
    // call returns.
    eng::Routine RefreshRecentlyUnlocked() override;
    void CheatGiveAll(bool marksAsRecentlyUnlocked) override;
    void CheatResetAll() override;

    List GetAllList() const;   // back, ears, eyes, face, hat, helmet, lower face, tail
    // Joins all the lists just to measure them: 3 hats and 2 tails with the other lists empty give
    // 5. Keep the result rather than calling this in a loop.
    int TotalAccessoryCount() const { return static_cast<int>(GetAllList().size()); }
    bool AreThereItemsAvailableToPurchase(bool countPremiumToo) const;
    // With type None the draw covers all the lists. accessoryToRemove is handed on unchanged to
    // the random pick.
    std::shared_ptr<AccessoryData> GetRandomAccessoryData(
        bool includePremium, AccessoryType type,
        const std::vector<std::shared_ptr<CharacterCustomizationData>>* accessoryToRemove) const;

    // Static because the caller supplies the list; no state of the manager is read.
    static std::shared_ptr<AccessoryData> GetDataUniqueID(const List& list, const std::string& id);
    static std::shared_ptr<AccessoryData> GetDataName(const List& list, const std::string& name);
    static std::shared_ptr<AccessoryData> GetDataInventoryID(const List& list, const std::string& id);
    std::shared_ptr<AccessoryData> GetAccessoryByUniqueID(const std::string& id) const;
    std::shared_ptr<AccessoryData> GetAccessoryByName(const std::string& name) const;
    std::shared_ptr<AccessoryData> GetAccessoryByInventoryID(const std::string& id) const;

// Type is pasted into the method names and list is the member searched: (Hat, hatDataList) yields
// GetHatDataByUniqueID, GetHatDataByName and GetHatDataByInventoryID. A text search for those full
// names will not find their definitions.
#define BM_ACCESSORY_LOOKUPS(Type, list)                                                                                  \
    std::shared_ptr<AccessoryData> Get##Type##DataByUniqueID(const std::string& id) const { return GetDataUniqueID(list, id); } \
    std::shared_ptr<AccessoryData> Get##Type##DataByName(const std::string& n) const { return GetDataName(list, n); }           \
    std::shared_ptr<AccessoryData> Get##Type##DataByInventoryID(const std::string& id) const { return GetDataInventoryID(list, id); }
    // Each pair must name the matching list, since the compiler accepts a wrong one: all eight
    // have the same type.
    BM_ACCESSORY_LOOKUPS(Ears, earsDataList)
    BM_ACCESSORY_LOOKUPS(Eyes, eyesDataList)
    BM_ACCESSORY_LOOKUPS(LowerFace, lowerFaceDataList)
    BM_ACCESSORY_LOOKUPS(Face, faceDataList)
    BM_ACCESSORY_LOOKUPS(Hat, hatDataList)
    BM_ACCESSORY_LOOKUPS(Helmet, helmetDataList)
    BM_ACCESSORY_LOOKUPS(Back, backDataList)
    BM_ACCESSORY_LOOKUPS(Tail, tailDataList)
#undef BM_ACCESSORY_LOOKUPS

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Accessories"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }

private:
    // As members they are constructed, empty, before the constructor body runs, so AddList
    // receives finished objects. Their order here has no effect on the counts; only the AddList
    // order does.
    List earsDataList, eyesDataList, lowerFaceDataList, faceDataList, hatDataList, helmetDataList, backDataList,
        tailDataList;
};

}  // namespace bm
