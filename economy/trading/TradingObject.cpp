/*
 * Searches the catalogue's products and services and works out their prices, currencies and
 * availability. An entry's index is a number stored in a parallel list at the same position, not
 * its place in the vector, so both lists must be changed together. Lookups by item data go through
 * one shared scan that resolves each product's inventory item. Results are pointers or references
 * into the catalogue's own vectors and become invalid when those are resized or destroyed.
 */
#include "economy/trading/TradingObject.h"

#include "economy/trading/NStoreObject.h"
#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/save/VariableBase.h"

namespace bm {
namespace {

// Finds the entry by address, so a copy of a product gives -1. With indexes {10, 20, 30}, the
// second entry gives 20; an entry beyond the end of the index list gives -1.
template <class T>
int IndexIn(const std::vector<T>& entries, const std::vector<int>& indexes, const T* object) {
    if (object == nullptr) return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (&entries[i] == object) return i < indexes.size() ? indexes[i] : -1;
    return -1;
}

// The reverse of IndexIn: with indexes {10, 20, 30}, index 20 gives the second entry and index 1
// gives nullptr. If an index occurs twice the first entry wins, and entries without a partner in
// the other list are not reached.
template <class T>
const T* ByIndex(const std::vector<T>& entries, const std::vector<int>& indexes, int index) {
    for (size_t i = 0; i < indexes.size() && i < entries.size(); ++i)
        if (indexes[i] == index) return &entries[i];
    return nullptr;
}

// Returns the first product whose inventory item satisfies the test, passing over products without
// an item. The index is written on every path, so the caller's earlier value never survives.
template <class Pred>
const ProductObject* FirstProduct(const TradingObject& catalogue, int& index, Pred matches) {
    for (size_t i = 0; i < catalogue.Products.size(); ++i) {
        const ProductObject& product = catalogue.Products[i];
        const auto item = product.GetInventoryItem();
        if (item && matches(*item)) {
            // A product beyond the end of the index list is still returned, but with -1. Callers
            // should test the pointer, not the index, to learn whether something was found.
            index = i < catalogue.indexProducts.size() ? catalogue.indexProducts[i] : -1;
            return &product;
        }
    }
    index = -1;
    return nullptr;
}

}  // namespace

const ProductObject* TradingObject::GetProduct(int index) const { return ByIndex(Products, indexProducts, index); }
const ServiceObject* TradingObject::GetService(int index) const { return ByIndex(Services, indexServices, index); }
int TradingObject::GetProductIndex(const ProductObject* product) const { return IndexIn(Products, indexProducts, product); }
int TradingObject::GetServiceIndex(const ServiceObject* service) const { return IndexIn(Services, indexServices, service); }

const ProductObject* TradingObject::GetProductByInventoryID(int inventoryId, int itemId) const {
    int index = -1;
    return GetProductByInventoryID(inventoryId, itemId, index);
}

const ProductObject* TradingObject::GetProductByInventoryID(int inventoryId, int itemId, int& index) const {
    return FirstProduct(*this, index, [&](const InventoryItemData& item) {
        // Both ids have to match, and an item without a parent inventory never does; the null test
        // must come before the parent's ID is read.
        return item.ID() == itemId && item.ParentInventory() != nullptr && item.ParentInventory()->ID() == inventoryId;
    });
}

const ProductObject* TradingObject::GetProductByName(std::string_view name) const {
    int index = -1;
    return GetProductByName(name, index);
}

const ProductObject* TradingObject::GetProductByName(std::string_view name, int& index) const {
    // Compares the item's data name, not the run-time currname that ProductObject::name prefers.
    return FirstProduct(*this, index, [&](const InventoryItemData& item) { return item.DataName() == name; });
}

const ProductObject* TradingObject::GetProductByGUID(std::string_view uniqueId) const {
    int index = -1;
    return GetProductByGUID(uniqueId, index);
}

const ProductObject* TradingObject::GetProductByGUID(std::string_view uniqueId, int& index) const {
    // The item's own id is compared rather than the product's itemGUID. A product that so far has
    // only oldID can therefore be found, and resolving its item fills in itemGUID.
    return FirstProduct(*this, index, [&](const InventoryItemData& item) { return item.UniqueID() == uniqueId; });
}

const ProductObject* TradingObject::GetProductBySMGUID(const eng::Guid& storedDataGuid) const {
    int index = -1;
    return GetProductBySMGUID(storedDataGuid, index);
}

const ProductObject* TradingObject::GetProductBySMGUID(const eng::Guid& storedDataGuid, int& index) const {
    return FirstProduct(*this, index,
                        [&](const InventoryItemData& item) { return item.GetStoredDataSMVariableGUID() == storedDataGuid; });
}

const ServiceObject* TradingObject::GetServiceByName(std::string_view name) const {
    int index = -1;
    return GetServiceByName(name, index);
}

// Services have no inventory item, so their own name is compared. The first match wins, and the
// index follows the same rule as for products: -1 when nothing is found or the entry has no index.
const ServiceObject* TradingObject::GetServiceByName(std::string_view name, int& index) const {
    for (size_t i = 0; i < Services.size(); ++i) {
        if (Services[i].name == name) {
            index = i < indexServices.size() ? indexServices[i] : -1;
            return &Services[i];
        }
    }
    index = -1;
    return nullptr;
}

// Here the store decides the price; the overload without a store applies only the entry's own
// modifiers.
std::vector<double> TradingObject::GetPrice(const NStoreObject& store, const GenericObject& object, const eng::DateTime& date) const {
    return store.GetPrice(object, date);
}

std::vector<double> TradingObject::GetPrice(const GenericObject& object, const eng::DateTime& date) const {
    return object.GetPurchasePrices(date);
}

std::vector<double> TradingObject::GetProductPrice(int index, const eng::DateTime& date) const {
    const ProductObject* product = GetProduct(index);
    // An unknown index gives an empty list, which differs from a free product, whose list holds
    // zeros.
    return product != nullptr ? product->GetPurchasePrices(date) : std::vector<double>{};
}

std::vector<double> TradingObject::GetServicePrice(int index, const eng::DateTime& date) const {
    const ServiceObject* service = GetService(index);
    return service != nullptr ? service->GetPurchasePrices(date) : std::vector<double>{};
}

// Gives the guid text of the entry's first own currency. An unknown index, an entry on default
// currencies, an empty currency list or an empty GUID all fall back to the catalogue's first
// default currency.
std::string TradingObject::GetCurrency(int index, bool isProduct) const {
    // The cast gives both branches a common type, as the compiler does not look for a shared base
    // of two different class pointers.
    const GenericObject* object = isProduct ? static_cast<const GenericObject*>(GetProduct(index)) : GetService(index);
    if (object != nullptr && !object->defaultCurrency && !object->costCurrencies.empty() &&
        !object->costCurrencies[0].GetGuid().IsEmpty())
        return object->costCurrencies[0].guid;
    return defualtCurrency();
}

// Uses this catalogue's defaults, whereas GenericObject::Currencies takes those of the catalogue
// registered in TradingManager. A null object gets the defaults too, which is how the overload
// below answers for an unknown index.
const std::vector<NCurrency>& TradingObject::GetCurrencies(const GenericObject* object) const {
    if (object == nullptr) return defualtCurrencies;
    return object->defaultCurrency ? defualtCurrencies : object->costCurrencies;
}

const std::vector<NCurrency>& TradingObject::GetCurrencies(int index, bool isProduct) const {
    const GenericObject* object = isProduct ? static_cast<const GenericObject*>(GetProduct(index)) : GetService(index);
    return GetCurrencies(object);
}

// Keeps catalogue order. Only the entry's own switch and modifiers are consulted, not any store.
std::vector<const ProductObject*> TradingObject::GetAvailableProducts(const eng::DateTime& date) const {
    std::vector<const ProductObject*> out;
    for (const ProductObject& product : Products)
        if (product.isAvailable(date)) out.push_back(&product);
    return out;
}

std::vector<const ServiceObject*> TradingObject::GetAvailableServices(const eng::DateTime& date) const {
    std::vector<const ServiceObject*> out;
    for (const ServiceObject& service : Services)
        if (service.isAvailable(date)) out.push_back(&service);
    return out;
}

// Matches by address: only a reference to an element of defualtCurrencies is found, and an equal
// copy gives -1.
int TradingObject::findCurrency(const NCurrency& currency) const {
    int found = -1;
    for (size_t i = 0; i < defualtCurrencies.size(); ++i)
        if (&defualtCurrencies[i] == &currency) found = static_cast<int>(i);
    return found;
}

// The last matching position wins, as in the entry's own findCostCurrency. The isInventoryItem
// test keeps a variable's guid from being taken for an item id.
int TradingObject::findCurrency(const InventoryItemData& inventoryItem) const {
    int found = -1;
    for (size_t i = 0; i < defualtCurrencies.size(); ++i)
        if (defualtCurrencies[i].isInventoryItem() && defualtCurrencies[i].guid == inventoryItem.UniqueID()) found = static_cast<int>(i);
    return found;
}

int TradingObject::findCurrencyVariable(const VariableBase& variable) const {
    int found = -1;
    for (size_t i = 0; i < defualtCurrencies.size(); ++i) {
        // The list holds ids as text, so each is parsed before it is compared with the variable's
        // Guid; text that does not parse is passed over.
        const auto id = eng::Guid::Parse(defualtCurrencies[i].guid);
        if (defualtCurrencies[i].isVariable() && id && *id == variable.IdVariable()) found = static_cast<int>(i);
    }
    return found;
}

// Empty text means the catalogue has no default currency.
std::string TradingObject::defualtCurrency() const { return defualtCurrencies.empty() ? std::string() : defualtCurrencies[0].guid; }

}  // namespace bm
