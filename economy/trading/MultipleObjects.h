/*
 * Declares the records that edit one field across several products or services, and the holders
 * that make a record reachable through a static pointer. A record is filled by its constructor or
 * by Init, and the Apply methods then push a value to the objects in its list. The records own
 * none of the objects they point to.
 */
#pragma once
#include <string>
#include <vector>

#include "economy/trading/TradeableObjects.h"

namespace bm {

class NStoreObject;

// The catalogue editor's record for changing one field on many products at once: the first
// product's values, each cleared and flagged where the products differ.
class MultipleProductObjects {
public:
    // Init also relies on this constructor: it assigns a default record over the old one to clear
    // it.
    MultipleProductObjects() = default;
    explicit MultipleProductObjects(std::vector<ProductObject*> list) { Init(std::move(list)); }
    void Init(std::vector<ProductObject*> list);

    void ApplyIsRenewableChanges(bool value);
    void ApplyAvailableChanges(bool value);
    void ApplyDefaultCostCurrencyChanges(bool value);
    void ApplyDefaultSellCurrencyChanges(bool value);
    void ApplyNameKeyChanges(const std::string& value);
    void ApplyDescriptionKeyChanges(const std::string& value);

    std::vector<ProductObject*> products;
    // Borrowed from the first product; null when the list is empty or the arrays differ.
    const std::vector<double>* sellAmmounts = nullptr;   // the products share it only when they share the array
    bool isRenewable = false;
    bool available = false;
    std::vector<double> costAmmounts;
    bool defaultCostCurrency = false;
    bool defaultSellCurrency = false;
    std::string nameKey;
    std::string descriptionKey;
    // Stays -1 for an empty list or when the first product has no inventory.
    int inventory = -1;
    // Raised when at least one product has no inventory item.
    bool hasError = false;
    std::vector<NStoreObject*> stores;
    // Where Init raises a flag for a compared field, the value above is only a cleared
    // placeholder, not one the products share; inventory is the exception and keeps the first id.
    bool multiple_inventory = false, multiple_sellAmmount = false, multiple_isRenewable = false, multiple_available = false,
         multiple_costAmmounts = false, multiple_defaultCostCurrency = false, multiple_defaultSellCurrency = false,
         multiple_sellCurrencies = false, multiple_costCurrencies = false, multiple_nameKey = false,
         multiple_descriptionKey = false;
};

// The same over services.
class MultipleServiceObjects {
public:
    MultipleServiceObjects() = default;
    explicit MultipleServiceObjects(std::vector<ServiceObject*> list) { Init(std::move(list)); }
    void Init(std::vector<ServiceObject*> list);

    void ApplyAvailableChanges(bool value);
    void ApplyDefaultCostCurrencyChanges(bool value);
    void ApplyNameKeyChanges(const std::string& value);
    void ApplyDescriptionKeyChanges(const std::string& value);

    std::vector<ServiceObject*> services;
    bool available = false;
    std::vector<double> costAmmounts;
    bool defaultCostCurrency = false;
    std::string nameKey;
    std::string descriptionKey;
    std::vector<NStoreObject*> stores;
    bool multiple_available = false, multiple_costAmmounts = false, multiple_defaultCostCurrency = false,
         multiple_costCurrencies = false, multiple_nameKey = false, multiple_descriptionKey = false;
};

// Editor assets holding one multi-edit record; the newest is the instance.
class MultipleProductObjectsBase {
public:
    // A later holder takes the pointer over; the earlier one stays usable but is no longer
    // reachable through it.
    MultipleProductObjectsBase() { instance = this; }
    ~MultipleProductObjectsBase() {
        // An older holder must not clear a newer one's pointer. With A made before B, destroying A
        // leaves B in place, while destroying B leaves null and does not bring A back.
        if (instance == this) instance = nullptr;
    }
    MultipleProductObjects data;
    // Null before the first holder exists and after the current one is destroyed, so test it
    // before use.
    static inline MultipleProductObjectsBase* instance = nullptr;
};

class MultipleServiceObjectsBase {
public:
    // Registers and clears itself by the same rule as the product holder, through a separate
    // pointer.
    MultipleServiceObjectsBase() { instance = this; }
    ~MultipleServiceObjectsBase() {
        if (instance == this) instance = nullptr;
    }
    MultipleServiceObjects data;
    static inline MultipleServiceObjectsBase* instance = nullptr;
};

}  // namespace bm
