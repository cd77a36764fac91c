#pragma once
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/engine/Texture.h"
#include "shell/items/ItemStore.h"
#include "shell/items/PartnerItemData.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm {

// An ownable item record: the bridge between the record and the player's inventory entry (amount,
// first-unlock date, flags) and the trading catalogue (price, purchase). Only the records of the
// other subsystems derive from it. In the data, `inventoryData` is the entry's unique id.
class SellablePartnerItemData : public PartnerItemData {
public:
    ~SellablePartnerItemData() override = default;

    // The inventory entry, found on first use; nullptr when the record names none (a designer error).
    TuftlingInventoryItemData* InventoryData() const;
    bool UsesAds() const { return usesAds; }
    bool IsPremium() const { return isPremium; }
    std::string InventoryUniqueID() const;

    // The thumbnail, loaded from `thumbnailResourcePath` on first use and kept until unloaded.
    std::shared_ptr<const eng::Texture> Thumbnail();

    bool IsAnythingMissing() override;
    void UnloadRuntimeCacheProperties() override;
    virtual int32_t GetAmountFromInventory();
    virtual bool UsesDefaultCurrency(const ItemStore* store);
    // The first cost amount, truncated, of what a purchase of the item in `store` charges now.
    virtual int32_t GetPriceFromStore(const ItemStore* store);
    virtual bool TryBuyingItemFromStore(ItemStore* store);
    virtual void AddItemToInventory(int32_t amount, bool markAsRecentlyUnlocked);
    virtual void SpendItemFromInventory(int32_t amount);
    virtual void ResetItemFromInventory();
    virtual void SetUsedInPhotobooth(bool usedInPhotobooth);
    virtual bool WasUsedInPhotobooth();

    bool ExistsInInventory();
    bool IsRecentlyUnlocked();
    bool GetRecentlyUnlocked();
    void SetRecentlyUnlocked(bool newValue);
    // The first-unlock text as a moment; the minimum date-time when there is none.
    eng::DateTime GetFirstUnlockDate();

    std::string inventoryData;   // unique id of the inventory entry
    bool usesAds = false;
    bool isPremium = false;
    std::string thumbnailResourcePath;

protected:
    SellablePartnerItemData() = default;

private:
    // Logs the missing-inventory message when there is no entry.
    TuftlingInventoryItemData* Entry() const;
    const ItemProduct* Product(const ItemStore* store) const;

    mutable std::shared_ptr<TuftlingInventoryItemData> entry;
    std::shared_ptr<const eng::Texture> runtimeCacheThumbnail;
};

// The saved members of every ownable record, to be listed first in a record type's ENG_RECORD:
//     ENG_RECORD(ClothingData, BM_SELLABLE_ITEM_FIELDS, subcategory);
#define BM_SELLABLE_ITEM_FIELDS uniqueID, pathToReplace, inventoryData, usesAds, isPremium, thumbnailResourcePath

}  // namespace bm
