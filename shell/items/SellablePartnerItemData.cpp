/*
 * Answers for an item record from two places: the inventory entry holds the amount, unlock flag
 * and first-unlock date, and a store gives the product, price and purchase. Methods that read or
 * change the inventory go through Entry(), which finds the entry, keeps it and reports when there
 * is none; they then fall back to 0, false, the minimum date-time or doing nothing. Store methods
 * check the entry first, because the product is looked up by the entry's data name.
 */
#include "shell/items/SellablePartnerItemData.h"

#include <algorithm>
#include <cmath>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/utils/InvariantDate.h"
#include "platform/engine/TextureResources.h"

namespace bm {

// A found entry is kept in the mutable `entry`; a failed lookup is not, so it is tried again on
// the next call. A stored item of another type casts to null and counts as not found.
TuftlingInventoryItemData* SellablePartnerItemData::InventoryData() const {
    if (!entry && !inventoryData.empty())
        entry = std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID(inventoryData));
    return entry.get();
}

std::string SellablePartnerItemData::InventoryUniqueID() const {
    const TuftlingInventoryItemData* item = InventoryData();
    return item ? item->UniqueID() : std::string();
}

TuftlingInventoryItemData* SellablePartnerItemData::Entry() const {
    TuftlingInventoryItemData* item = InventoryData();
    if (item == nullptr) ThrowMissingInventoryDataMessage();
    return item;
}

// Null for a null store or a missing entry, so callers that get a product may use `store` without
// a test of its own.
const ItemProduct* SellablePartnerItemData::Product(const ItemStore* store) const {
    const TuftlingInventoryItemData* item = InventoryData();
    if (store == nullptr || item == nullptr) return nullptr;
    return store->FindProductByName(item->DataName());
}

std::shared_ptr<const eng::Texture> SellablePartnerItemData::Thumbnail() {
    if (!runtimeCacheThumbnail) runtimeCacheThumbnail = eng::TextureResources::Load(thumbnailResourcePath);
    return runtimeCacheThumbnail;
}

void SellablePartnerItemData::UnloadRuntimeCacheProperties() {
    // Without a loaded thumbnail there is nothing to give back; our own reference goes before the
    // path is unloaded.
    if (!runtimeCacheThumbnail) return;
    runtimeCacheThumbnail.reset();
    eng::TextureResources::Unload(thumbnailResourcePath);
}

bool SellablePartnerItemData::IsAnythingMissing() {
    // The base check runs first and its result is kept, so both checks run even when the entry is
    // missing.
    const bool missingId = PartnerItemData::IsAnythingMissing();
    return Entry() == nullptr || missingId;
}

int32_t SellablePartnerItemData::GetAmountFromInventory() {
    TuftlingInventoryItemData* item = Entry();
    return item ? item->GetAmount() : 0;
}

bool SellablePartnerItemData::ExistsInInventory() {
    TuftlingInventoryItemData* item = Entry();
    return item != nullptr && item->GetAmount() > 0;
}

bool SellablePartnerItemData::IsRecentlyUnlocked() {
    TuftlingInventoryItemData* item = Entry();
    return item != nullptr && item->GetIsRecentlyUnlock();
}

bool SellablePartnerItemData::GetRecentlyUnlocked() { return IsRecentlyUnlocked(); }

void SellablePartnerItemData::SetRecentlyUnlocked(bool newValue) {
    if (TuftlingInventoryItemData* item = Entry()) item->SetIsRecentlyUnlock(newValue);
}

eng::DateTime SellablePartnerItemData::GetFirstUnlockDate() {
    TuftlingInventoryItemData* item = Entry();
    if (item == nullptr) return eng::DateTime::MinValue();
    // Text that does not parse also gives the minimum date-time.
    return InvariantDate::Parse(item->GetFirstUnlockDate()).value_or(eng::DateTime::MinValue());
}

bool SellablePartnerItemData::UsesDefaultCurrency(const ItemStore* store) {
    if (Entry() == nullptr) return false;
    const ItemProduct* product = Product(store);
    return product != nullptr && product->UsesDefaultCurrency();
}

int32_t SellablePartnerItemData::GetPriceFromStore(const ItemStore* store) {
    if (Entry() == nullptr) return 0;
    const ItemProduct* product = Product(store);
    if (product == nullptr) {
        ThrowMissingStoreDataMessage();
        return 0;
    }
    // The store's price, as the purchase charges it, so the shown price is the one paid.
    const std::vector<double> prices = store->ChargedPrices(*product, NTimeManager::CurrentTime());
    // Guards the cast, since converting NaN or infinity to an integer is undefined. A price of
    // 4.99 gives 4.
    if (prices.empty() || !std::isfinite(prices.front())) return 0;
    return static_cast<int32_t>(std::trunc(prices.front()));
}

bool SellablePartnerItemData::TryBuyingItemFromStore(ItemStore* store) {
    if (Entry() == nullptr) return false;
    const ItemProduct* product = Product(store);
    if (product == nullptr) {
        ThrowMissingStoreDataMessage();
        return false;
    }
    return store->BuyProduct(*product, 1);
}

void SellablePartnerItemData::AddItemToInventory(int32_t amount, bool markAsRecentlyUnlocked) {
    TuftlingInventoryItemData* item = Entry();
    if (item == nullptr) return;
    // Summed in 64 bits so that a large amount cannot overflow before the clamp. A negative
    // `amount` lowers the count, but not below 0: 3 and -5 give -2, stored as 0.
    const int64_t sum = static_cast<int64_t>(item->GetAmount()) + amount;
    item->SetAmount(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, InventoryItemData::UnlimitedAmount)));
    if (markAsRecentlyUnlocked) item->SetIsRecentlyUnlock(true);
}

void SellablePartnerItemData::SpendItemFromInventory(int32_t amount) {
    TuftlingInventoryItemData* item = Entry();
    if (item == nullptr) return;
    // Spending more than is owned empties the entry without an error: 5 less 8 is -3, stored as 0.
    const int64_t rest = static_cast<int64_t>(item->GetAmount()) - amount;
    item->SetAmount(static_cast<int32_t>(std::clamp<int64_t>(rest, 0, InventoryItemData::UnlimitedAmount)));
}

void SellablePartnerItemData::ResetItemFromInventory() {
    TuftlingInventoryItemData* item = Entry();
    if (item == nullptr) return;
    // The amount first: its write stamps an empty first-unlock date, which the last write clears.
    item->SetAmount(0);
    item->SetIsRecentlyUnlock(false);
    item->SetFirstUnlockDate(std::string());
}

void SellablePartnerItemData::SetUsedInPhotobooth(bool usedInPhotobooth) {
    TuftlingInventoryItemData* item = Entry();
    if (item == nullptr) return;
    // Without stored values the flag is dropped, and WasUsedInPhotobooth() then answers false.
    if (auto* values = item->StoredData().Values()) values->UsedInPhotobooth(usedInPhotobooth);
}

bool SellablePartnerItemData::WasUsedInPhotobooth() {
    TuftlingInventoryItemData* item = Entry();
    if (item == nullptr) return false;
    const auto* values = item->StoredData().Values();
    return values != nullptr && values->UsedInPhotobooth();
}

}  // namespace bm
