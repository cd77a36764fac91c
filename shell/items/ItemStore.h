#pragma once
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace bm {

// What item records need of the trading catalogue, which lies above the game shell and implements
// this: an item's product, found by the item's inventory name across the whole catalogue, what a
// purchase in this store charges for it, and the purchase.
class ItemProduct {
public:
    virtual ~ItemProduct() = default;
    virtual bool UsesDefaultCurrency() const = 0;
};

class ItemStore {
public:
    virtual ~ItemStore() = default;

    // The product whose inventory item is named `name`, in any store; nullptr when none.
    virtual const ItemProduct* FindProductByName(std::string_view name) const = 0;
    // The unit price, one amount per cost currency, that BuyProduct here charges at `date`.
    virtual std::vector<double> ChargedPrices(const ItemProduct& product, const eng::DateTime& date) const = 0;
    virtual bool BuyProduct(const ItemProduct& product, int quantity) = 0;
};

}  // namespace bm
