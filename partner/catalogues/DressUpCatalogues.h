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
#include "partner/wearables/DressUpBundlesDatabaseManager.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "partner/wearables/WearableSubcategories.h"

// Every dress-up catalogue, for the code that reads several of them.
