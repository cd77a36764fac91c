/*
 * Implements pricing, availability, currency balances and selling for catalogue entries, plus the
 * buy callback of services. Prices start from the entry's cost list and pass through its own
 * modifiers, while purchases and store prices are handed to the store. Costs, currencies and
 * balances are separate lists matched by position, so their order must agree. Entries that use the
 * default currencies read them from the catalogue held by TradingManager, and asking for them can
 * trigger its load.
 */
#include "economy/trading/TradeableObjects.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/trading/NStoreObject.h"
#include "economy/trading/ServiceCallbacks.h"
#include "economy/trading/TradingManager.h"
#include "economy/trading/TradingObject.h"
#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

// Drops the fraction and keeps the result in int range, because casting a double that does not fit
// is undefined behaviour. 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647, and NaN or infinity
// gives 0.
int Truncated(double value) {
    const double whole = std::trunc(value);
    if (!std::isfinite(whole)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int>(std::clamp(whole, lo, hi));
}

// Currencies() returns a reference, so the empty list it falls back on has to outlive the call.
const std::vector<NCurrency>& NoCurrencies() {
    static const std::vector<NCurrency> none;
    return none;
}

// The scan does not stop at a match, so the last one wins: matches at 0 and 2 give 2, and no match
// gives -1.
int LastPosition(const std::vector<NCurrency>& list, const auto& matches) {
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (matches(list[i])) found = static_cast<int>(i);
    return found;
}

}  // namespace

// ---- GenericObject

int GenericObject::costAmmount() const { return costAmmounts.empty() ? 0 : Truncated(costAmmounts[0]); }

void GenericObject::costAmmount(int value) {
    if (costAmmounts.empty()) costAmmounts.push_back(value);
    else costAmmounts[0] = value;
}

std::string GenericObject::currency() const { return costCurrencies.empty() ? std::string() : costCurrencies[0].GetGuid().ToString(); }

void GenericObject::currency(const std::string& variable) {
    // Text that parses as a GUID is looked up by id; other text is passed on as a name.
    const auto id = eng::Guid::Parse(variable);
    const VariableBase* definition = id ? SaveManager::GetPersistentVariableBase(*id) : SaveManager::GetPersistentVariableBase(variable);
    // Slot 0 must exist before it is assigned. Currencies after the first stay as they are.
    if (costCurrencies.empty()) costCurrencies.emplace_back();
    costCurrencies[0] = NCurrency(definition);
}

void GenericObject::InitilizeCurrencies(const VariableBase* currencyVar) { costCurrencies = {NCurrency(currencyVar)}; }

// Compares addresses, not contents: only a reference to an element of this entry's own list is
// found, and an equal copy gives -1.
int GenericObject::findCostCurrency(const NCurrency& currency) const {
    return LastPosition(costCurrencies, [&](const NCurrency& c) { return &c == &currency; });
}

int GenericObject::findCostCurrency(const InventoryItemData& inventoryItem) const {
    return LastPosition(costCurrencies, [&](const NCurrency& c) { return c.isInventoryItem() && c.guid == inventoryItem.UniqueID(); });
}

int GenericObject::findCostCurrencyVariable(const VariableBase& variable) const {
    return LastPosition(costCurrencies, [&](const NCurrency& c) {
        // The currency stores its id as text while the variable has a Guid, so the text is parsed
        // first; text that does not parse matches no variable.
        const auto id = eng::Guid::Parse(c.guid);
        return c.isVariable() && id && *id == variable.IdVariable();
    });
}

// The reference points into the catalogue or into this entry, so it must not be kept after either
// is replaced or destroyed.
const std::vector<NCurrency>& GenericObject::Currencies() const {
    if (!defaultCurrency) return costCurrencies;
    const TradingObject* catalogue = TradingManager::tradingObject();
    return catalogue != nullptr ? catalogue->defualtCurrencies : NoCurrencies();
}

std::vector<double> GenericObject::CurrencyValues() const {
    std::vector<double> values;
    for (const NCurrency& c : Currencies()) values.push_back(c.GetValue());
    return values;
}

// Writes balances by position and stops at the shorter list. With three currencies and two values,
// the third balance is left alone.
void GenericObject::CurrencyValues(const std::vector<double>& values) const {
    const std::vector<NCurrency>& currencies = Currencies();
    for (size_t i = 0; i < currencies.size() && i < values.size(); ++i) currencies[i].SetValue(values[i]);
}

// Gives the position of the last modifier that applies, or -1. If modifiers 0 and 2 apply on the
// date, the price comes from 2, whereas isAvailable answers from 0, so reordering the list can
// change both.
int GenericObject::EvaluateModifiers(const eng::DateTime& date) const {
    int last = -1;
    for (size_t i = 0; i < modifiers.size(); ++i)
        if (modifiers[i].Evaluate(date)) last = static_cast<int>(i);
    return last;
}

const NEconomyModifier* GenericObject::GetModifier(const eng::DateTime& date) const {
    const int position = EvaluateModifiers(date);
    return position >= 0 ? &modifiers[static_cast<size_t>(position)] : nullptr;
}

bool GenericObject::isAvailable(const eng::DateTime& date) const {
    // The master switch comes first: when it is off, no modifier can make the entry available.
    if (!available) return false;
    for (const NEconomyModifier& modifier : modifiers)
        if (modifier.Evaluate(date)) return modifier.available;
    return true;
}

std::vector<double> GenericObject::GetPurchasePrices(const eng::DateTime& date) const {
    const NEconomyModifier* modifier = GetModifier(date);
    return modifier != nullptr ? modifier->GetPrices(costAmmounts) : costAmmounts;
}

