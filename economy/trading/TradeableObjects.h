#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/trading/NCurrency.h"
#include "economy/trading/NEconomyModifier.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "shell/items/ItemStore.h"

namespace bm {

class InventoryData;
class InventoryItemData;
class NStoreObject;
class VariableBase;

// What every entry of the trading catalogue has: a cost per currency, its own modifiers, a master
// availability switch and display keys.
class GenericObject {
public:
    virtual ~GenericObject() = default;

    int costAmmount() const;   // the first cost, truncated toward zero
    void costAmmount(int value);
    std::string currency() const;   // GUID text of the first own currency
    // The first own currency becomes the saved variable named by a GUID or "Collection:Name".
    void currency(const std::string& variable);
    virtual void InitilizeCurrencies(const VariableBase* currencyVar);

    int findCostCurrency(const NCurrency& currency) const;
    int findCostCurrency(const InventoryItemData& inventoryItem) const;
    int findCostCurrencyVariable(const VariableBase& variable) const;

    // The catalogue's default currencies when `defaultCurrency` is set, else the own ones.
    const std::vector<NCurrency>& Currencies() const;
    std::vector<double> CurrencyValues() const;
    void CurrencyValues(const std::vector<double>& values) const;

    // The entry's own modifier rules: the last applying modifier prices, the first decides availability.
    int EvaluateModifiers(const eng::DateTime& date) const;
    const NEconomyModifier* GetModifier(const eng::DateTime& date) const;
    bool isAvailable(const eng::DateTime& date) const;
    std::vector<double> GetPurchasePrices(const eng::DateTime& date) const;
    int GetPurchasePrice(const eng::DateTime& date) const;
    std::vector<double> GetPurchasePrices(const NStoreObject& store, const eng::DateTime& date) const;
    bool TryBuy(NStoreObject& store, int quantity) const;

    bool available = true;
    std::vector<double> costAmmounts{0.0};
    bool defaultCurrency = true;
    std::vector<NCurrency> costCurrencies{NCurrency()};
    std::vector<NEconomyModifier> modifiers;
    std::string nameKey;
    std::string descriptionKey;
};
#define BM_GENERIC_OBJECT_FIELDS available, costAmmounts, defaultCurrency, costCurrencies, modifiers, nameKey, descriptionKey

// A product: sells one inventory item.
class ProductObject : public GenericObject, public ItemProduct {
public:
    ProductObject() = default;
    explicit ProductObject(const std::string& inventoryItemGuid);
    ProductObject(const InventoryData* inventory, int itemId);

    bool UsesDefaultCurrency() const override { return defaultCurrency; }

    // The item whose unique id is `itemGUID`; while that is empty, the item with id `oldID`, whose
    // unique id is then kept in `itemGUID`.
    std::shared_ptr<InventoryItemData> GetInventoryItem() const;
    int index() const;
    std::string name() const;
    std::string sprite() const;
    int inventoryId() const;
    const InventoryData* inventoryType() const;
    void InitilizeCurrencies(const VariableBase* currencyVar) override;

    int sellAmmount() const;
    void sellAmmount(int value);
    int GetSalePrice(const eng::DateTime& date) const;
    const std::vector<double>& GetSalesPrices(const eng::DateTime& date) const;
    // Takes `amount` items and pays their sell amounts into the cost currencies; false, changing
    // nothing, when fewer are owned.
    bool SellItem(int amount) const;

    int oldID = 0;
    mutable std::string itemGUID;
    bool defaultSellCurrency = true;
    std::vector<double> sellAmmounts{0.0};
    std::vector<NCurrency> sellCurrencies{NCurrency()};
    bool isRenewable = false;
    std::string currname;   // run-time display name, not part of the record
};
ENG_RECORD(ProductObject, BM_GENERIC_OBJECT_FIELDS, oldID, itemGUID, defaultSellCurrency, sellAmmounts, sellCurrencies,
           isRenewable);

// A service: paid for, then runs the buy callback it names (see ServiceCallbacks).
class ServiceObject : public GenericObject {
public:
    int index() const;
    bool NamesCallback() const { return !classToExcecute.empty() && classToExcecute != "<none>"; }
    // Runs the named callback; false, with an error, when the game has none of that name.
    bool excecuteBuyClass(NStoreObject& store, const std::vector<double>& costs, const std::vector<NCurrency>& currencies) const;

    std::string name;
    std::string sprite;   // resource path of the icon
    std::string classToExcecute;
    std::string assemblyOfClass;
};
ENG_RECORD(ServiceObject, BM_GENERIC_OBJECT_FIELDS, name, sprite, classToExcecute, assemblyOfClass);

// Base of the classes whose static buy callback a service names.
class OnTrade {};

}  // namespace bm
