/*
 * Keeps the list of unpaid rewards and waiting seed packets as JSON text in one persistent
 * variable. Each change reads the whole record, alters the copy and writes it back, so no state is
 * held between calls. Owe and SeedWaits append, Settle and SeedTaken remove one match, and
 * PayEverythingOwed clears what it can at start, when OwedActivityRewardsPayer hears that the data
 * has loaded.
 */
#include "activities/common/OwedActivityRewards.h"

#include <algorithm>

#include "economy/currencies/CurrencyManager.h"
#include "framework/events/GameEvent.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "platform/core/Log.h"
#include "platform/core/SaturatingInt.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

// Built on the first call and shared by every later one, so it does not depend on the order in
// which other statics are set up.
PersistentVariable<std::string>& OwedActivityRewards::Variable() {
    static PersistentVariable<std::string> variable{"d6904c37-ef7a-4909-a0e4-dacbc3d4c2ba", "User", "OwedActivityRewards"};
    return variable;
}

OwedActivityRewardsData OwedActivityRewards::Read() {
    const std::string text = Variable().Value();
    if (text.empty()) return {};
    StoredRecord<OwedActivityRewardsData> stored = ReadStoredRecord<OwedActivityRewardsData>(text, UnreadableKey, "The owed activity rewards");
    // Text that yields no record counts as nothing owed, so callers get a usable record either
    // way.
    return stored.record ? std::move(*stored.record) : OwedActivityRewardsData{};
}

void OwedActivityRewards::Write(const OwedActivityRewardsData& data) {
    // A record with both lists empty is stored as an empty string, which Read turns back into an
    // empty record. The comparison below leaves the variable alone when the text has not changed.
    const std::string text = data.rewards.empty() && data.waitingSeeds.empty() ? std::string() : eng::RecordJson::ToJson(data);
    if (text != Variable().Value()) Variable().Value(text);
}

void OwedActivityRewards::Owe(std::string_view activity, int softCurrency) {
    OwedActivityRewardsData data = Read();
    data.rewards.push_back({std::string(activity), softCurrency});
    Write(data);
}

// Only removes the debt; the coins are the caller's to pay. New debts go to the end, so the first
// match is the oldest: with Cooking 50, Feeding 50, Cooking 50 owed, settling Cooking leaves
// Feeding 50, Cooking 50.
bool OwedActivityRewards::Settle(std::string_view activity) {
    OwedActivityRewardsData data = Read();
    const auto it = std::find_if(data.rewards.begin(), data.rewards.end(), [&](const OwedActivityReward& r) { return r.activity == activity; });
    if (it == data.rewards.end()) return false;
    data.rewards.erase(it);
    Write(data);
    return true;
}

// The same id may be listed several times, once for each waiting packet, and SeedTaken takes off
// one at a time.
void OwedActivityRewards::SeedWaits(const std::string& inventoryUniqueId) {
    if (inventoryUniqueId.empty()) return;
    OwedActivityRewardsData data = Read();
    data.waitingSeeds.push_back(inventoryUniqueId);
    Write(data);
}

bool OwedActivityRewards::SeedTaken(const std::string& inventoryUniqueId) {
    OwedActivityRewardsData data = Read();
    const auto it = std::find(data.waitingSeeds.begin(), data.waitingSeeds.end(), inventoryUniqueId);
    if (it == data.waitingSeeds.end()) return false;
    data.waitingSeeds.erase(it);
    Write(data);
    return true;
}

int OwedActivityRewards::PayEverythingOwed() {
    OwedActivityRewardsData data = Read();
    if (data.rewards.empty() && data.waitingSeeds.empty()) return 0;
    int paid = 0;
    if (!data.rewards.empty()) {
        CurrencyManager* currencies = CurrencyManager::Registered();
        if (currencies == nullptr) {
            eng::Log::Error("<color=red>The owed activity rewards have no currency to be paid into; they wait for the next start</color>");
        } else {
            for (const OwedActivityReward& reward : data.rewards) {
                eng::Log::Info("The " + reward.activity + " result's " + std::to_string(reward.softCurrency) +
                               " coins, owed since the last run, are paid");
                // A negative amount counts as 0, so it cannot eat into another debt: 50 and -5 pay
                // 50, and the sum stops at the limit of int.
                paid = eng::SaturatingAdd(paid, std::max(0, reward.softCurrency));
            }
            currencies->SoftCurrency(eng::SaturatingAdd(currencies->SoftCurrency(), paid));
            // Cleared only where the coins were added; without a currency manager the debts stay
            // in the record that Write stores below.
            data.rewards.clear();
        }
    }
    std::vector<std::string> unknown;
    for (const std::string& id : data.waitingSeeds) {
        const std::shared_ptr<InventoryItemData> entry = InventoryDatabase::GetItemByUniqueID(id);
        if (!entry) {
            eng::Log::Error("<color=red>The seed packet " + id + " that waited on a patch has no inventory entry; it is kept owed</color>");
            unknown.push_back(id);
            continue;
        }
        eng::Log::Info("The seed packet " + id + " that waited on a patch since the last run is back with the seeds");
        // The sum is made in 64 bits so that adding 1 cannot overflow before the clamp: 3 becomes
        // 4, and an amount already at UnlimitedAmount stays there.
        entry->SetAmount(static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(entry->GetAmount()) + 1, 0, InventoryItemData::UnlimitedAmount)));
    }
    // Only the ids without an inventory entry remain, to be tried again at the next call.
    data.waitingSeeds = std::move(unknown);
    Write(data);
    return paid;
}

void OwedActivityRewardsPayer::Listen(GameEvent& dataLoaded) {
    listening = dataLoaded.Subscribe([] { OwedActivityRewards::PayEverythingOwed(); });
}

}  // namespace bm
