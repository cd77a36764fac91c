#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// A catalogue: a scene component that loads one category's item records from the resources into
// its lists. The hub (ItemDatabaseManager) runs the loads in order and the refreshes of the
// new-item counters.
class BaseDatabaseManager : public eng::Component {
public:
    // Empties the lists, waits until the end of the frame, then loads every record of each kind
    // from the folders below scriptablePath().
    virtual eng::Routine LoadDataEnumerator() = 0;
    // Recounts the recently unlocked items and adds them to the hub's counter of the group.
    virtual eng::Routine RefreshRecentlyUnlocked() = 0;
    virtual void CheatGiveAll(bool marksAsRecentlyUnlocked) = 0;
    virtual void CheatResetAll() = 0;

protected:
    virtual std::string scriptablePath() const = 0;
    // Records both owned and recently unlocked.
    virtual int GetNewItemCount(const std::vector<std::shared_ptr<SellablePartnerItemData>>& dataList);
};

}  // namespace bm
