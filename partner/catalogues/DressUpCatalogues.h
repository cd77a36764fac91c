#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/InventoryItemData.h"
#include "partner/catalogues/DressUpRecords.h"
#include "shell/databases/DressUpSubcategories.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

class DressUpBundlesDatabaseManager : public ItemCatalogue {
public:
    DressUpBundlesDatabaseManager() { AddList(bundles, ""); }
    std::vector<std::shared_ptr<DressUpBundleData>> bundles;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/DressUpBundles"; }
    NewItemCounter Counter() const override { return NewItemCounter::None; }
};

class SkinDatabaseManager : public ItemCatalogue {
public:
    SkinDatabaseManager() {
        AddList(skinColors, "");
        AddList(skinDecorations, "");
    }
    std::vector<std::shared_ptr<SkinColorData>> skinColors;
    std::vector<std::shared_ptr<SkinDecorationData>> skinDecorations;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Skins"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

class FaceDatabaseManager : public ItemCatalogue {
public:
    FaceDatabaseManager() {
        AddList(eyes, "");
        AddList(pupils, "");
        AddList(eyebrows, "");
        AddList(mouths, "");
        AddList(eyesMakeup, "");
        AddList(mouthMakeup, "");
        AddList(faceMakeup, "");
    }
    std::vector<std::shared_ptr<EyesData>> eyes;
    std::vector<std::shared_ptr<PupilData>> pupils;
    std::vector<std::shared_ptr<EyebrowsData>> eyebrows;
    std::vector<std::shared_ptr<MouthData>> mouths;
    std::vector<std::shared_ptr<EyesMakeupData>> eyesMakeup;
    std::vector<std::shared_ptr<MouthMakeupData>> mouthMakeup;
    std::vector<std::shared_ptr<FaceMakeupData>> faceMakeup;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Face"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

class HairDatabaseManager : public ItemCatalogue {
public:
    HairDatabaseManager() {
        AddList(hairs, "");
        AddList(hairColors, "");
    }
    std::vector<std::shared_ptr<HairData>> hairs;
    std::vector<std::shared_ptr<HairColorData>> hairColors;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Hairs/"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

// The partner level at which the level table grants an item, as the level table (above this
// subsystem) tells it once it has registered; 0 until then.
class SubcategoryUnlockLevels {
public:
    using Lookup = std::function<int(const InventoryItemData& unlockItem)>;
    static void Register(Lookup lookup);
    static int LevelGranting(const InventoryItemData& unlockItem);
};

// The subcategory queries over the unlock items of one inventory: the inventory's items, in
// order, unlock the subcategories 0, 1, 2, ...
template <class Subcategory>
class SubcategoryUnlocks : public SubcategoryCatalogue<Subcategory> {
public:
    SubcategoryUnlocks(const char* inventoryName, Subcategory last) : inventory(inventoryName), lastValue(last) {}

    bool IsSubcategoryUnlocked(Subcategory subcategory) override;
    void UnlockSubcategory(Subcategory subcategory) override;
    int GetLevelForSubcategoryToUnlock(Subcategory subcategory) override;
    int CheckForNewUnlockedSubcategories() override;
    int CheckForLockedSubcategories() override;

private:
    std::shared_ptr<InventoryItemData> UnlockItem(Subcategory subcategory) const;
    std::vector<std::shared_ptr<InventoryItemData>> UnlockItems() const;

    const char* inventory;
    Subcategory lastValue;
};

class ClothingDatabaseManager : public ItemCatalogue, public SubcategoryUnlocks<ClothingType> {
public:
    ClothingDatabaseManager() : SubcategoryUnlocks("UnlockableClothingSubcategories", ClothingType::Socks) {
        AddList(clothing, "");
    }
    std::vector<std::shared_ptr<ClothingData>> clothing;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Clothing"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

class AccessoriesControllerDatabaseManager : public ItemCatalogue, public SubcategoryUnlocks<AccessoryType> {
public:
    AccessoriesControllerDatabaseManager()
        : SubcategoryUnlocks("UnlockableAccesoriesSubcategories", AccessoryType::Tail) {
        AddList(accessories, "");
    }
    std::vector<std::shared_ptr<AccessoryData>> accessories;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Accessories"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

}  // namespace bm
