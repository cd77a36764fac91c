/*
 * Finds the item record behind a reward, checking its type and then its class.
 */
#include "economy/rewards/Rewards.h"

namespace bm {

std::shared_ptr<SellablePartnerItemData> RewardedRecord(const IReward& reward) {
    switch (reward.Type()) {
        case RewardType::SellableItem:
            // When type and class disagree the cast gives null and the function falls through to
            // nullptr, so callers need only test the result.
            if (const auto* r = dynamic_cast<const SellableItemReward*>(&reward)) return r->Value();
            break;
        case RewardType::Consumable:
            if (const auto* r = dynamic_cast<const ConsumableReward*>(&reward)) return r->Value();
            break;
        case RewardType::FoodIngredient:
            if (const auto* r = dynamic_cast<const FoodIngredientReward*>(&reward)) return r->Value();
            break;
        default:
            break;
    }
    return nullptr;
}

}  // namespace bm
