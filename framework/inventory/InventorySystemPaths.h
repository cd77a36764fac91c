#pragma once
#include "framework/save/ResourcesAssetPath.h"

namespace bm {

class InventorySystemPaths {
public:
    // "Inventory/InventoryDatabase" in the resources.
    static const ResourcesAssetPath& Database();
};

}  // namespace bm
