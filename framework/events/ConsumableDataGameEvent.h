#pragma once
#include <memory>

#include "framework/events/CustomGameEvent.h"
#include "platform/core/RecordJson.h"

namespace bm {

class OldConsumableData;   // the activities' consumable item record

// Channel for messages about a consumable item; the record is passed through unread.
class ConsumableDataGameEvent : public CustomGameEvent<std::shared_ptr<OldConsumableData>> {
public:
    void ShowListeners() override;
};

ENG_RECORD(ConsumableDataGameEvent, name);   // the asset's only designer value

}  // namespace bm
