/*
 * Builds the inventory database's resource path on the first call and returns that same object
 * afterwards.
 */
#include "framework/inventory/InventorySystemPaths.h"

namespace bm {

const ResourcesAssetPath& InventorySystemPaths::Database() {
    static const ResourcesAssetPath path("Inventory", "InventoryDatabase", ".asset");
    return path;
}

}  // namespace bm
