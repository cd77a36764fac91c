/*
 * Builds multi-edit records from lists of products or services and writes edited fields back to
 * all of them. Init starts from the first object's values and compares the listed objects against
 * them, clearing and flagging a field where they disagree. An Apply method then stores one value
 * in the record and in the listed objects and lowers that field's flag. The lists hold raw
 * pointers that are followed without a check, so no entry may be null and the objects must outlive
 * the edits.
 */
#include "economy/trading/MultipleObjects.h"

#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryItemData.h"

namespace bm {
namespace {

// Clears the record's value and raises the flag when an entry's value differs from it.
template <class T>
void Differs(const T& entryValue, T& value, bool& flag) {
    // Once the flag is up the value is no longer compared, because it has been cleared. With the
    // names "a", "b" and "", the second clears the record and raises the flag; the third equals
    // the cleared text but cannot lower it.
    if (flag || entryValue == value) return;
    value = T{};
    flag = true;
}

// The member pointer picks the field, so one helper serves both products and services; an empty
// list writes nothing.
template <class List, class Field, class Value>
void WriteAll(List& list, Field field, const Value& value) {
    for (auto* entry : list) entry->*field = value;
}

}  // namespace

// Resets the whole record first, so flags from an earlier list cannot linger. The list is taken by
// value, which lets a caller pass the record's own products: they are copied before the reset. An
// empty list leaves the defaults.
void MultipleProductObjects::Init(std::vector<ProductObject*> list) {
    *this = MultipleProductObjects();
    products = std::move(list);
    if (products.empty()) return;
    const ProductObject& first = *products[0];
    const InventoryData* firstInventory = first.inventoryType();
    inventory = firstInventory != nullptr ? firstInventory->ID() : -1;
    // Points into the first product instead of copying, so it is valid only as long as that
    // product is.
    sellAmmounts = &first.sellAmmounts;
    isRenewable = first.isRenewable;
    available = first.available;
    costAmmounts = first.costAmmounts;
    defaultCostCurrency = first.defaultCurrency;
    defaultSellCurrency = first.defaultSellCurrency;
    nameKey = first.nameKey;
    descriptionKey = first.descriptionKey;
    // The first product is visited too: it matches its own values, but its inventory item still
    // has to be checked.
    for (ProductObject* product : products) {
        const InventoryData* own = product->inventoryType();
        if (!product->GetInventoryItem()) hasError = true;
        // An id of -1 stands for no inventory, so two products without one agree, while one with
        // and one without differ. The record keeps the first product's id even when the flag goes
        // up.
        if ((own != nullptr && own->ID() != inventory) || (own == nullptr && inventory != -1)) multiple_inventory = true;
        // Compares addresses, not contents: separate arrays with equal numbers still raise the
        // flag.
        if (!multiple_sellAmmount && &product->sellAmmounts != sellAmmounts) {
            sellAmmounts = nullptr;
            multiple_sellAmmount = true;
        }
        Differs(product->isRenewable, isRenewable, multiple_isRenewable);
        Differs(product->available, available, multiple_available);
        Differs(product->defaultCurrency, defaultCostCurrency, multiple_defaultCostCurrency);
        Differs(product->defaultSellCurrency, defaultSellCurrency, multiple_defaultSellCurrency);
        Differs(product->nameKey, nameKey, multiple_nameKey);
        Differs(product->descriptionKey, descriptionKey, multiple_descriptionKey);
    }
}

// After the write the products agree again, which is why the flag can drop without another
// comparison. The other Apply methods keep to the same pattern.
void MultipleProductObjects::ApplyIsRenewableChanges(bool value) {
    isRenewable = value;
    WriteAll(products, &ProductObject::isRenewable, value);
    multiple_isRenewable = false;
}
void MultipleProductObjects::ApplyAvailableChanges(bool value) {
    available = value;
    WriteAll(products, &ProductObject::available, value);
    multiple_available = false;
}
void MultipleProductObjects::ApplyDefaultCostCurrencyChanges(bool value) {
    defaultCostCurrency = value;
    WriteAll(products, &ProductObject::defaultCurrency, value);
    multiple_defaultCostCurrency = false;
}
void MultipleProductObjects::ApplyDefaultSellCurrencyChanges(bool value) {
    defaultSellCurrency = value;
    WriteAll(products, &ProductObject::defaultSellCurrency, value);
    multiple_defaultSellCurrency = false;
}
void MultipleProductObjects::ApplyNameKeyChanges(const std::string& value) {
    nameKey = value;
    WriteAll(products, &ProductObject::nameKey, value);
    multiple_nameKey = false;
}
void MultipleProductObjects::ApplyDescriptionKeyChanges(const std::string& value) {
    descriptionKey = value;
    WriteAll(products, &ProductObject::descriptionKey, value);
    multiple_descriptionKey = false;
}

// Follows the same steps as for products, without the inventory, renewal and selling fields.
void MultipleServiceObjects::Init(std::vector<ServiceObject*> list) {
    *this = MultipleServiceObjects();
    services = std::move(list);
    if (services.empty()) return;
    const ServiceObject& first = *services[0];
    available = first.available;
    costAmmounts = first.costAmmounts;
    defaultCostCurrency = first.defaultCurrency;
    nameKey = first.nameKey;
    descriptionKey = first.descriptionKey;
    for (ServiceObject* service : services) {
        Differs(service->available, available, multiple_available);
        Differs(service->defaultCurrency, defaultCostCurrency, multiple_defaultCostCurrency);
        Differs(service->nameKey, nameKey, multiple_nameKey);
        Differs(service->descriptionKey, descriptionKey, multiple_descriptionKey);
    }
}

void MultipleServiceObjects::ApplyAvailableChanges(bool value) {
    available = value;
    WriteAll(services, &ServiceObject::available, value);
    multiple_available = false;
}
void MultipleServiceObjects::ApplyDefaultCostCurrencyChanges(bool value) {
    defaultCostCurrency = value;
    WriteAll(services, &ServiceObject::defaultCurrency, value);
    multiple_defaultCostCurrency = false;
}
void MultipleServiceObjects::ApplyNameKeyChanges(const std::string& value) {
    nameKey = value;
    WriteAll(services, &ServiceObject::nameKey, value);
    multiple_nameKey = false;
}
void MultipleServiceObjects::ApplyDescriptionKeyChanges(const std::string& value) {
    descriptionKey = value;
    WriteAll(services, &ServiceObject::descriptionKey, value);
    multiple_descriptionKey = false;
}

}  // namespace bm
