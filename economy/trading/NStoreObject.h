#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/trading/TradingRecords.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// A store of the trading catalogue (a record under "Stores"). Its price for an entry applies, in
// this precedence, the vault's modifiers, the store's own, then the entry's own.
class NStoreObject : public eng::DataAsset, public ItemStore {
public:
    static constexpr const char* CatalogueFolder = "Stores";

    // Every store of the catalogue, loaded once.
    static std::vector<std::shared_ptr<NStoreObject>> AllStores();

    // The first product of the whole catalogue whose inventory item is named `name`; this store does
    // not narrow the search.
    const ProductObject* GetProductByName(std::string_view name) const;
    // The unit price of `entry` in this store at `date`.
    std::vector<double> GetPrice(const GenericObject& entry, const eng::DateTime& date) const;
    // Charges price times quantity in each cost currency and adds `quantity` to the product's item;
    // false, changing nothing, when this store does not list the product or a balance is short.
    bool buyProduct(const ProductObject& product, int quantity);

    const ItemProduct* FindProductByName(std::string_view name) const override { return GetProductByName(name); }
    std::vector<double> ChargedPrices(const ItemProduct& product, const eng::DateTime& date) const override;
    bool BuyProduct(const ItemProduct& product, int quantity) override;

    std::string storeName;
    std::vector<std::string> defaultCurrencies;   // unique ids of the currency items
    std::vector<NEconomyModifier> vaultModifier;
    std::vector<NEconomyModifier> storeModifier;
    std::vector<ProductObject> products;

private:
    int IndexOf(const ProductObject& product) const;
    const std::vector<std::string>& CurrenciesOf(const GenericObject& entry) const;
};
ENG_RECORD(NStoreObject, storeName, defaultCurrencies, vaultModifier, storeModifier, products);

}  // namespace bm
