#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "framework/events/CustomGameEvent.h"

namespace bm {

class OldConsumableData;   // the activities' consumable item record

// Channel for messages about a consumable item; the record is passed through unread.
class ConsumableDataGameEvent : public CustomGameEvent<std::shared_ptr<OldConsumableData>> {
public:
    void ShowListeners() override;
};

void from_json(const nlohmann::json& json, ConsumableDataGameEvent& channel);

}  // namespace bm
