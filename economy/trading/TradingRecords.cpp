/*
 * Works out what a catalogue entry costs and whether it is on offer at a date. Modifiers do not
 * stack: GetModifier picks one, and GetPurchasePrices applies that one to the plain costs.
 */
#include "economy/trading/TradingRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace bm {

std::vector<double> NEconomyModifier::GetPrices(const std::vector<double>& costs) const {
    std::vector<double> out;
    out.reserve(costs.size());
    for (const double c : costs) {
        // The two ways exclude each other. A cost of 15 with multiplier 0.5 gives 7.5, which is
        // stored as 7.
        const double r = costAdditive ? c + costAdditiveAmount : c * costPriceMultiplier;
        const double whole = std::trunc(r);
        // A whole 32-bit number, as the catalogue keeps prices.
        constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // Infinity and NaN become 0; finite results are held within the 32-bit range.
        out.push_back(std::isfinite(whole) ? std::clamp(whole, lo, hi) : 0.0);
    }
    return out;
}

// The pointer refers into modifiers, so it is good only until that list changes.
const NEconomyModifier* GenericObject::GetModifier(const eng::DateTime& date) const {
    const NEconomyModifier* last = nullptr;
    for (const NEconomyModifier& modifier : modifiers)
        if (modifier.Applies(date)) last = &modifier;
    return last;
}

std::vector<double> GenericObject::GetPurchasePrices(const eng::DateTime& date) const {
    const NEconomyModifier* modifier = GetModifier(date);
    return modifier ? modifier->GetPrices(costAmmounts) : costAmmounts;
}

bool GenericObject::isAvailable(const eng::DateTime& date) const {
    if (!available) return false;
    for (const NEconomyModifier& modifier : modifiers)
        if (modifier.Applies(date)) return modifier.available;
    return true;
}

}  // namespace bm