// The modifier works on the full costs and only its result is truncated, so a modified price of
// 9.99 gives 9. An empty price list gives 0.
int GenericObject::GetPurchasePrice(const eng::DateTime& date) const {
    const std::vector<double> prices = GetPurchasePrices(date);
    return prices.empty() ? 0 : Truncated(prices[0]);
}

std::vector<double> GenericObject::GetPurchasePrices(const NStoreObject& store, const eng::DateTime& date) const {
    return store.GetPrice(*this, date);
}

bool GenericObject::TryBuy(NStoreObject& store, int quantity) const { return store.TryBuy(*this, quantity); }

// ---- ProductObject

namespace {

// One zero per default currency, so new cost and sell lists line up with the catalogue: three
// currencies give {0, 0, 0}. Without a catalogue there is a single zero, the same as the field's
// default.
std::vector<double> ZerosPerDefaultCurrency() {
    const TradingObject* catalogue = TradingManager::tradingObject();
    const size_t count = catalogue != nullptr ? catalogue->defualtCurrencies.size() : 1;
    return std::vector<double>(count, 0.0);
}

}  // namespace

ProductObject::ProductObject(const std::string& inventoryItemGuid) : itemGUID(inventoryItemGuid) {
    costAmmounts = ZerosPerDefaultCurrency();
    sellAmmounts = costAmmounts;
}

ProductObject::ProductObject(const InventoryData* /*inventory*/, int itemId) {
    if (const auto item = InventoryDatabase::GetItemByID(itemId)) itemGUID = item->UniqueID();
    costAmmounts = ZerosPerDefaultCurrency();
    sellAmmounts = costAmmounts;
}

std::shared_ptr<InventoryItemData> ProductObject::GetInventoryItem() const {
    // Once itemGUID is set, oldID is no longer consulted, even if this lookup finds nothing.
    if (!itemGUID.empty()) return InventoryDatabase::GetItemByUniqueID(itemGUID);
    auto item = InventoryDatabase::GetItemByID(oldID);
    // The field is mutable so that this const lookup can keep the id. When no item is found
    // nothing is kept, and the next call tries oldID again.
    if (item) itemGUID = item->UniqueID();
    return item;
}

int ProductObject::index() const { return TradingManager::GetProductIndex(this); }

std::string ProductObject::name() const {
    if (!currname.empty()) return currname;
    const auto item = GetInventoryItem();
    return item ? item->DataName() : std::string();
}

std::string ProductObject::sprite() const {
    const auto item = GetInventoryItem();
    return item ? item->Icon() : std::string();
}

int ProductObject::inventoryId() const {
    const auto item = GetInventoryItem();
    return item ? item->ID() : -1;
}

const InventoryData* ProductObject::inventoryType() const {
    const auto item = GetInventoryItem();
    return item ? item->ParentInventory() : nullptr;
}

// Replaces both lists, so the product ends up with one cost currency and one sell currency, both
// made from the same variable.
void ProductObject::InitilizeCurrencies(const VariableBase* currencyVar) {
    GenericObject::InitilizeCurrencies(currencyVar);
    sellCurrencies = {NCurrency(currencyVar)};
}

int ProductObject::sellAmmount() const { return sellAmmounts.empty() ? 0 : Truncated(sellAmmounts[0]); }

void ProductObject::sellAmmount(int value) {
    if (sellAmmounts.empty()) sellAmmounts.push_back(value);
    else sellAmmounts[0] = value;
}

int ProductObject::GetSalePrice(const eng::DateTime& /*date*/) const { return sellAmmount(); }

const std::vector<double>& ProductObject::GetSalesPrices(const eng::DateTime& /*date*/) const { return sellAmmounts; }

bool ProductObject::SellItem(int amount) const {
    const auto item = GetInventoryItem();
    // All refusals come before the first change, so a false result leaves items and balances
    // untouched. Amounts below 1 are refused because a negative one would add items and take
    // currency.
    if (!item || amount < 1 || item->GetAmount() < amount) return false;
    item->SetAmount(item->GetAmount() - amount);
    // Balances are read after the items are taken, so a currency whose value follows this item's
    // count starts from the reduced count.
    std::vector<double> balances = CurrencyValues();
    // Sell amounts are per item: {5, 0.5} with an amount of 3 adds 15 to the first balance and 1.5
    // to the second.
    for (size_t i = 0; i < balances.size() && i < sellAmmounts.size(); ++i) balances[i] += sellAmmounts[i] * amount;
    CurrencyValues(balances);
    return true;
}

// ---- ServiceObject

int ServiceObject::index() const { return TradingManager::GetServiceIndex(this); }

bool ServiceObject::excecuteBuyClass(NStoreObject& store, const std::vector<double>& costs,
                                     const std::vector<NCurrency>& currencies) const {
    // A service with no callback has nothing to run, which counts as success.
    if (!NamesCallback()) return true;
    const ServiceCallbacks::CodeModule* module = AppDomainExtensions::GetAssemblyByName(assemblyOfClass);
    const ServiceCallbacks::Callback* callback = module != nullptr ? module->Find(classToExcecute) : nullptr;
    // Covers both an unknown module and a known module without the class; in either case nothing
    // has run.
    if (callback == nullptr) {
        eng::Log::Error("The service " + name + " names the buy callback " + assemblyOfClass + "/" + classToExcecute +
                        ", which the game does not have");
        return false;
    }
    (*callback)(*this, store, costs, currencies);
    return true;
}

}  // namespace bm
