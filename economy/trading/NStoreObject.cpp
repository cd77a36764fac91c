#include "economy/trading/NStoreObject.h"

#include <cmath>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"

namespace bm {
namespace {

const NEconomyModifier* LastApplying(const std::vector<NEconomyModifier>& modifiers, const eng::DateTime& date) {
    const NEconomyModifier* last = nullptr;
    for (const NEconomyModifier& modifier : modifiers)
        if (modifier.Applies(date)) last = &modifier;
    return last;
}

const bool registered = eng::DataAssetTypes::Register<NStoreObject>("NStoreObject");

}  // namespace

std::vector<std::shared_ptr<NStoreObject>> NStoreObject::AllStores() {
    (void)registered;
    return eng::DataAssets::LoadAll<NStoreObject>(CatalogueFolder);
}

const ProductObject* NStoreObject::GetProductByName(std::string_view name) const {
    for (const auto& store : AllStores()) {
        for (const ProductObject& product : store->products) {
            const auto item = InventoryDatabase::GetItemByUniqueID(product.inventoryItem);
            if (item && item->DataName() == name) return &product;
        }
    }
    return nullptr;
}

std::vector<double> NStoreObject::GetPrice(const GenericObject& entry, const eng::DateTime& date) const {
    const std::vector<double>& base = entry.costAmmounts;
    // The vault's modifiers reach only the entries this store offers.
    const auto* product = dynamic_cast<const ProductObject*>(&entry);
    const NEconomyModifier* vault = product && IndexOf(*product) >= 0 ? LastApplying(vaultModifier, date) : nullptr;
    if (vault) return vault->available ? vault->GetPrices(base) : base;
    if (const NEconomyModifier* store = LastApplying(storeModifier, date))
        return store->available ? store->GetPrices(base) : base;
    return entry.isAvailable(date) ? entry.GetPurchasePrices(date) : base;
}

int NStoreObject::IndexOf(const ProductObject& product) const {
    for (size_t i = 0; i < products.size(); ++i)
        if (&products[i] == &product) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& NStoreObject::CurrenciesOf(const GenericObject& entry) const {
    return entry.defaultCurrency ? defaultCurrencies : entry.costCurrencies;
}

bool NStoreObject::buyProduct(const ProductObject& product, int quantity) {
    if (IndexOf(product) < 0) {
        eng::Log::Error("The product " + product.inventoryItem + " dont exist in this store (" + storeName + ")");
        return false;
    }
    if (quantity <= 0) return false;
    const std::vector<double> prices = GetPrice(product, NTimeManager::CurrentTime());
    const std::vector<std::string>& currencies = CurrenciesOf(product);
    std::vector<std::pair<std::shared_ptr<InventoryItemData>, int64_t>> costs;
    for (size_t i = 0; i < prices.size(); ++i) {
        const auto currency = i < currencies.size() ? InventoryDatabase::GetItemByUniqueID(currencies[i]) : nullptr;
        const int64_t cost = static_cast<int64_t>(std::trunc(prices[i])) * quantity;
        if (cost <= 0) continue;
        if (!currency || currency->GetAmount() < cost) return false;
        costs.emplace_back(currency, cost);
    }
    const auto item = InventoryDatabase::GetItemByUniqueID(product.inventoryItem);
    if (!item) {
        eng::Log::Error("The product " + product.inventoryItem + " of " + storeName + " names no inventory item");
        return false;
    }
    for (const auto& [currency, cost] : costs) currency->SetAmount(static_cast<int32_t>(currency->GetAmount() - cost));
    const int64_t owned = static_cast<int64_t>(item->GetAmount()) + quantity;
    item->SetAmount(static_cast<int32_t>(std::min<int64_t>(owned, InventoryItemData::UnlimitedAmount)));
    return true;
}

std::vector<double> NStoreObject::ChargedPrices(const ItemProduct& product, const eng::DateTime& date) const {
    const auto* entry = dynamic_cast<const ProductObject*>(&product);
    return entry ? GetPrice(*entry, date) : std::vector<double>{};
}

bool NStoreObject::BuyProduct(const ItemProduct& product, int quantity) {
    const auto* entry = dynamic_cast<const ProductObject*>(&product);
    return entry != nullptr && buyProduct(*entry, quantity);
}

}  // namespace bm
