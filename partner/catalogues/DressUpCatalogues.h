#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/InventoryItemData.h"
#include "partner/catalogues/DressUpRecords.h"
#include "partner/face/FaceDatabaseManager.h"
#include "partner/skin/SkinDatabaseManager.h"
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

}  // namespace bm
