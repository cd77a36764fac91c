/*
 * Chooses a store's offers, keeps them in player preferences and sells them. When the screen is
 * enabled, SetUp asks CanReload whether the restock time has come: if so, SetUpNewItems starts a
 * new timer, filters and mixes the products and writes a record per filled slot; if not,
 * SetUpItemsFromPersistentData rebuilds the offers from those records. OnBuyItem marks the slot's
 * record, so the sold state outlives the screen. The preference keys come from GetPrefsKey, so
 * screens with the same key share timer and slots. SetUp tests `store` first, and the steps it
 * starts rely on that.
 */
#include "economy/restocking/NStoreControllerBase.h"

#include <algorithm>
#include <cmath>

#include "economy/trading/TradingAnalytics.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/save/ValueText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"

namespace bm {
namespace {

// Each position equally likely.
template <class T>
void Shuffle(std::vector<T>& list, size_t from) {
    // Swaps from the end down and leaves the places before `from` alone: with five elements and
    // `from` 2, i takes 5 and 4, and only places 2 to 4 change.
    for (size_t i = list.size(); i > from + 1; --i) {
        const size_t j = from + static_cast<size_t>(eng::Random::Range(0, static_cast<int>(i - from)));
        std::swap(list[i - 1], list[j]);
    }
}

}  // namespace

// ---- one offered item

NStoreItemBase::NStoreItemBase(std::shared_ptr<InventoryItemData> inventoryItem, const GenericObject* item,
                               const NEconomyModifier* modifier, int index)
    : item(item), inventoryItem(std::move(inventoryItem)), index(index), modifier(modifier) {}

std::vector<double> NStoreItemBase::Cost() const {
    if (item == nullptr) return {};
    std::vector<double> cost;
    // A modifier either adds a fixed amount to each cost or multiplies it and drops the fraction:
    // a cost of 15 with a multiplier of 0.5 gives 7.5, so 7. The additive result is not rounded.
    for (const double c : item->costAmmounts) {
        if (modifier == nullptr) cost.push_back(c);
        else if (modifier->costAdditive) cost.push_back(c + modifier->costAdditiveAmount);
        else cost.push_back(std::trunc(c * modifier->costPriceMultiplier));
    }
    return cost;
}

bool NStoreItemBase::OnBuy(NStoreControllerBase& controller, int quantity) {
    if (serialized.tierUnlocked || controller.store == nullptr) return false;
    if (dynamic_cast<const ProductObject*>(item) != nullptr) return controller.store->buyProduct(index, quantity);
    return controller.store->buyService(index, quantity);
}

void NStoreItemBase::OnSell() {
    const auto* product = dynamic_cast<const ProductObject*>(item);
    if (product == nullptr || !inventoryItem) return;
    // Paying for an item the player does not have would make coins from nothing.
    if (inventoryItem->GetAmount() < 1) {
        eng::Log::Warning("The item " + inventoryItem->DataName() + " is not owned; selling it pays nothing");
        return;
    }
    inventoryItem->SetAmount(inventoryItem->GetAmount() - 1);
    std::vector<double> balances = product->CurrencyValues();
    // The shorter list ends the loop: balances of 100 and 5 with a single sell amount of 20 become
    // 120 and 5.
    for (size_t i = 0; i < balances.size() && i < product->sellAmmounts.size(); ++i) balances[i] += product->sellAmmounts[i];
    product->CurrencyValues(balances);
}

// ---- the screen

void NStoreControllerBase::OnEnable() { EnabledHook(); }

void NStoreControllerBase::EnabledHook() {
    if (itemsHolder == nullptr) return;
    ClearHolder();
    SetUp();
}

void NStoreControllerBase::ClearHolder() {
    if (itemsHolder == nullptr) return;
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the holder
    // at once.
    for (int i = itemsHolder->childCount() - 1; i >= 0; --i)
        if (eng::Transform* child = itemsHolder->GetChild(i)) eng::Destroy(child->gameObject());
}

void NStoreController::EnabledHook() {
    ClearHolder();
    NStoreControllerBase::EnabledHook();
}

void NStoreControllerBase::SetUp() {
    if (store == nullptr) {
        eng::Log::Error("The store screen " + gameObject()->name + " has no store");
        return;
    }
    if (CanReload()) {
        eng::Log::Info("Reloading");
        SetUpNewItems();
    } else {
        eng::Log::Info("Persistent");
        SetUpItemsFromPersistentData();
    }
}

bool NStoreControllerBase::CanReload() const {
    if (!eng::PlayerPrefs::HasKey(StorePref())) return true;
    const auto due = ValueText::ParseDateTime(eng::PlayerPrefs::GetString(StorePref()));
    // A date that does not parse counts as due, so an unreadable preference leads to a restock
    // instead of blocking it. Zero time left reloads too; one second left does not.
    return !due || (*due - NTimeManager::CurrentTime()) <= eng::TimeSpan::Zero();
}

void NStoreControllerBase::SaveReloadTime(const std::string& dateString) { eng::PlayerPrefs::SetString(StorePref(), dateString); }

void NStoreControllerBase::StartReloadTimer() {
    SaveReloadTime(ValueText::Format(NTimeManager::CurrentTime().AddSeconds(store->restockTimeInSeconds)));
}

void NStoreControllerBase::OnTimeUp() {
    // Without the key, the CanReload above answers true whatever the clock says, so SetUp goes
    // straight to new items.
    if (eng::PlayerPrefs::HasKey(StorePref())) eng::PlayerPrefs::DeleteKey(StorePref());
    SetUp();
}

std::vector<std::shared_ptr<NStoreItemBase>> NStoreControllerBase::GetNewItemsToShow() {
    return GetRandomUniqueItems(store->GetAllInventoryItems());
}

// Filters but does not draw: the products that may be offered come back in the order of `items`,
// and SetUpNewItems makes the random choice.
std::vector<std::shared_ptr<NStoreItemBase>> NStoreControllerBase::GetRandomUniqueItems(
    const std::vector<std::shared_ptr<InventoryItemData>>& items) {
    std::vector<std::shared_ptr<NStoreItemBase>> candidates;
    const eng::DateTime now = NTimeManager::CurrentTime();
    for (const auto& item : items) {
        if (!item) continue;
        int position = -1;
        const ProductObject* product = store->GetProductByGUID(item->UniqueID(), position);
        if (product == nullptr || position < 0) continue;
        const int top = item->HasUnlimitedAmount() ? InventoryItemData::UnlimitedAmount : item->TopAmount();
        // Owning the top amount takes the item out of the offer: with a top of 3, an amount of 3
        // is skipped and 2 is kept.
        if (item->GetAmount() >= top) continue;
        if (!store->IsAvailable(*product, now)) continue;
        if (item->IsUnlocked() && !product->isRenewable) continue;
        candidates.push_back(std::make_shared<NStoreItemBase>(item, product, store->GetModifier(*product, now),
                                                              store->itemIds[static_cast<size_t>(position)]));
    }
    return candidates;
}

void NStoreControllerBase::SetUpNewItems() {
    // The timer starts before the choice, so it also runs when nothing can be offered. The store
    // then stays empty until the restock time instead of being filled again at each opening.
    StartReloadTimer();
    std::vector<std::shared_ptr<NStoreItemBase>> candidates = GetNewItemsToShow();
    if (candidates.empty()) {
        eng::Log::Warning("Store items are null, probably the ammount is greater than the items configured or the collection not exists");
        itemsOnStore = ConfigureEconomyModifiers({}, true);
        return;
    }
    const int k = store->minNumberOfCheapItems;
    if (k <= 0) {
        Shuffle(candidates, 0);
    } else {
        // Costs compare currency by currency: the first amount decides and later ones break ties,
        // so {5, 9} comes before {6, 1}.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a->Cost() < b->Cost(); });
        const int last = static_cast<int>(candidates.size()) - 1;
        for (int s = 0; s < k && s <= last; ++s) {
            // The first k places take random picks from the cheap end of the sorted list. With k
            // at 2 the draw spans 0 to 3 * 2, and one past the end becomes the last candidate.
            const int r = std::min(eng::Random::Range(0, 3 * k), last);
            std::swap(candidates[static_cast<size_t>(s)], candidates[static_cast<size_t>(r)]);
        }
        // Starts after the cheap picks so that they stay in the first slots. The min keeps the
        // start inside the list when there are fewer than k candidates.
        Shuffle(candidates, static_cast<size_t>(std::min(k, static_cast<int>(candidates.size()))));
    }
    itemsOnStore = ConfigureEconomyModifiers(std::move(candidates), true);
}

// Returns one entry per shown slot: surplus candidates are dropped, and a slot without one holds
// null. No price changes here; Cost applies the modifier when asked.
std::vector<std::shared_ptr<NStoreItemBase>> NStoreControllerBase::ConfigureEconomyModifiers(
    std::vector<std::shared_ptr<NStoreItemBase>> storeItems, bool refreshSerializedData) {
    std::vector<std::shared_ptr<NStoreItemBase>> slots;
    for (int s = 0; s < store->numberOfShowedItems; ++s) {
        std::shared_ptr<NStoreItemBase> item = static_cast<size_t>(s) < storeItems.size() ? storeItems[static_cast<size_t>(s)] : nullptr;
        if (refreshSerializedData) {
            if (item) {
                const NStoreItemSerializable record{item->index, false, s};
                WriteSlot(record);
                item->SetSerializableData(record);
            } else if (eng::PlayerPrefs::HasKey(SlotKey(s))) {
                // A record left from the last stock would bring its old offer back at the next
                // opening. With 3 slots and 2 candidates, slot 2 loses its record.
                eng::PlayerPrefs::DeleteKey(SlotKey(s));
            }
        }
        slots.push_back(std::move(item));
    }
    return slots;
}

std::optional<NStoreItemSerializable> NStoreControllerBase::ReadSlot(int slot) const {
    if (!eng::PlayerPrefs::HasKey(SlotKey(slot))) return std::nullopt;
    auto record = eng::RecordJson::FromJson<NStoreItemSerializable>(eng::PlayerPrefs::GetString(SlotKey(slot)));
    if (!record) eng::Log::Error("The slot record " + SlotKey(slot) + " does not read; the slot is left empty");
    return record;
}

void NStoreControllerBase::WriteSlot(const NStoreItemSerializable& record) const {
    eng::PlayerPrefs::SetString(SlotKey(record.prefId), eng::RecordJson::ToJson(record));
}

void NStoreControllerBase::SetUpItemsFromPersistentData() {
    itemsOnStore.clear();
    const eng::DateTime now = NTimeManager::CurrentTime();
    // Tries as many slots as the store has ids and skips those without a record. Skipped slots
    // leave no null, so a place in `itemsOnStore` can differ from the slot number kept in
    // `prefId`.
    for (int s = 0; s < static_cast<int>(store->itemIds.size()); ++s) {
        const auto record = ReadSlot(s);
        if (!record) continue;
        const ProductObject* product = store->GetProduct(record->itemId);
        if (product == nullptr) {
            eng::Log::Error("The item " + std::to_string(record->itemId) + " doesn't exist int the store \"" + store->storeName + "\"");
            continue;
        }
        // The modifier is looked up for the present time, so the price of a kept offer can change
        // between openings.
        auto item = std::make_shared<NStoreItemBase>(product->GetInventoryItem(), product, store->GetModifier(*product, now),
                                                     record->itemId);
        item->SetSerializableData(*record);
        itemsOnStore.push_back(std::move(item));
    }
}

// Reads the saved records, not `itemsOnStore`, so the answer does not depend on SetUp having run.
// One unsold record of a known product makes it false; no store or no records at all gives true.
bool NStoreControllerBase::IsStoreSoldOut() const {
    if (store == nullptr) return true;
    for (int s = 0; s < static_cast<int>(store->itemIds.size()); ++s) {
        const auto record = ReadSlot(s);
        if (!record) continue;
        if (std::find(store->itemIds.begin(), store->itemIds.end(), record->itemId) == store->itemIds.end()) {
            eng::Log::Error("The item " + std::to_string(record->itemId) + " doesn't exist int the store \"" + store->storeName + "\"");
            continue;
        }
        if (!record->tierUnlocked) return false;
    }
    return true;
}

std::shared_ptr<NStoreItemBase> NStoreControllerBase::OnBuyItem(std::shared_ptr<NStoreItemBase> item) {
    if (!item || !item->OnBuy(*this, 1)) return item;
    const std::vector<double> cost = item->Cost();
    BackendAnalytics::SendEvents("ItemPurchase", {{"Store", store->storeName},
                                                  {"ItemID", static_cast<int64_t>(item->index)},
                                                  {"AmountOnInventory", static_cast<int64_t>(item->inventoryItem ? item->inventoryItem->GetAmount() : 0)},
                                                  {"Cost", cost.empty() ? 0.0 : cost[0]},
                                                  {"Currency", std::string("No premium")},
                                                  {"Status", std::string("Purchased")}});
    // Only the sold flag of the saved record changes; the item's own copy stands in when the slot
    // cannot be read. The item is updated as well, so Bought is true at once and a second purchase
    // is refused.
    NStoreItemSerializable record = ReadSlot(item->serialized.prefId).value_or(item->serialized);
    record.tierUnlocked = true;
    WriteSlot(record);
    item->SetSerializableData(record);
    return item;
}

const std::vector<const ProductObject*>& NStoreControllerBase::GetInventory() const { return store->GetAllProducts(); }

}  // namespace bm
