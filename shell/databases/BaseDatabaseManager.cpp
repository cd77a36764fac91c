/*
 * Counts the records that are both held in the inventory and recently unlocked; null records are
 * skipped.
 */
#include "shell/databases/BaseDatabaseManager.h"

namespace bm {

int BaseDatabaseManager::GetNewItemCount(const std::vector<std::shared_ptr<SellablePartnerItemData>>& dataList) {
    int count = 0;
    for (const auto& record : dataList)
        if (record && record->GetAmountFromInventory() > 0 && record->IsRecentlyUnlocked()) ++count;
    return count;
}

}  // namespace bm
