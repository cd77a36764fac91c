/*
 * Loads the trading catalogue and the stores into one registry and answers lookups from it. The
 * accessors load on demand, and whether a load is needed depends on the catalogue alone: while it
 * is missing, each such access tries again and rereads the stores. A successful load is followed
 * by a check that logs faulty data but changes none of it. The registry shares ownership of what
 * it holds, and callers get raw pointers or references.
 */
#include "economy/trading/TradingManager.h"

#include "economy/currencies/CurrencyManager.h"
#include "economy/trading/NStoreObject.h"
#include "economy/trading/ServiceCallbacks.h"
#include "economy/trading/TradingObject.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Resources.h"
#include "shell/databases/MissingRecords.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::TradingManager", [] { bm::TradingManager::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

// The items the stores offer, for the check of records named but missing.
std::vector<NamedItem> StoreItems() {
    std::vector<NamedItem> named;
    for (const auto& store : TradingManager::Stores()) {
        if (!store) continue;
        for (const int index : store->itemIds) {
            const ProductObject* product = store->GetProduct(index);
            // An index without a product, or a product without an item, adds nothing to the list.
            const auto item = product != nullptr ? product->GetInventoryItem() : nullptr;
            if (item) named.push_back({"the store \"" + store->storeName + "\"", item->UniqueID()});
        }
    }
    return named;
}

// Runs during static initialization, so the asset types are known before a later load asks for
// them. The && stops at the first registration that returns false, and those after it then do not
// run.
const bool registered = eng::DataAssetTypes::Register<TradingObject>("TradingObject") &&
                        eng::DataAssetTypes::Register<NStoreObject>("NStoreObject") && AddItemNamer("stores", &StoreItems);

// names[i] is the storeName of stores[i]. GetStoreIndex searches names and GetStore uses the
// result on stores, so the two must be filled and cleared together.
struct Registry {
    std::shared_ptr<TradingObject> catalogue;
    std::vector<std::shared_ptr<NStoreObject>> stores;
    std::vector<std::string> names;
};

Registry& R() {
    static Registry registry;
    return registry;
}

void ReportCurrency(const NCurrency& currency, const std::string& where) {
    // A variable's guid does not name an inventory item, so looking it up there would report a
    // false error.
    if (currency.isVariable()) return;
    const auto item = InventoryDatabase::GetItemByUniqueID(currency.guid);
    if (!item) {
        eng::Log::Error("The currency \"" + currency.guid + "\" of " + where + " names no inventory item");
        return;
    }
    CurrencyManager::ReportCappedCurrency(*item, where);
}

// What would make purchases fail or go wrong later, said once when the catalogue loads.
void Check(const TradingObject& catalogue) {
    // Products and indexes are paired by position. With five products and four indexes, the fifth
    // product has index -1 and GetProduct cannot reach it.
    if (catalogue.indexProducts.size() != catalogue.Products.size())
        eng::Log::Error("The trading catalogue lists " + std::to_string(catalogue.Products.size()) + " products but " +
                        std::to_string(catalogue.indexProducts.size()) + " product indexes");
    if (catalogue.indexServices.size() != catalogue.Services.size())
        eng::Log::Error("The trading catalogue lists " + std::to_string(catalogue.Services.size()) + " services but " +
                        std::to_string(catalogue.indexServices.size()) + " service indexes");
    for (const NCurrency& currency : catalogue.defualtCurrencies) ReportCurrency(currency, "the trading catalogue");
    for (const ProductObject& product : catalogue.Products) {
        // Such a product is paid in the catalogue's default currencies, which the loop above has
        // already checked.
        if (product.defaultCurrency) continue;
        for (const NCurrency& currency : product.costCurrencies) ReportCurrency(currency, "the product " + product.itemGUID);
    }
    for (const ServiceObject& service : catalogue.Services) {
        if (!service.defaultCurrency)
            for (const NCurrency& currency : service.costCurrencies) ReportCurrency(currency, "the service " + service.name);
        // The service stays in the catalogue, and excecuteBuyClass refuses it later. Callbacks
        // have to be registered before the catalogue loads, or they are reported here as absent.
        if (service.NamesCallback() && ServiceCallbacks::Find(service.assemblyOfClass, service.classToExcecute) == nullptr)
            eng::Log::Error("The service " + service.name + " names the buy callback " + service.assemblyOfClass + "/" +
                            service.classToExcecute + ", which the game does not have; it cannot be bought");
    }
}

}  // namespace

