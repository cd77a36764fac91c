#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/core/RecordJson.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"

namespace bm {

class GameEvent;

// One activity's reward that its result already earned: written in the same frame as the result
// (the creation owned, the picture posted, the meal eaten), taken off in the same frame as the pay.
struct OwedActivityReward {
    std::string activity;
    int softCurrency = 0;
};
ENG_RECORD(OwedActivityReward, activity, softCurrency);

// What the activities hold of the player's between a result and its pay: the rewards owed and
// the seed packets that wait on a patch, each by the inventory entry it left.
struct OwedActivityRewardsData {
    std::string version = "1.0";
    std::vector<OwedActivityReward> rewards;
    std::vector<std::string> waitingSeeds;
};
ENG_RECORD(OwedActivityRewardsData, version, rewards, waitingSeeds);

// The save's own record of what an activity still owes the player. Since the save stores every value
// of a frame in one write, a result and its debt reach the store together, and so do a pay and the
// debt's end: a process that ends between them leaves the debt, which the next start pays once.
class OwedActivityRewards {
public:
    static constexpr const char* UnreadableKey = "OwedActivityRewards.Unreadable";
    static constexpr const char* Cooking = "Cooking";
    static constexpr const char* Photobooth = "Photobooth";
    static constexpr const char* Feeding = "Feeding";

    static PersistentVariable<std::string>& Variable();

    static void Owe(std::string_view activity, int softCurrency);
    // Takes off the activity's oldest debt; false when there is none.
    static bool Settle(std::string_view activity);
    static void SeedWaits(const std::string& inventoryUniqueId);
    // Takes off one waiting packet of that entry; false when none waits.
    static bool SeedTaken(const std::string& inventoryUniqueId);

    // At start: pays every debt into the soft balance, gives every waiting packet back to its
    // inventory entry and empties the record, all in one frame. Answers the coins paid.
    static int PayEverythingOwed();

    static OwedActivityRewardsData Read();

private:
    static void Write(const OwedActivityRewardsData& data);
};

// Pays what the activities owe once the game's data has loaded.
class OwedActivityRewardsPayer : public eng::Component {
public:
    void Listen(GameEvent& dataLoaded);

private:
    eng::Subscription listening;
};

}  // namespace bm
