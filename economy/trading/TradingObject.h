/*
 * Declares the price and currency catalogue that the economy code queries. Lookups start from an
 * index, an inventory pair, a name or an id, and the overloads with an int& also hand back the
 * index. Prices are asked for at a date, because modifiers on an entry can change its cost. All
 * queries are const, while the data they work on is public and can be filled or edited directly.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/trading/NCurrency.h"
#include "economy/trading/TradeableObjects.h"
#include "platform/core/DateTime.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// These three appear here only as references in parameters, so declarations are enough; a source
// file that uses their members needs the full headers.
class InventoryItemData;
class NStoreObject;
class VariableBase;

// The trading catalogue: every product and service, each with its catalogue index (the parallel
// index lists; an index is that number, not the position), and the default currencies.
class TradingObject : public eng::DataAsset {
public:
    static constexpr const char* ResourcePath = "Stores/Trading";

    const ProductObject* GetProduct(int index) const;
    const ServiceObject* GetService(int index) const;
    int GetProductIndex(const ProductObject* product) const;   // -1 when not in the catalogue
    int GetServiceIndex(const ServiceObject* service) const;

    const ProductObject* GetProductByInventoryID(int inventoryId, int itemId) const;
    const ProductObject* GetProductByInventoryID(int inventoryId, int itemId, int& index) const;
    const ProductObject* GetProductByName(std::string_view name) const;
    const ProductObject* GetProductByName(std::string_view name, int& index) const;
    const ProductObject* GetProductByGUID(std::string_view uniqueId) const;
    const ProductObject* GetProductByGUID(std::string_view uniqueId, int& index) const;
    const ProductObject* GetProductBySMGUID(const eng::Guid& storedDataGuid) const;
    const ProductObject* GetProductBySMGUID(const eng::Guid& storedDataGuid, int& index) const;
    const ServiceObject* GetServiceByName(std::string_view name) const;
    const ServiceObject* GetServiceByName(std::string_view name, int& index) const;

    // The answer is a list because one object can cost several currencies at once, with one amount
    // for each.
    std::vector<double> GetPrice(const NStoreObject& store, const GenericObject& object, const eng::DateTime& date) const;
    std::vector<double> GetPrice(const GenericObject& object, const eng::DateTime& date) const;
    std::vector<double> GetProductPrice(int index, const eng::DateTime& date) const;
    std::vector<double> GetServicePrice(int index, const eng::DateTime& date) const;

    // Products and services have separate index lists, so a number alone does not tell which kind
    // is meant; isProduct settles it.
    std::string GetCurrency(int index, bool isProduct) const;
    const std::vector<NCurrency>& GetCurrencies(const GenericObject* object) const;
    const std::vector<NCurrency>& GetCurrencies(int index, bool isProduct) const;
    std::vector<const ProductObject*> GetAvailableProducts(const eng::DateTime& date) const;
    std::vector<const ServiceObject*> GetAvailableServices(const eng::DateTime& date) const;
    int findCurrency(const NCurrency& currency) const;
    int findCurrency(const InventoryItemData& inventoryItem) const;
    int findCurrencyVariable(const VariableBase& variable) const;
    std::string defualtCurrency() const;

    int version = 1;
    // Entries are held by value, so growing or reordering this list invalidates pointers to its
    // elements. Change indexProducts in the same step: with indexProducts {10, 20}, index 20
    // belongs to Products[1].
    std::vector<ProductObject> Products;
    std::vector<int> indexProducts;
    std::vector<ServiceObject> Services;
    std::vector<int> indexServices;
    std::vector<NCurrency> defualtCurrencies;
};
// A new field has to be added to this list as well to be part of the record.
ENG_RECORD(TradingObject, version, Products, indexProducts, Services, indexServices, defualtCurrencies);

}  // namespace bm