void TradingManager::InitializeTrading() {
    (void)registered;
    Registry& r = R();
    // Only a loaded catalogue ends the work early. After a failed load the pointer is still null,
    // so the next access comes back here.
    if (r.catalogue) return;
    r.catalogue = eng::DataAssets::Load<TradingObject>(TradingObject::ResourcePath);
    // Read afresh, so a retry while the catalogue is missing never lists a store twice.
    r.stores = eng::DataAssets::LoadAll<NStoreObject>(NStoreObject::StoresFolder);
    r.names.clear();
    for (const auto& store : r.stores) r.names.push_back(store->storeName);
    if (!r.catalogue) {
        // Accessors retry while the catalogue is missing, so a plain log call here would repeat
        // the message on each attempt.
        eng::Resources::ReportOnce(TradingObject::ResourcePath, "The trading file don't exist!");
        return;
    }
    Check(*r.catalogue);
}

// The registry keeps ownership. The pointer is good until the catalogue is replaced or reset,
// unless someone else shares it.
TradingObject* TradingManager::tradingObject() {
    if (!R().catalogue) InitializeTrading();
    return R().catalogue.get();
}

// Leaves the stores and names as they are. Once a catalogue is set, InitializeTrading returns
// early, so setting one before the first load leaves the store list empty. Setting nullptr makes
// the next access load again.
void TradingManager::tradingObject(std::shared_ptr<TradingObject> catalogue) { R().catalogue = std::move(catalogue); }

// While the catalogue is missing, each call refills the list, so pointers taken from an earlier
// call may no longer be valid.
const std::vector<std::shared_ptr<NStoreObject>>& TradingManager::Stores() {
    if (!R().catalogue) InitializeTrading();
    return R().stores;
}

const std::vector<std::string>& TradingManager::storeNames() {
    if (!R().catalogue) InitializeTrading();
    return R().names;
}

// Needs an exact match; when two stores share a name, the first is returned.
int TradingManager::GetStoreIndex(std::string_view name) {
    const auto& names = storeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

NStoreObject* TradingManager::GetStore(std::string_view name) {
    const int index = GetStoreIndex(name);
    return index >= 0 ? GetStore(index) : nullptr;
}

NStoreObject* TradingManager::GetStore(int index) {
    const auto& stores = Stores();
    // The sign is tested before the cast, since a negative int would turn into a huge size_t. With
    // three stores, 0 to 2 are valid, and -1 or 3 gives nullptr.
    return index >= 0 && static_cast<size_t>(index) < stores.size() ? stores[static_cast<size_t>(index)].get() : nullptr;
}

int TradingManager::GetProductIndex(const ProductObject* product) {
    const TradingObject* catalogue = tradingObject();
    return catalogue != nullptr ? catalogue->GetProductIndex(product) : -1;
}

int TradingManager::GetServiceIndex(const ServiceObject* service) {
    const TradingObject* catalogue = tradingObject();
    return catalogue != nullptr ? catalogue->GetServiceIndex(service) : -1;
}

const std::vector<NCurrency>& TradingManager::GetDefaultCurrencies() {
    // Static because the function returns a reference, which must stay valid when there is no
    // catalogue.
    static const std::vector<NCurrency> none;
    const TradingObject* catalogue = tradingObject();
    return catalogue != nullptr ? catalogue->defualtCurrencies : none;
}

// Dropping the catalogue is what makes the next access load everything again.
void TradingManager::ResetForTests() {
    R().catalogue.reset();
    R().stores.clear();
    R().names.clear();
}

}  // namespace bm
