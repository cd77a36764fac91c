#pragma once
#include <string>
#include <utility>

namespace bm {

// What one finished rewarded video earned: the placement shown, the reward's name and amount as
// the mediation service configures them.
struct PlacementReward {
    PlacementReward() = default;
    PlacementReward(std::string placementName, std::string type, int amount)
        : PlacementName(std::move(placementName)), Type(std::move(type)), Amount(amount) {}

    std::string PlacementName;
    std::string Type;
    double Amount = 0.0;
};

}  // namespace bm
