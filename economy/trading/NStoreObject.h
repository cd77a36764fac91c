#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/trading/NEconomyModifier.h"
#include "economy/trading/TradeableObjects.h"
#include "platform/engine/DataAsset.h"
#include "shell/items/ItemStore.h"

namespace bm {

class InventoryItemData;
class TradingObject;

// One store: the catalogue products and services it offers (by catalogue index), its store-wide
// modifiers and a modifier vault per offered entry. Its price for an entry applies, in this
// precedence, the entry's vault modifiers, the store's, then the entry's own.
class NStoreObject : public eng::DataAsset, public ItemStore {
public:
    static constexpr const char* StoresFolder = "Stores";
    // Purchases come from interface buttons and dialogue commands; one purchase buys at most this many.
    static constexpr int MaxQuantity = 999;

    struct ModifiersContainer {
        std::vector<NEconomyModifier> modifiers;
    };
    struct ModifiersList {
        std::vector<ModifiersContainer> arrayModifiers;
    };

    // Catalogue-wide lookups.
    const ProductObject* GetProduct(int index) const;
    const ServiceObject* GetService(int index) const;
    const ProductObject* GetProductByName(std::string_view name) const;
    const ServiceObject* GetServiceByName(std::string_view name) const;
    std::shared_ptr<InventoryItemData> GetInventoryItem(int index) const;
    std::shared_ptr<InventoryItemData> GetInventoryItem(const ProductObject& product) const;
    int GetInventoryType(int index) const;
    int GetInventoryType(const ProductObject& product) const;
    // The catalogue product, with its position in this store (-1 when this store does not offer it).
    const ProductObject* GetProductByInventoryID(int inventoryId, int itemId, int& position) const;
    const ProductObject* GetProductByGUID(std::string_view uniqueId, int& position) const;
    const ProductObject* GetProductBySMGUID(const eng::Guid& storedDataGuid, int& position) const;
    const ProductObject* GetProductByInventoryItem(const InventoryItemData& item) const;
    int GetIndexOfProduct(const ProductObject* product) const;
    int GetIndexOfService(const ServiceObject* service) const;

    // This store's lists.
    const std::vector<const ProductObject*>& GetAllProducts() const;
    std::vector<const ServiceObject*> GetAllServices() const;
    std::vector<std::shared_ptr<InventoryItemData>> GetAllInventoryItems() const;
    std::vector<const ProductObject*> GetUnlockedProducts() const;
    std::vector<const ProductObject*> GetAvailableProducts(const eng::DateTime& date) const;
    std::vector<const ServiceObject*> GetAvailableServices(const eng::DateTime& date) const;

    // Prices and availability.
    std::vector<double> GetPrice(const GenericObject& object, const eng::DateTime& date) const;
    std::vector<double> getPrice(int index, const eng::DateTime& date, bool isItem) const;
    bool IsAvailable(const GenericObject& object, const eng::DateTime& date) const;
    bool IsAvailable(int index, const eng::DateTime& date, bool isItem) const;
    const NEconomyModifier* GetModifier(const GenericObject& object, const eng::DateTime& date) const;
    const NEconomyModifier* GetModifier(int index, const eng::DateTime& date, bool isItem) const;
    const NEconomyModifier* Evaluate(int index, const eng::DateTime& date, bool isItem) const;
    const NEconomyModifier* EvaluateModifiers(const GenericObject& object, const eng::DateTime& date) const;
    const NEconomyModifier* EvaluateStoreModifier(const eng::DateTime& date) const;
    const ModifiersList* GetVaultOfModifiers(const GenericObject& object) const;
    int GetInternalIndex(const GenericObject& object) const;

    // Purchases: false, changing nothing, when this store does not offer the entry, the quantity is
    // not 1 .. MaxQuantity, the product's item has no room for the quantity or a balance is short;
    // a service whose buy callback the game does not have is refused too, before anything is charged.
    bool buyProduct(const ProductObject* product, int quantity);
    bool buyProduct(int index, int quantity);
    bool buyService(const ServiceObject* service, int quantity);
    bool buyService(int index, int quantity);
    bool TryBuy(const GenericObject& object, int quantity);

    // Restocking.
    std::string StorePref() const { return "StoreReload_" + std::to_string(idStore); }
    int GetPrefsKey() const { return idStore; }
    int RestockTimeInSeconds() const { return restockTimeInSeconds; }

    // What the item records ask of a store.
    const ItemProduct* FindProductByName(std::string_view name) const override { return GetProductByName(name); }
    std::vector<double> ChargedPrices(const ItemProduct& product, const eng::DateTime& date) const override;
    bool BuyProduct(const ItemProduct& product, int quantity) override;

    int idStore = 0;
    std::string storeName = "NewStore";
    std::vector<NEconomyModifier> storeModifier;
    int minNumberOfCheapItems = 1;
    int numberOfShowedItems = 3;
    int restockTimeInSeconds = 5;
    std::vector<int> itemIds;
    std::vector<int> servicesIds;
    ModifiersList modifiers;
    ModifiersList servicesModifiers;

private:
    // Availability by the modifiers alone: an applying vault or store modifier decides even when
    // the entry's own switch is off.
    bool AvailableByModifiers(const GenericObject& object, const eng::DateTime& date) const;
    bool Charge(const GenericObject& object, const std::vector<double>& price, int quantity, std::vector<double>& balances) const;
    bool CheckQuantity(int quantity, std::string_view what) const;

    mutable std::vector<const ProductObject*> items;   // the resolved offered products
    mutable const TradingObject* itemsFrom = nullptr;   // the catalogue they were resolved in
};
ENG_RECORD(NStoreObject::ModifiersContainer, modifiers);
ENG_RECORD(NStoreObject::ModifiersList, arrayModifiers);
ENG_RECORD(NStoreObject, idStore, storeName, storeModifier, minNumberOfCheapItems, numberOfShowedItems, restockTimeInSeconds,
           itemIds, servicesIds, modifiers, servicesModifiers);

}  // namespace bm
