/*
 * Turns the catalogue indices a store keeps into products and services, works out what each costs
 * and whether it is on offer at a date, and sells them. Lookups go to the shared catalogue of
 * TradingManager, while itemIds and servicesIds decide what the store itself offers. An entry's
 * position in those lists also selects its modifiers in the matching vault, so list and vault must
 * keep the same order. Price, availability and modifier queries walk the same chain of vault,
 * store and entry. A purchase runs its checks first, then sends analytics, writes the balances and
 * last hands over the goods, so a refusal leaves balances and inventory as they were.
 */
#include "economy/trading/NStoreObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "economy/trading/ServiceCallbacks.h"
#include "economy/trading/TradingAnalytics.h"
#include "economy/trading/TradingManager.h"
#include "economy/trading/TradingObject.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/utils/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace bm {
namespace {

// Fetched again at each use and not kept, because the catalogue can be replaced or absent; callers
// test it for null.
const TradingObject* Catalogue() { return TradingManager::tradingObject(); }

// Position of a catalogue index in a store's list: with ids 7, 3, 9 the index 3 gives 1. An index
// listed twice gives its first position. Negative indices are turned away before the search, so a
// "not found" index can't match a negative entry in the list.
int PositionOf(const std::vector<int>& ids, int index) {
    if (index < 0) return -1;
    const auto it = std::find(ids.begin(), ids.end(), index);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

std::string PriceText(const std::vector<double>& prices) {
    std::string text = "[";
    // The comma goes before each price except the first, so an empty list gives "[]".
    for (size_t i = 0; i < prices.size(); ++i) text += (i ? "," : "") + eng::NumberText::FormatDouble(prices[i]);
    return text + "]";
}

}  // namespace

// ---- catalogue-wide lookups

const ProductObject* NStoreObject::GetProduct(int index) const {
    const TradingObject* c = Catalogue();
    return c != nullptr ? c->GetProduct(index) : nullptr;
}

const ServiceObject* NStoreObject::GetService(int index) const {
    const TradingObject* c = Catalogue();
    return c != nullptr ? c->GetService(index) : nullptr;
}

const ProductObject* NStoreObject::GetProductByName(std::string_view name) const {
    const TradingObject* c = Catalogue();
    return c != nullptr ? c->GetProductByName(name) : nullptr;
}

const ServiceObject* NStoreObject::GetServiceByName(std::string_view name) const {
    const TradingObject* c = Catalogue();
    return c != nullptr ? c->GetServiceByName(name) : nullptr;
}

// Null has two causes here: the catalogue has no product at this index, or the product yields no
// item.
std::shared_ptr<InventoryItemData> NStoreObject::GetInventoryItem(int index) const {
    const ProductObject* product = GetProduct(index);
    return product != nullptr ? product->GetInventoryItem() : nullptr;
}

std::shared_ptr<InventoryItemData> NStoreObject::GetInventoryItem(const ProductObject& product) const {
    return product.GetInventoryItem();
}

int NStoreObject::GetInventoryType(int index) const {
    const ProductObject* product = GetProduct(index);
    return product != nullptr ? GetInventoryType(*product) : -1;
}

int NStoreObject::GetInventoryType(const ProductObject& product) const {
    const InventoryData* inventory = product.inventoryType();
    // -1 stands for a product without an inventory, as it does for an unknown index in the
    // overload above.
    return inventory != nullptr ? inventory->ID() : -1;
}

const ProductObject* NStoreObject::GetProductByInventoryID(int inventoryId, int itemId, int& position) const {
    const TradingObject* c = Catalogue();
    // Starts at -1 so that without a catalogue PositionOf reports "not offered" instead of reading
    // an unset index.
    int index = -1;
    const ProductObject* product = c != nullptr ? c->GetProductByInventoryID(inventoryId, itemId, index) : nullptr;
    // The product is returned even when this store does not offer it, so callers that care about
    // the store must test the position and not just the pointer.
    position = PositionOf(itemIds, index);
    return product;
}

const ProductObject* NStoreObject::GetProductByGUID(std::string_view uniqueId, int& position) const {
    const auto item = InventoryDatabase::GetItemByUniqueID(uniqueId);
    // The catalogue search needs the inventory's ID as well as the item's, so an item outside an
    // inventory can't be looked up. Position is set here because this path returns before the call
    // that would write it.
    if (!item || item->ParentInventory() == nullptr) {
        position = -1;
        return nullptr;
    }
    return GetProductByInventoryID(item->ParentInventory()->ID(), item->ID(), position);
}

const ProductObject* NStoreObject::GetProductBySMGUID(const eng::Guid& storedDataGuid, int& position) const {
    const auto item = InventoryDatabase::GetItemBySMVariableID(storedDataGuid.ToString());
    if (!item || item->ParentInventory() == nullptr) {
        position = -1;
        return nullptr;
    }
    return GetProductByInventoryID(item->ParentInventory()->ID(), item->ID(), position);
}

const ProductObject* NStoreObject::GetProductByInventoryItem(const InventoryItemData& item) const {
    int position = -1;
    // The search goes by the item's unique ID, not its address, so another object with the same ID
    // finds the same product. The position is dropped: a result does not mean that this store
    // offers it.
    return GetProductByGUID(item.UniqueID(), position);
}

int NStoreObject::GetIndexOfProduct(const ProductObject* product) const { return TradingManager::GetProductIndex(product); }
int NStoreObject::GetIndexOfService(const ServiceObject* service) const { return TradingManager::GetServiceIndex(service); }

// ---- this store's lists

const std::vector<const ProductObject*>& NStoreObject::GetAllProducts() const {
    // Fills the cache on demand and returns a reference to it; a later call may refill it, so copy
    // the list to keep it. Indices the catalogue does not know are skipped: with three ids and one
    // unknown, two products come back, and a place in this list may differ from the place in
    // itemIds that the vaults use. The sizes then differ, so the next call resolves the ids again.
    const TradingObject* c = Catalogue();
    // Also rebuilt when the catalogue was replaced, so no entry points into a catalogue that is gone.
    if (items.size() != itemIds.size() || itemsFrom != c) {
        items.clear();
        itemsFrom = c;
        for (const int index : itemIds)
            if (const ProductObject* product = GetProduct(index)) items.push_back(product);
    }
    return items;
}

std::vector<const ServiceObject*> NStoreObject::GetAllServices() const {
    std::vector<const ServiceObject*> out;
    for (const int index : servicesIds)
        if (const ServiceObject* service = GetService(index)) out.push_back(service);
    return out;
}

std::vector<std::shared_ptr<InventoryItemData>> NStoreObject::GetAllInventoryItems() const {
    std::vector<std::shared_ptr<InventoryItemData>> out;
    // Keeps one element per resolved product, so an element is null where the product has no item.
    for (const ProductObject* product : GetAllProducts()) out.push_back(product->GetInventoryItem());
    return out;
}

std::vector<const ProductObject*> NStoreObject::GetUnlockedProducts() const {
    std::vector<const ProductObject*> out;
    for (const ProductObject* product : GetAllProducts()) {
        const auto item = product->GetInventoryItem();
        if (item && item->GetAmount() != 0) out.push_back(product);
    }
    return out;
}

std::vector<const ProductObject*> NStoreObject::GetAvailableProducts(const eng::DateTime& date) const {
    std::vector<const ProductObject*> out;
    for (const ProductObject* product : GetAllProducts()) {
        const auto item = product->GetInventoryItem();
        // Offers what the player does not hold yet; a product without an item counts as not held.
        // The entry's own switch is not tested first, as it is in IsAvailable.
        if ((!item || item->GetAmount() <= 0) && AvailableByModifiers(*product, date)) out.push_back(product);
    }
    return out;
}

std::vector<const ServiceObject*> NStoreObject::GetAvailableServices(const eng::DateTime& date) const {
    std::vector<const ServiceObject*> out;
    for (const ServiceObject* service : GetAllServices())
        if (AvailableByModifiers(*service, date)) out.push_back(service);
    return out;
}

// ---- modifiers, prices and availability

int NStoreObject::GetInternalIndex(const GenericObject& object) const {
    // The position is sought in the list of the entry's own kind, since product and service
    // indices are separate numberings and may coincide.
    if (const auto* product = dynamic_cast<const ProductObject*>(&object)) return PositionOf(itemIds, GetIndexOfProduct(product));
    if (const auto* service = dynamic_cast<const ServiceObject*>(&object)) return PositionOf(servicesIds, GetIndexOfService(service));
    return -1;
}

const NStoreObject::ModifiersList* NStoreObject::GetVaultOfModifiers(const GenericObject& object) const {
    if (dynamic_cast<const ProductObject*>(&object) != nullptr) return &modifiers;
    if (dynamic_cast<const ServiceObject*>(&object) != nullptr) return &servicesModifiers;
    // An object that is neither product nor service has no vault, so EvaluateModifiers finds
    // nothing and the store's modifiers are tried next.
    return nullptr;
}

const NEconomyModifier* NStoreObject::EvaluateModifiers(const GenericObject& object, const eng::DateTime& date) const {
    const ModifiersList* vault = GetVaultOfModifiers(object);
    const int position = GetInternalIndex(object);
    // A vault shorter than the store's list holds no modifiers for the entries beyond it.
    if (vault == nullptr || position < 0 || static_cast<size_t>(position) >= vault->arrayModifiers.size()) return nullptr;
    return LastApplying(vault->arrayModifiers[static_cast<size_t>(position)].modifiers, date);
}

const NEconomyModifier* NStoreObject::EvaluateStoreModifier(const eng::DateTime& date) const {
    return LastApplying(storeModifier, date);
}

const NEconomyModifier* NStoreObject::GetModifier(const GenericObject& object, const eng::DateTime& date) const {
    // A modifier that applies is returned even when it marks the entry unavailable, so a result
    // says which modifier rules, not that the entry can be had.
    if (const NEconomyModifier* vault = EvaluateModifiers(object, date)) return vault;
    if (const NEconomyModifier* store = EvaluateStoreModifier(date)) return store;
    return object.GetModifier(date);
}

std::vector<double> NStoreObject::GetPrice(const GenericObject& object, const eng::DateTime& date) const {
    const std::vector<double> base = object.costAmmounts;
    // The first level with an applying modifier settles the price; levels are never combined. With
    // a cost of 100, a vault multiplier of 0.5 and a store multiplier of 2 the price is 50. If
    // that vault modifier is unavailable, the price is the plain 100 and the store's multiplier is
    // still not used.
    if (const NEconomyModifier* vault = EvaluateModifiers(object, date)) return vault->available ? vault->GetPrices(base) : base;
    if (const NEconomyModifier* store = EvaluateStoreModifier(date)) return store->available ? store->GetPrices(base) : base;
    return object.isAvailable(date) ? object.GetPurchasePrices(date) : base;
}

bool NStoreObject::IsAvailable(const GenericObject& object, const eng::DateTime& date) const {
    // The entry's own switch comes first, so no modifier can make an entry available here when it
    // is off.
    if (!object.available) return false;
    return AvailableByModifiers(object, date);
}

bool NStoreObject::AvailableByModifiers(const GenericObject& object, const eng::DateTime& date) const {
    if (const NEconomyModifier* vault = EvaluateModifiers(object, date)) return vault->available;
    if (const NEconomyModifier* store = EvaluateStoreModifier(date)) return store->available;
    return object.isAvailable(date);
}

namespace {

const GenericObject* Entry(const NStoreObject& store, int index, bool isItem) {
    // The cast gives both branches a common type; pointers to the two sibling classes do not
    // convert to each other.
    return isItem ? static_cast<const GenericObject*>(store.GetProduct(index)) : store.GetService(index);
}

}  // namespace

std::vector<double> NStoreObject::getPrice(int index, const eng::DateTime& date, bool isItem) const {
    const GenericObject* object = Entry(*this, index, isItem);
    // An unknown index gives an empty list, which differs from a list holding a price of zero.
    return object != nullptr ? GetPrice(*object, date) : std::vector<double>{};
}

bool NStoreObject::IsAvailable(int index, const eng::DateTime& date, bool isItem) const {
    const GenericObject* object = Entry(*this, index, isItem);
    return object != nullptr && IsAvailable(*object, date);
}

const NEconomyModifier* NStoreObject::GetModifier(int index, const eng::DateTime& date, bool isItem) const {
    const GenericObject* object = Entry(*this, index, isItem);
    return object != nullptr ? GetModifier(*object, date) : nullptr;
}

const NEconomyModifier* NStoreObject::Evaluate(int index, const eng::DateTime& date, bool isItem) const {
    return GetModifier(index, date, isItem);
}

// ---- purchases

bool NStoreObject::CheckQuantity(int quantity, std::string_view what) const {
    // The lower bound matters for more than sense: a quantity of -2 at a price of 30 would pass
    // the balance test in Charge, and Paid would then add 60 to the balance.
    if (quantity >= 1 && quantity <= MaxQuantity) return true;
    eng::Log::Error("A purchase of " + std::to_string(quantity) + " of " + std::string(what) + " in " + storeName +
                    " is refused; a purchase buys 1 to " + std::to_string(MaxQuantity));
    return false;
}

// True when every balance covers its price; `balances` gets them. A price at or below zero costs nothing.
bool NStoreObject::Charge(const GenericObject& object, const std::vector<double>& price, int quantity,
                          std::vector<double>& balances) const {
    // Reads and compares without paying; the caller passes these same balances to Paid and writes
    // the result back.
    balances = object.CurrencyValues();
    // Prices and currencies are matched by position, so each price needs a balance. Extra balances
    // are allowed and stay untouched.
    if (balances.size() < price.size()) {
        eng::Log::Error("An entry of " + storeName + " has " + std::to_string(price.size()) + " prices but " +
                        std::to_string(balances.size()) + " currencies; it cannot be bought");
        return false;
    }
    for (size_t i = 0; i < price.size(); ++i)
        if (balances[i] < std::max(price[i], 0.0) * quantity) return false;
    return true;
}

namespace {

// The balances after paying: each less its price times the quantity (nothing for a price below zero).
std::vector<double> Paid(std::vector<double> balances, const std::vector<double>& price, int quantity) {
    // Uses the same floor at zero as Charge, so what was tested is what is paid. Balances 100 and
    // 10, prices 30 and -5 and a quantity of 2 leave 40 and 10.
    for (size_t i = 0; i < price.size() && i < balances.size(); ++i) balances[i] -= std::max(price[i], 0.0) * quantity;
    return balances;
}

}  // namespace

bool NStoreObject::buyProduct(const ProductObject* product, int quantity) {
    const int index = GetIndexOfProduct(product);
    // Membership is tested before the product is dereferenced, as the pointer may name a catalogue
    // product that another store sells.
    if (PositionOf(itemIds, index) < 0) {
        eng::Log::Error("The product " + std::to_string(index) + " dont exist in this store (" + storeName + ")");
        return false;
    }
    if (!CheckQuantity(quantity, "the product " + std::to_string(index))) return false;
    const auto item = product->GetInventoryItem();
    if (!item) {
        eng::Log::Error("The product " + std::to_string(index) + " of " + storeName + " names no inventory item");
        return false;
    }
    // Charging for units the inventory cannot take would take the player's currency for nothing.
    const int32_t room = item->Room();
    if (quantity > room) {
        eng::Log::Warning("A purchase of " + std::to_string(quantity) + " of the product " + std::to_string(index) + " in " +
                          storeName + " is refused; its item " + item->DataName() + " has room for " + std::to_string(room) +
                          "; nothing is charged");
        return false;
    }
    // Purchases price the entry at the current time, so a price shown for another date may differ
    // from the one charged.
    const std::vector<double> price = GetPrice(*product, NTimeManager::CurrentTime());
    std::vector<double> balances;
    // A short balance is refused without a log entry, unlike the refusals above.
    if (!Charge(*product, price, quantity, balances)) return false;

    const std::string name = product->name();
    // Sent before the payment, so Money is the balance beforehand, and Price is for one unit in
    // the first currency.
    BackendAnalytics::SendEvents("ItemBrought", {{"ItemBrought", name},
                                                 {"Price", price.empty() ? 0.0 : price[0]},
                                                 {"Money", balances.empty() ? 0.0 : balances[0]}});
    // Counted before the amount is raised, so a product bought for the first time is not yet
    // included.
    const int owned = static_cast<int>(GetUnlockedProducts().size());
    AnalyticsEvents::SendEvent("ItemBrought", {{"Name", name},
                                               {"Price", PriceText(price)},
                                               {"TotalItems", owned},
                                               {"IdStore", idStore},
                                               {"StoreName", storeName}});

    // Past this point nothing can refuse: the balances are written together, then the units are
    // added.
    product->CurrencyValues(Paid(balances, price, quantity));
    item->SetAmount(item->GetAmount() + quantity);   // within the room checked above
    return true;
}

bool NStoreObject::buyProduct(int index, int quantity) {
    const ProductObject* product = GetProduct(index);
    if (product == nullptr) {
        // Catches indices unknown to the catalogue; a known product that this store does not list
        // is refused in the other overload.
        eng::Log::Error("The product " + std::to_string(index) + " dont exist in this store (" + storeName + ")");
        return false;
    }
    return buyProduct(product, quantity);
}

bool NStoreObject::buyService(const ServiceObject* service, int quantity) {
    const int index = GetIndexOfService(service);
    if (PositionOf(servicesIds, index) < 0) {
        eng::Log::Error("The service " + std::to_string(index) + " dont exist in this store (" + storeName + ")");
        return false;
    }
    if (!CheckQuantity(quantity, "the service " + service->name)) return false;
    // Charging for a callback the game cannot run would take the player's currency for nothing.
    if (service->NamesCallback() && ServiceCallbacks::Find(service->assemblyOfClass, service->classToExcecute) == nullptr) {
        eng::Log::Error("The service " + service->name + " names the buy callback " + service->assemblyOfClass + "/" +
                        service->classToExcecute + ", which the game does not have; nothing is charged");
        return false;
    }
    const std::vector<double> price = GetPrice(*service, NTimeManager::CurrentTime());
    std::vector<double> balances;
    if (!Charge(*service, price, quantity, balances)) return false;

    BackendAnalytics::SendEvents("ServiceBrought", {{"ServiceBrought", service->name},
                                                    {"Price", price.empty() ? 0.0 : price[0]},
                                                    {"Money", balances.empty() ? 0.0 : balances[0]}});
    // Written before the service is carried out, which is why the callback is looked up earlier,
    // while refusing still costs nothing.
    service->CurrencyValues(Paid(balances, price, quantity));
    service->excecuteBuyClass(*this, price, service->Currencies());
    return true;
}

bool NStoreObject::buyService(int index, int quantity) {
    const ServiceObject* service = GetService(index);
    if (service == nullptr) {
        eng::Log::Error("The service " + std::to_string(index) + " dont exist in this store (" + storeName + ")");
        return false;
    }
    return buyService(service, quantity);
}

bool NStoreObject::TryBuy(const GenericObject& object, int quantity) {
    if (const auto* service = dynamic_cast<const ServiceObject*>(&object)) return buyService(service, quantity);
    if (const auto* product = dynamic_cast<const ProductObject*>(&object)) return buyProduct(product, quantity);
    // An entry of neither kind can't be bought.
    return false;
}

// ---- the item records' view

std::vector<double> NStoreObject::ChargedPrices(const ItemProduct& product, const eng::DateTime& date) const {
    const auto* entry = dynamic_cast<const ProductObject*>(&product);
    // The price of one unit; a record that is not a catalogue product gets an empty list.
    return entry != nullptr ? GetPrice(*entry, date) : std::vector<double>{};
}

bool NStoreObject::BuyProduct(const ItemProduct& product, int quantity) {
    const auto* entry = dynamic_cast<const ProductObject*>(&product);
    return entry != nullptr && buyProduct(entry, quantity);
}

}  // namespace bm
