/*
 * Resolves a bundle's references into records and checks them against the inventory.
 */
#include "partner/wearables/DressUpBundleData.h"

namespace bm {

std::vector<std::shared_ptr<SellablePartnerItemData>> BundleData::BundleItems() const {
    std::vector<std::shared_ptr<SellablePartnerItemData>> items;
    for (const auto& ref : bundleItems)
        if (std::shared_ptr<SellablePartnerItemData> item = ref.Get()) items.push_back(std::move(item));
    return items;
}

// One unowned item is enough; a bundle with no resolvable items gives false.
bool BundleData::OffersAnythingNew() const {
    for (const auto& item : BundleItems())
        if (!item->ExistsInInventory()) return true;
    return false;
}

}  // namespace bm
