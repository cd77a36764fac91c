#pragma once
#include <string>
#include <vector>

#include "economy/currencies/CurrencyTypes.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "shell/items/ItemStore.h"
#include "shell/registry/EconomyServices.h"

namespace bm {

// A price change. In this form every modifier applies at every date.
struct NEconomyModifier {
    bool available = true;
    bool costAdditive = false;
    double costAdditiveAmount = 0;
    double costPriceMultiplier = 1;

    bool Applies(const eng::DateTime& /*date*/) const { return true; }
    // Each cost added to or multiplied, then truncated toward zero to a whole number.
    std::vector<double> GetPrices(const std::vector<double>& costs) const;
};
ENG_RECORD(NEconomyModifier, available, costAdditive, costAdditiveAmount, costPriceMultiplier);

// A catalogue entry: its cost amounts, one per cost currency (inventory items named by unique id),
// and its own modifiers.
class GenericObject {
public:
    virtual ~GenericObject() = default;

    // The costs as changed by the last own modifier that applies at `date`; the plain costs when none does.
    std::vector<double> GetPurchasePrices(const eng::DateTime& date) const;
    bool isAvailable(const eng::DateTime& date) const;
    const NEconomyModifier* GetModifier(const eng::DateTime& date) const;

    bool defaultCurrency = false;   // priced in the store's default currencies
    bool available = true;
    std::vector<std::string> costCurrencies;
    std::vector<double> costAmmounts;
    std::vector<NEconomyModifier> modifiers;
};

// A product: sells one inventory item (named by the item's unique id).
class ProductObject : public GenericObject, public ItemProduct {
public:
    bool UsesDefaultCurrency() const override { return defaultCurrency; }

    std::string inventoryItem;
};
ENG_RECORD(ProductObject, defaultCurrency, available, costCurrencies, costAmmounts, modifiers, inventoryItem);

}  // namespace bm
