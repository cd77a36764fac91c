#pragma once
#include <memory>
#include <vector>

#include "platform/engine/AssetRef.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// A designer-made set of wearables sold together; the bundle itself is an ownable record too, so
// its inventory amount says whether the player has taken it.
class BundleData : public SellablePartnerItemData {
public:
    std::vector<eng::AssetRef<SellablePartnerItemData>> bundleItems;   // resource paths of the held records

    // The held records in data order; a path that finds no record is left out.
    std::vector<std::shared_ptr<SellablePartnerItemData>> BundleItems() const;
    // Whether taking the bundle would give the player anything: some held record is not owned yet.
    bool OffersAnythingNew() const;
};

// The bundles of the dress-up store's bundle stand.
class DressUpBundleData : public BundleData {};
ENG_RECORD(DressUpBundleData, BM_SELLABLE_ITEM_FIELDS, bundleItems);

}  // namespace bm
