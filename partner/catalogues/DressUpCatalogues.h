#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/InventoryItemData.h"
#include "partner/catalogues/DressUpRecords.h"
#include "shell/databases/DressUpSubcategories.h"
#include "shell/databases/ItemCatalogue.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "partner/wearables/WearableSubcategories.h"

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

}  // namespace bm
